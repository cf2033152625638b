/*
 * Finds the words that are shown to the user and keeps the state from which a failure is reported.
 * Both lookups, by key and by error code, try a table built in here first and ask the plug-ins
 * only after it, so the host's own words win. The error state gathers causes while work goes on
 * and gives them up, once, when a report asks for them. A refusal outranks a reason: it clears the
 * one that was noted and keeps later ones out until it is reported or forgotten.
 */
#include "headless/session/texts.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>

#include "headless/session/plug_in_list.h"

namespace headless {
namespace {

constexpr TextResource kHostTexts[] = {
    {u"kCollectingDocuments", u"Collecting the documents"},
    {u"kCopyingLinkedFiles", u"Copying the linked files"},
    {u"kExportingPage", u"Exporting page ^1"},
    {u"kExportingPageContent", u"Exporting page content"},
    {u"kScrollableContentLayer", u"Scrollable Content"},
    {u"kStreamingDocumentEpilogue", u"Finishing the document"},
};

constexpr ErrorTextResource kHostErrorTexts[] = {
    {kFailure, u"The operation could not be completed."},
    {kCancel, u"The operation was cancelled."},
    {kOutOfMemory, u"There is not enough memory. Try a smaller size or resolution."},
    {kInvalidScriptParameter, u"A required parameter is missing or has an invalid value."},
    {kScriptMethodNotSupported, u"The object does not support this method or property."},
    {kPackageItemError, u"An item of the package is damaged, or cannot be unpacked."},
    {kOutputIsInput,
     u"The output would replace a file that is read to make it. Choose another output."},
};

const TextResource* FindText(std::span<const TextResource> texts, WideView key) {
  const auto found = std::ranges::find(texts, key, &TextResource::key);
  return found == texts.end() ? nullptr : &*found;
}

}  // namespace

WideString Translator::Lookup(WideView key) const {
  if (const TextResource* own = FindText(kHostTexts, key)) return WideString(own->text);
  for (const IPlugIn* plugIn : host::Service<PlugInList>().All()) {
    if (const TextResource* found = FindText(plugIn->Resources().texts, key)) {
      return WideString(found->text);
    }
  }
  // An unknown key comes back as it is, so that a missing text shows as its key and not as
  // nothing.
  return WideString(key);
}

TWString ErrorState::GetErrorString(ErrorCode code) const {
  TWString text = OwnOrPlugInText(code);
  // The subject belongs to one code only: set to "a.pdf" for kOutputIsInput, it gives "a.pdf: The
  // output would replace...", while kCancel still gives its plain text.
  if (code != subjectCode_ || subject_.empty() || text.empty()) return text;
  return subject_ + u": " + text;
}

void ErrorState::SetSubject(ErrorCode code, WideView subject) {
  subjectCode_ = code;
  subject_ = subject;
}

TWString ErrorState::OwnOrPlugInText(ErrorCode code) const {
  for (const ErrorTextResource& own : kHostErrorTexts) {
    if (own.code == code) return TWString(own.text);
  }
  for (const auto& service : host::QueryServices<IErrorStringService>(kErrorStringService)) {
    // The first service that knows the code wins. Its string is translated, unlike the host's own
    // texts above.
    if (service->HasUserErrorString(code))
      return host::Translate(service->GetUserErrorString(code));
  }
  return {};
}

void ErrorState::NoteSystemReason(const LXFile& file, int systemError) {
  NoteReason(file, FromUtf8(std::strerror(systemError)));
}

void ErrorState::NoteReason(const LXFile& file, WideView reason) {
  // The first reason stands, as later ones are often its consequences. It is kept twice: bare for
  // TakeSystemReason, and with the file's name for WithSystemReason.
  if (systemReason_.empty() && refusal_ == kSuccess) {
    reasonText_ = ToUtf8(reason);
    systemReason_ = fmt::format("{}: {}", file.Native(), reasonText_);
  }
}

void ErrorState::NoteRefusal(ErrorCode code, WideView subject) {
  // A refusal is the cause of what fails after it, whatever reason a question left before.
  if (refusal_ != kSuccess) return;
  systemReason_.clear();
  reasonText_.clear();
  refusal_ = code;
  refusalSubject_ = subject;
}

ErrorCode ErrorState::ReportedCode(ErrorCode code) {
  // Success and cancellation keep their own code, and the refusal stays noted for a later failure.
  if (refusal_ == kSuccess || code == kSuccess || code == kCancel) return code;
  // Copied first, because ForgetSystemReason sets refusal_ back to kSuccess. SetSubject lets
  // GetErrorString name the refused subject for the code returned here.
  const ErrorCode refusal = refusal_;
  SetSubject(refusal, refusalSubject_);
  ForgetSystemReason();
  return refusal;
}

std::string ErrorState::WithSystemReason(std::string_view text) {
  reasonText_.clear();
  if (systemReason_.empty()) return std::string(text);
  // With "f.txt: Permission denied" noted and "Cannot open" as text, this gives "f.txt: Permission
  // denied. Cannot open", and the next call gives its text alone.
  return fmt::format("{}. {}", std::exchange(systemReason_, {}), text);
}

}  // namespace headless
