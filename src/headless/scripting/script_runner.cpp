/*
 * Runs a script file as a list of calls, in order, up to the first that fails. The text is read
 * and parsed as a whole; then each call has its keys checked, its member looked up, its values
 * read into a request and the request handed to the member's provider, whose result goes to the
 * listener. Faults in the script's form are thrown as ScriptError, while a failed call travels as
 * an outcome with its code; RunScriptFile joins the two.
 */
#include "headless/scripting/script_runner.h"

#include <fmt/core.h>

#include <algorithm>

#include "headless/document/input_files.h"
#include "headless/graphics/image_export.h"
#include "headless/scripting/script_request.h"
#include "headless/scripting/script_values.h"
#include "headless/scripting/script_vocabulary.h"
#include "headless/session/texts.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/hierarchy.h"
#include "host/progress.h"
#include "host/run_inputs.h"

namespace headless {
namespace {

constexpr std::size_t kLargestScript = std::size_t{16} << 20;

/// One call is one piece of work: no output of it may replace another.
class WorkScope : Pinned {
 public:
  WorkScope() { host::InputFiles().BeginWork(); }
  ~WorkScope() { host::InputFiles().EndWork(); }
};

std::string ReadSource(const LXFile& file) {
  if (!file.Exists()) throw ScriptError("there is no such file");
  // Checked ahead of the read, so that an oversized file gets a message of its own.
  if (file.Size() > kLargestScript) throw ScriptError("the file is too large for a script");
  std::optional<std::string> source = host::ReadFile(file, kLargestScript);
  if (!source) {
    const std::string reason = host::Service<ErrorState>().TakeSystemReason();
    throw ScriptError(reason.empty() ? "the file cannot be read" : reason);
  }
  return std::move(*source);
}

/// Checks the call's keys, and gives the one that names its method or property.
ScriptPlace FindVerb(const ScriptPlace& call) {
  // The verbs are tried in this order, and the key check then refuses a mix: in a call with both
  // "method" and "get", "get" is not an allowed key.
  if (call.node.Find("method")) {
    call.AllowKeys({"method", "target", "params"});
    return call.Require("method");
  }
  if (call.node.Find("get")) {
    call.AllowKeys({"get", "target"});
    return call.Require("get");
  }
  if (!call.node.Find("set")) call.Fail(R"(expected an object with "method", "get" or "set")");
  call.AllowKeys({"set", "target", "value"});
  // Asked for here so that a "set" without a value fails before its target is read.
  call.Require("value");
  return call.Require("set");
}

UIDRef ReadTarget(const ScriptValueReader& values, const ScriptPlace& place) {
  const ScriptData target = values.Read(place);
  // A null target is the same as none: both leave an empty reference.
  if (target.As<std::monostate>()) return {};
  if (!target.As<UIDRef>()) place.Fail("expected a document or a page item");
  return *target.As<UIDRef>();
}

void ReadParameters(const ScriptValueReader& values, const ScriptPlace& place,
                    const ScriptMemberResource& method, ScriptRequest& request) {
  if (place.node.kind != ScriptNode::Kind::kObject) place.Fail("expected an object");
  for (const ScriptNode& member : place.node.children) {
    const ScriptPlace value = place.Enter(member);
    const std::optional<ScriptID> id = FindParameter(method, member.step);
    if (!id) value.Fail(fmt::format("{} has no such parameter", method.name));
    // Compared by ID, not by spelling, so two keys that FindParameter resolves to one parameter
    // clash as well.
    if (request.parameters.contains(*id)) value.Fail("the parameter is there twice");
    request.parameters[*id] = values.Read(value);
  }
}

/// In the script's own order, which decides the active document.
void ReadRequest(const ScriptValueReader& values, const ScriptPlace& call,
                 const ScriptMemberResource& member, ScriptRequest& request) {
  request.context = values.Context();
  for (const ScriptNode& child : call.node.children) {
    const ScriptPlace place = call.Enter(child);
    if (child.step == "target") request.target = ReadTarget(values, place);
    if (child.step == "value") request.valueToSet = values.Read(place);
    if (child.step == "params") ReadParameters(values, place, member, request);
  }
}

std::string ErrorText(ErrorCode code) {
  const WideString text = ErrorUtils::TWGetErrorString(code);
  // A code without a text of its own borrows the text of the plain failure.
  return host::Service<ErrorState>().WithSystemReason(
      ToUtf8(text.empty() ? ErrorUtils::TWGetErrorString(kFailure) : text));
}

/// What is wrong with the target of a failed call, if anything.
std::string_view TargetProblem(const ScriptMemberResource& member, UIDRef target) {
  // The result is a suffix for the member's name, as in "name, without a target: reason". It stays
  // empty when no target is needed or nothing is found wrong with it.
  if (member.target == ScriptTarget::kApplication) return {};
  if (!target) return ", without a target";
  const bool wantsItem = member.target == ScriptTarget::kPageItem;
  return wantsItem && !IsPageItem(host::Hierarchy().GetKind(target)) ? ", aimed at no page item"
                                                                     : std::string_view();
}

/// The line gives the code whose text it has.
ScriptOutcome DescribeFailure(const ScriptMemberResource& member, const ScriptRequest& request,
                              ErrorCode code) {
  // Finds nothing when no parameter was reported, or one that the member does not list; the
  // message then speaks of the target instead.
  const auto parameter =
      std::ranges::find(member.parameters, request.reportedParameter, &ScriptParameterResource::id);
  if (parameter != member.parameters.end()) {
    // The text of a plain failure would not say that the value is to blame.
    const ErrorCode blamed = code == kFailure ? kInvalidScriptParameter : code;
    return {blamed, fmt::format("{}, parameter {} (\"{}\"): {}", member.name, parameter->name,
                                CodeText(parameter->id), ErrorText(blamed))};
  }
  return {code, fmt::format("{}{}: {}", member.name, TargetProblem(member, request.target),
                            ErrorText(code))};
}

ErrorCode Dispatch(MemberKind kind, const ScriptMember& member, ScriptRequest& request) {
  BROD_TRY(host::CheckCancelled());
  const auto provider = host::CreateObject<IScriptProvider>(member.provider);
  if (!provider) return kScriptMethodNotSupported;
  // A pending global error, such as a responder leaves, would stop the call's commands.
  ErrorUtils::TWSetGlobalErrorCode(kSuccess);
  // Otherwise a reason left by an earlier call could end up in this one's error text.
  host::Service<ErrorState>().ForgetSystemReason();
  // Lasts until the return, so the exports finished below still belong to this call's work.
  const WorkScope call;
  const ErrorCode code = kind == MemberKind::kMethod
                             ? provider->HandleMethod(member.resource.id, request)
                             : provider->AccessProperty(member.resource.id, request);
  // A call is done when the files that it made are whole.
  const bool whole = host::Service<ImageExport>().FinishWork();
  // Unfinished files turn a success into kFailure, but a code that the provider itself returned is
  // kept.
  return code == kSuccess && !whole ? kFailure : code;
}

ScriptOutcome RunCall(const ScriptValueReader& values, const ScriptPlace& call,
                      const ScriptListener& listener) {
  const ScriptPlace verb = FindVerb(call);
  const bool isMethod = verb.node.step == "method";
  const MemberKind kind = isMethod ? MemberKind::kMethod : MemberKind::kProperty;
  // An unknown name is returned as an outcome and not thrown, which keeps its code: RunScriptFile
  // gives kFailure for a ScriptError.
  const std::optional<ScriptMember> member = FindMember(kind, ToUtf8(verb.Text()));
  if (!member) {
    return {
        kScriptMethodNotSupported,
        fmt::format("there is no {} {}", isMethod ? "method" : "property", Quoted(verb.Text()))};
  }

  ScriptRequest request;
  // A faulty value throws here, before the provider is created.
  ReadRequest(values, call, member->resource, request);
  if (const ErrorCode failure = Dispatch(kind, *member, request); failure != kSuccess) {
    // The host's own refusal says more than the step that it stopped.
    return DescribeFailure(member->resource, request,
                           host::Service<ErrorState>().ReportedCode(failure));
  }
  // A listener that refuses the result fails the call, though the provider's work is already done.
  if (listener.result(WriteScriptValue(request.result))) return {};
  return {kFailure, "the result cannot be written"};
}

ScriptOutcome RunCalls(const LXFile& file, const ScriptListener& listener) {
  // Parsed whole, so bad syntax stops the script before its first call. Other faults show only
  // when their call is reached: if the second of three names an unknown method, the first has run
  // and the third never does.
  const ScriptNode calls = ParseScript(ReadSource(file));
  const ScriptPlace top{calls};
  if (calls.kind != ScriptNode::Kind::kList) top.Fail("expected a list of calls");

  const ScriptValueReader values({file.Parent()}, listener.warning);
  for (const ScriptNode& node : calls.children) {
    const ScriptPlace call = top.Enter(node);
    const ScriptOutcome outcome = RunCall(values, call, listener);
    if (outcome.code != kSuccess) return {outcome.code, call.Where() + ": " + outcome.problem};
  }
  return {};
}

}  // namespace

ScriptOutcome RunScriptFile(const LXFile& file, const ScriptListener& listener) {
  ScriptOutcome outcome;
  const InputFiles::RunningScript running(file);
  try {
    outcome = RunCalls(file, listener);
  } catch (const ScriptError& error) {
    // Exceptions of other kinds pass through to the caller.
    outcome = {kFailure, error.what()};
  }
  // For a failed call the text now reads file name, place, reason, as RunCalls has already put the
  // place in front.
  if (outcome.code != kSuccess) outcome.problem.insert(0, ToUtf8(file.Name()) + ": ");
  return outcome;
}

}  // namespace headless
