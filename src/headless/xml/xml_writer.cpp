/*
 * Builds UTF-8 XML in `pending_` and passes it to the stream in blocks. A start tag stays open
 * until the next call: a child, text or a comment adds ">", while an immediate end makes it "/>".
 * `Close` must come last, as it writes out whatever is left.
 */
#include "headless/xml/xml_writer.h"

#include <algorithm>
#include <utility>

#include "headless/xml/xml_text.h"

namespace headless {
namespace {

constexpr std::size_t kIndentWidth = 2;

}  // namespace

XmlWriter::XmlWriter(ITWStream& stream, const Options& options)
    : stream_(stream),
      indent_(options.indent),
      pending_(options.declaration ? R"(<?xml version="1.0" encoding="UTF-8"?>)" : "") {
  if (!options.doctype.empty()) pending_ += "\n<!DOCTYPE " + ToUtf8(options.doctype) + ">";
}

void XmlWriter::StartElement(WideView name, const XMLAttributes& attributes) {
  FinishStartTag();
  // Goes before the element is counted and pushed, so that the indent is the parent's depth and a
  // first element without declaration gets no empty line above it.
  BreakLine();
  if (open_.empty()) ++roots_;
  // The parent is still the last entry here. Its `holdsText` is inherited, so that nothing below
  // mixed text gains white space.
  open_.push_back({XmlName(name), !open_.empty() && open_.back().holdsText});
  pending_ += "<" + open_.back().name;

  std::vector<std::string> written;
  for (const XMLAttribute& attribute : attributes) {
    std::string attributeName = XmlName(attribute.name);
    // Different names can become one, as "a b" and "a_b" both give "a_b". An element may not
    // repeat an attribute, so the first stays.
    if (std::ranges::find(written, attributeName) != written.end()) continue;
    pending_ += " " + attributeName + "=\"" + XmlAttributeValue(attribute.value) + "\"";
    written.push_back(std::move(attributeName));
  }
  inStartTag_ = true;
}

void XmlWriter::EndElement() {
  if (open_.empty()) return;
  const OpenElement element = std::move(open_.back());
  open_.pop_back();
  if (std::exchange(inStartTag_, false)) {
    pending_ += "/>";
  } else {
    // The element is popped already, so its end tag aligns with its start tag. For the root,
    // `BreakLine` would break even without indenting, hence the test here.
    if (indent_ && !element.holdsText) BreakLine();
    pending_ += "</" + element.name + ">";
  }
  if (pending_.size() >= kStreamBlockSize) Flush();
}

void XmlWriter::WriteText(WideView text) {
  if (open_.empty()) return;
  FinishStartTag();
  open_.back().holdsText = true;
  pending_ += XmlText(text);
}

void XmlWriter::WriteComment(WideView text) {
  FinishStartTag();
  BreakLine();
  pending_ += "<!--" + XmlCommentText(text) + "-->";
}

bool XmlWriter::Close() {
  while (!open_.empty()) EndElement();
  pending_ += '\n';
  Flush();
  // A well-formed document has exactly one root element.
  return roots_ == 1 && !stream_.Failed();
}

void XmlWriter::FinishStartTag() {
  if (std::exchange(inStartTag_, false)) pending_ += '>';
}

void XmlWriter::BreakLine() {
  // Without a declaration, the document begins with its first element or comment.
  const bool atStart = roots_ == 0 && open_.empty() && pending_.empty();
  if (!atStart && (open_.empty() || (indent_ && !open_.back().holdsText))) {
    pending_ += '\n';
    pending_.append(open_.size() * kIndentWidth, ' ');
  }
}

void XmlWriter::Flush() { stream_.Write(std::exchange(pending_, {})); }

}  // namespace headless
