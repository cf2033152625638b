/*
 * Reads the "actions" list of a button or page from JSON into Action values. The word under "do"
 * selects a form from a table, which gives the kind of action and the extra keys that it may have.
 * Those keys are taken if present, and whatever is left in the object is then rejected.
 */
#include "headless/document/lecd/actions.h"

#include "headless/document/lecd/values.h"

namespace headless {
namespace {

using enum Action::Kind;

/// The keys that only some kinds of action have.
enum Key : unsigned {
  // Each key is one bit, so a form can combine several: kFile | kPage is 2 | 4, which is 6.
  kUrl = 1 << 0,
  kFile = 1 << 1,
  kPage = 1 << 2,
  kTarget = 1 << 3,
  kState = 1 << 4,
  kLoop = 1 << 5,
  kMode = 1 << 6,
};

// A form without keys, such as that of "nextPage", accepts just the keys common to all actions.
struct ActionForm {
  Action::Kind kind;
  unsigned keys = 0;
};

// A new kind of action needs its word here, and a new key also needs its own line in ReadAction.
constexpr std::pair<WideView, ActionForm> kActionForms[] = {
    {u"goToUrl", {kGoToUrl, kUrl}},
    {u"goToPage", {kGoToPage, kPage}},
    {u"firstPage", {kFirstPage}},
    {u"lastPage", {kLastPage}},
    {u"nextPage", {kNextPage}},
    {u"previousPage", {kPreviousPage}},
    {u"openFile", {kOpenFile, kFile | kPage}},
    {u"goToState", {kGoToState, kTarget | kState}},
    {u"nextState", {kNextState, kTarget | kLoop}},
    {u"previousState", {kPreviousState, kTarget | kLoop}},
    {u"movie", {kMovie, kTarget | kMode}},
    {u"sound", {kSound, kTarget | kMode}},
    {u"show", {kShow, kTarget}},
    {u"hide", {kHide, kTarget}},
};

constexpr std::pair<WideView, Action::Event> kEventWords[] = {
    {u"release", Action::Event::kRelease},
    {u"press", Action::Event::kPress},
    {u"rollOver", Action::Event::kRollOver},
    {u"rollOff", Action::Event::kRollOff}};

constexpr std::pair<WideView, Action::Mode> kModeWords[] = {{u"play", Action::Mode::kPlay},
                                                            {u"stop", Action::Mode::kStop},
                                                            {u"pause", Action::Mode::kPause},
                                                            {u"resume", Action::Mode::kResume}};

Action ReadAction(const JsonValue& value) {
  JsonObject object(value);
  const ActionForm form = object.Require("do").Word(kActionForms);
  const auto take = [&](Key key, std::string_view name) {
    // A key that the form lacks is not taken, so it stays in the object for RejectTheRest. An
    // "url" beside "nextPage" is therefore an error and not silently ignored.
    return form.keys & key ? object.Take(name) : std::nullopt;
  };

  Action action{.kind = form.kind};
  // Without "on" or "enabled", the defaults of Action stand.
  if (const auto on = object.Take("on")) action.on = on->Word(kEventWords);
  object.Take("enabled", action.enabled);
  if (const auto url = take(kUrl, "url")) action.url = url->Text();
  if (const auto file = take(kFile, "file")) action.file = file->Text();
  // The extra keys are optional even where the form lists them: "openFile" without "page" leaves
  // the action's page at its default.
  if (const auto page = take(kPage, "page")) action.page = page->Integer(kIndexes);
  if (const auto target = take(kTarget, "target")) action.target = target->Text();
  if (const auto state = take(kState, "state")) action.state = state->Integer(kIndexes);
  if (const auto loop = take(kLoop, "loop")) action.loop = loop->Boolean();
  if (const auto mode = take(kMode, "mode")) action.mode = mode->Word(kModeWords);
  // Has to come after the last take, or valid keys would be refused.
  object.RejectTheRest();
  return action;
}

}  // namespace

std::vector<Action> TakeActions(JsonObject& owner) {
  std::vector<Action> actions;
  // Keeps the order of the list.
  for (const JsonValue& value : owner.TakeList("actions")) actions.push_back(ReadAction(value));
  return actions;
}

}  // namespace headless
