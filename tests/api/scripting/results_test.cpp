#include <gmock/gmock.h>

#include <sstream>

#include "api/resources/resources.h"
#include "api/scripting/export_report.h"
#include "api/scripting/overlay_records.h"
#include "headless/scripting/script_vocabulary.h"
#include "host/error_utils.h"
#include "overlays/overlay_model.h"
#include "script_json.h"
#include "shared/error_codes.h"
#include "shared/export_result.h"
#include "shared/export_warnings.h"
#include "support/documents.h"
#include "support/host_test.h"
#include "support/project_paths.h"
#include "support/xpath.h"

namespace brod {
namespace {

using namespace test;
using headless::WriteScriptValue;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

using ScriptResults = HostTest;

void AddThreeWarnings() {
  AddExportWarning(kInvalidScrollContentPositionWarning);
  AddExportWarning(kTrustedContentClearedWarning);
  AddExportWarning(kOverlayDefinitionsDifferWarning);
}

std::string RecordOf(const BaseOverlay& overlay) {
  return WriteScriptValue({OverlayToScriptRecord(overlay)});
}

/// Every warning that the header of codes declares.
std::vector<ErrorCode> WarningCodes(const std::string& text) {
  std::istringstream header(text);
  std::vector<ErrorCode> codes;
  for (std::string line; std::getline(header, line);) {
    const std::size_t number = line.find("Warning{0x");
    if (number == std::string::npos) continue;
    codes.push_back(ErrorCode{std::stoi(line.substr(number + 8), nullptr, 16)});
  }
  return codes;
}

TEST_F(ScriptResults, EachWarningIsListedWithItsText) {
  AddThreeWarnings();
  EXPECT_THAT(WriteScriptValue({CollectExportWarnings()}),
              testing::MatchesRegex(
                  R"(\["The content of a [^"]*","Only an HTML [^"]*","Overlays with [^"]*"\])"));
  EXPECT_THAT(GetExportWarnings(), IsEmpty());
}

TEST_F(ScriptResults, EveryWarningHasItsTextInBothForms) {
  const std::vector<ErrorCode> codes =
      WarningCodes(Read(SourceFolder() / u"src/shared/error_codes.h"));
  ASSERT_GE(codes.size(), 9u);
  for (const ErrorCode code : codes) AddExportWarning(code);
  EXPECT_EQ(CollectExportWarnings().size(), codes.size());

  for (const ErrorCode code : codes) AddExportWarning(code);
  ArticleExportResult result;
  result.Fonts = {{.name = u"Gone", .missing = true},
                  {.name = u"Kept", .restricted = true},
                  {.name = u"Odd", .cause = 4}};
  const std::string xml = ToUtf8(FormatExportResults(result).value());
  EXPECT_EQ(XPath(xml, "count(//warning)"), std::to_string(codes.size() + 3));
  EXPECT_EQ(XPathMarkup(xml, "//warning[not(@translatedDesc) or @translatedDesc='']"), "");
  for (const ErrorCode code : codes) {
    const std::string number = std::to_string(static_cast<std::int32_t>(code));
    const std::string text = XPath(xml, "//warning[@code=" + number + "][1]/@translatedDesc");
    EXPECT_FALSE(text.empty()) << number;
    // Some have a shorter text of their own.
    EXPECT_THAT(ToUtf8(ErrorUtils::TWGetErrorString(code)), StartsWith(text)) << number;
  }
}

TEST_F(ScriptResults, TheXmlHasTheWarningsOfAllFourSources) {
  AddThreeWarnings();
  ArticleExportResult result;
  result.Fonts = {{.name = u"Fine"},
                  {.name = u"A & B", .missing = true, .restricted = true, .cause = 1},
                  {.restricted = true},
                  {.name = u"Odd", .cause = 4}};
  result.UnsupportedOverlays = {{OverlayKind::kPanorama, u"Tall", 2}};
  result.Warnings = {{kPageClickNotSupportedWarning, u"text", 7, u"data"}};

  const std::string xml = ToUtf8(FormatExportResults(result).value());
  EXPECT_THAT(
      XPathAll(xml, "/results/warnings/warning/@code"),
      ElementsAre("137535", "137572", "137543", "137561", "137560", "137559", "137570", "137571"));
  EXPECT_EQ(XPathMarkup(xml, "//warning[not(@translatedDesc)]"), "");
  EXPECT_THAT(XPathAll(xml, "//warning[@code!=137571]/@data"), ElementsAre("A & B", "Odd"));
  EXPECT_EQ(XPath(xml, "//warning[@code=137559]/@cause"), "4");
  EXPECT_EQ(XPathMarkup(xml, "//warning[last()]"),
            "<warning code='137571' cause='7' data='data' translatedDesc='text'/>");
  EXPECT_THAT(XPath(xml, "//warning[7]/@translatedDesc"),
              testing::MatchesRegex("Page 2 .*Tall.*: Panorama."));
  EXPECT_EQ(XPathMarkup(ToUtf8(FormatExportResults({}).value()), "/*"), "<results/>");
}

TEST_F(ScriptResults, AnOverlayOfANewerKindHasOnlyTheCommonEntries) {
  ImageOverlay image(PluginID{});
  image.SetID(u"bay");
  image.SetIndex(3);
  image.SetBounds(Orientation::kPortrait, TWRect::FromSize(10.5, 20.4, 99.9, 50));
  image.AddAsset({.id = u"unlisted"});
  EXPECT_EQ(RecordOf(image), R"([["type",""],["id","bay"],["portraitBounds",[11,20,99,50]],)"
                             R"(["landscapeBounds",[0,0,0,0]],["depth",3]])");
}

TEST_F(ScriptResults, MediaIsAFileOnlyWhileThatExists) {
  AudioOverlay audio(PluginID{});
  audio.media = {u"https://example.org/a.mp3", Path(u"a.mp3")};
  EXPECT_THAT(RecordOf(audio), StartsWith(R"([["urlIsFile",false],["audioUrl","https:)"));
  Write(u"a.mp3", "");
  EXPECT_THAT(RecordOf(audio),
              StartsWith(R"([["urlIsFile",true],["audioUrl",")" + Path(u"a.mp3").Native()));
}

TEST_F(ScriptResults, ASlideshowListsItsAssetsAndThenItsButtons) {
  SlideshowOverlay show(PluginID{});
  show.displayBounds.landscape = TWRect::FromSize(100, 100, 50, 50);
  show.buttons.landscape = {
      {u"t", u"d", u"s", TWRect::FromSize(90, 160, 10, 10), Orientation::kLandscape}};
  show.AddAsset({.id = u"one", .file = LXFile(u"/one.png"), .width = 4, .height = 3});
  EXPECT_THAT(RecordOf(show), HasSubstr(R"(["landscapeDisplayBounds",[10,0,50,50]])"));
  EXPECT_THAT(RecordOf(show),
              HasSubstr(R"(["crossFadeImagesDelay",0.5],["overlayAsset",[["id","one"],["width",4],)"
                        R"(["height",3],["landscape",false],["file","/one.png"]]],)"
                        R"(["button",[["targetID","t"],["defaultID","d"],["selectedID","s"],)"
                        R"(["bounds",[0,60,10,10]],["landscape",true]]],["type","Slideshow"])"));
}

TEST_F(ScriptResults, AreWrittenAsScriptsWriteValues) {
  const IDocument& document =
      OpenDocument(Path(u"a.lecd"), OnePage(R"({"type": "frame", "id": "box"})"));
  const std::string path = '"' + document.GetFile().Native() + '"';
  const std::string json = R"([null,true,-7,4294967296,0.5,"ä\n",{"$file":"/a"},{"$enum":"all "},)"
                           R"({"$date":"2030-03-07T09:05:00Z"},{"$document":)" +
                           path + R"(},{"$item":"box","in":)" + path + "}]";
  EXPECT_EQ(WriteScriptValue(ScriptValue(json)), json);
}

TEST_F(ScriptResults, EveryNameAndCodeLeadsToItsOwnElementAndIsDocumented) {
  using headless::CodeText;
  const std::string documentation = Read(SourceFolder() / u"docs/scripts.md");
  for (const ScriptProviderResource& provider : ScriptNameTable()) {
    for (const ScriptMemberResource& method : provider.methods) {
      for (const std::string& word : {std::string(method.name), CodeText(method.id)}) {
        EXPECT_EQ(&FindMember(headless::MemberKind::kMethod, word).value().resource, &method);
        EXPECT_THAT(documentation, HasSubstr('`' + word + '`'));
      }
      for (const ScriptParameterResource& parameter : method.parameters) {
        EXPECT_EQ(headless::FindParameter(method, parameter.name), parameter.id) << parameter.name;
      }
    }
    for (const ScriptEnumerationResource& enumeration : provider.enumerations) {
      for (const auto& [id, name] : enumeration.enumerators) {
        EXPECT_EQ(headless::FindEnumerator(name), id) << name;
        EXPECT_EQ(headless::FindEnumerator(CodeText(id)), id) << name;
      }
    }
  }
}

}  // namespace
}  // namespace brod
