/*
 * Runs scripts of JSON calls against page items and documents, and checks their results, their
 * error texts and what a saved document holds. The fixture writes one document, a.lecd, and its
 * string helpers wrap a method call in the target that picks an item from it by id. Most tests
 * pass such a string to a helper that hands back the text, the result or the error of the call.
 * The saving test instead joins several calls into one run and then opens the document through the
 * host to read its labels and settings.
 */
#include <gmock/gmock.h>

#include "host/interactivity.h"
#include "host/labels.h"
#include "host/media.h"
#include "support/documents.h"
#include "support/script_test.h"

namespace {

using namespace test;
using testing::AllOf;
using testing::HasSubstr;

// Each test starts from a freshly written a.lecd. Its items differ on purpose: "one" holds a
// single movie, "two" a movie and a sound in separate frames, and "plain" a default label beside a
// named one.
class OverlayScript : public ScriptTest {
 protected:
  OverlayScript() {
    Write(u"a.lecd", OnePage(R"(
      {"type": "frame", "id": "plain", "label": "speed=7;note", "labels": {"mine": "x"}},
      {"type": "frame", "id": "one", "items": [{"type": "movie", "id": "alone"}]},
      {"type": "group", "id": "two", "items": [
        {"type": "frame", "items": [{"type": "movie", "id": "first"}]},
        {"type": "frame", "items": [{"type": "sound"}]}]},
      {"type": "multiState", "id": "show", "states": [{"items": []}]})"));
  }

  // Returns a whole call object. The call argument is bare JSON members without outer braces,
  // because the target goes before them and the closing brace after them. Both arguments are
  // pasted in without escaping.
  static std::string On(const std::string& id, const std::string& call) {
    return R"({"target": {"$item": ")" + id + R"(", "in": "a.lecd"}, )" + call + "}";
  }
  static std::string Insert(const std::string& id, const std::string& name,
                            const std::string& value) {
    // The brace added here closes only the params; On adds the one that ends the call. The name
    // AutoStart becomes the label kOrvexQLMInteractivity_AutoStart.
    return On(id, R"("method": "inLb", "params": {"with": "kOrvexQLMInteractivity_)" + name +
                      R"(", "to  ": ")" + value + "\"}");
  }
};

TEST_F(OverlayScript, ReadsLabels) {
  EXPECT_EQ(TextOf(On("plain", R"("get": "ptag")")), "speed=7;note");
  EXPECT_EQ(TextOf(On("plain", R"("method": "exLs", "params": {"with": "mine"})")), "x");
  // The key marks where the value starts and the semicolon ends it, so speed=7;note yields 7.
  EXPECT_EQ(TextOf(On("plain", R"("method": "extractLabels", "params": {"key": "speed="})")), "7");
  // Without params both labels come back as pairs of name and value, the default one under the
  // name Label.
  EXPECT_EQ(ResultOf(On("plain", R"("method": "exLs")")),
            R"([["Label","speed=7;note"],["mine","x"]])");
  EXPECT_EQ(ResultOf(On("one", R"("method": "exLs", "params": {"with": 3})")), "[]");
}

TEST_F(OverlayScript, LabelsAndTheHostsOwnSettingsAreThereAfterSaving) {
  // The calls are joined by commas into one run, so a single save has to keep the effects of all
  // five.
  const Outcome outcome = RunScript(
      Insert("one", "AutoStart", "YES") + "," + Insert("two", "AutoStart", "true") + "," +
          Insert("show", "HideBeforePlaying", "true") + "," +
          On("show", R"("set": "ptag", "value": "Checked")") + "," +
          On("plain", R"("method": "rodf", "params": {"brol": "scrollableframe", "cotp": true})"),
      "--save");
  ASSERT_EQ(outcome.status, 0) << outcome.err;

  // Opened from its path after the run, so the checks read the document itself and not what the
  // script printed.
  const IDocument& saved = *host::Documents().Open(Path(u"a.lecd")).document;
  const auto label = [&](WideView id, const WideString& name) {
    return host::Labels().GetLabel(Item(saved, id), u"kOrvexQLMInteractivity_" + name);
  };
  EXPECT_EQ(label(u"one", u"AutoStart"), u"YES");
  // No call inserts this label by name: it comes from rodf, which leaves the default label of the
  // same item as it was.
  EXPECT_EQ(label(u"plain", u"WebViewOverlayContainer"), u"false");
  EXPECT_EQ(host::Labels().GetDefaultLabel(Item(saved, u"plain")), u"speed=7;note");
  EXPECT_EQ(host::Labels().GetDefaultLabel(Item(saved, u"show")), u"Checked");
  // AutoStart on the frame turns on its single movie. On the group, which holds a movie and a
  // sound, the same label leaves the movie's setting off.
  EXPECT_TRUE(host::Media().GetMedia(Item(saved, u"alone"))->playsOnPageLoad);
  EXPECT_FALSE(host::Media().GetMedia(Item(saved, u"first"))->playsOnPageLoad);
  EXPECT_TRUE(host::Interactivity().IsHiddenUntilTriggered(Item(saved, u"show")));
}

TEST_F(OverlayScript, ComparesPaths) {
  // The link has to exist before the first case, which expects a link and its target to compare as
  // equal.
  ASSERT_EQ(Shell("ln -s a.lecd link").status, 0);
  // Dot segments are resolved even through a folder that the test never creates, so gone/../b
  // equals b. Case counts, and an empty path gives null instead of false.
  const std::pair<std::string, std::string> kCases[] = {
      {R"("blps": {"$file": "a.lecd"}, "cmps": "link")", "true"},
      {R"("blps": "gone/../b", "cmps": "b")", "true"},
      {R"("blps": "a.lecd", "cmps": "A.lecd")", "false"},
      {R"("blps": "a.lecd", "cmps": "")", "null"}};
  for (const auto& [paths, answer] : kCases) {
    EXPECT_EQ(ResultOf(On("one", R"("method": "dgpe", "params": {)" + paths + "}")), answer)
        << paths;
  }
}

TEST_F(OverlayScript, NamesWhatIsMissing) {
  EXPECT_THAT(ErrorOf(On("one", R"("method": "rodf")")), HasSubstr("brol"));
  EXPECT_THAT(ErrorOf(On("one", R"("method": "dgpe", "params": {"blps": "a"})")),
              HasSubstr("cmps"));
  EXPECT_THAT(ErrorOf(R"({"method": "rodf", "params": {"brol": "ad"}})"), HasSubstr("target"));
  // A setting of the wrong kind is an error, and changes nothing.
  const std::pair<const char*, const char*> kWrongKinds[] = {
      {R"("brol": "360", "clearAssets": "x")", "clearAssets"},
      {R"("brol": "360", "clearType": [true])", "clearType"},
  };
  for (const auto& [params, parameter] : kWrongKinds) {
    const std::string call = R"("method": "resetOverlay", "params": {)" + std::string(params) + "}";
    // Both matches apply to one message, which has to name the offending parameter and carry the
    // code.
    EXPECT_THAT(ErrorOf(On("plain", call)),
                AllOf(HasSubstr(std::string("parameter ") + parameter), HasSubstr("(0x770D)")));
  }
  // A document's labels are no overlay's.
  const std::pair<const char*, const char*> kOnDocument[] = {
      {R"("method": "rodf", "params": {"brol": "hyperlink"})", "resetOverlay"},
      {R"("method": "inLb", "params": {"with": "kOrvexQLMInteractivity_AutoStart", "to  ": "true"})",
       "insertLabel"}};
  // The calls use the short names rodf and inLb, while the messages are expected to give the long
  // ones, resetOverlay and insertLabel.
  for (const auto& [call, method] : kOnDocument) {
    EXPECT_THAT(ErrorOf(R"({"target": {"$document": "a.lecd"}, )" + std::string(call) + "}"),
                HasSubstr(std::string(method) + ", aimed at no page item"));
  }
}

}  // namespace
