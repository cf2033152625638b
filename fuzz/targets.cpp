/*
 * Runs outside bytes through the readers of the plug-in and the headless host, and then puts the
 * results to use: writes them back, builds overlays from them or parses them as records. Every
 * reader has the signature of `Target::read`, and the table at the end gives each its name. Bytes
 * that a reader refuses are an ordinary outcome and give false, whereas a broken promise leaves as
 * an exception, mostly through `Require`. Readers that need files write them to temporary folders,
 * or, for the configuration, to the host's application folder. Many results are dropped on
 * purpose, since running the code is the point.
 */
#include "targets.h"

#include <stdexcept>

#include "api/scripting/export_options_record.h"
#include "api/scripting/overlay_records.h"
#include "api/scripting/publication_properties.h"
#include "api/scripting/raster_records.h"
#include "api/scripting/script_objects.h"
#include "export/metadata.h"
#include "export/package/package_names.h"
#include "export/publication/article_check.h"
#include "export/publication/article_reader.h"
#include "export/publication/link_rewriting.h"
#include "headless/document/lecd/reader.h"
#include "headless/document/lecd/writer.h"
#include "headless/graphics/image_decoders.h"
#include "headless/scripting/script_values.h"
#include "host/file_system.h"
#include "html/effects/action_lists.h"
#include "overlays/fpo_descriptions.h"
#include "overlays/fpo_file.h"
#include "overlays/overlay_builder.h"
#include "overlays/overlay_serializer.h"
#include "rendering/document_rasterizer.h"
#include "shared/bundler_configuration.h"
#include "shared/configuration_file.h"
#include "shared/dictionary_files.h"
#include "shared/export_options.h"
#include "shared/export_result.h"
#include "shared/image_files.h"
#include "shared/overlay_filters.h"
#include "shared/zip_utilities.h"

namespace fuzz {
namespace {

using namespace brod;

// For what must hold whatever the input is. Bad input itself must not end up here, or each refused
// file would count as a failure.
void Require(bool holds, const char* promise) {
  if (!holds) throw std::logic_error(std::string("not so: ") + promise);
}

// Gives the path back, so that a caller can write a file and name it in one expression.
LXFile Write(const LXFile& file, std::string_view bytes) {
  Require(host::WriteFile(file, bytes), "a scratch file can be written");
  return file;
}

/// A scratch folder with the one asset that the seeds name: the header of a 256 x 256 image.
TemporaryPath MakeAssetFolder() {
  using namespace std::string_view_literals;
  // The folder must outlive the use of the asset, so callers keep the returned object in a local
  // variable.
  TemporaryPath folder = MakeUniqueTempFolder();
  // The `sv` suffix keeps all 13 bytes; as a plain C string the text would end after `GIF89a`, at
  // the first zero. Sizes are stored low byte first, so `\0\1` is 0 + 1 * 256 = 256.
  Write(folder.Path() / u"a.gif", "GIF89a\0\1\0\1\0\0\0"sv);
  return folder;
}

// The functions are template arguments, not parameters, so that each instance is a plain function
// that fits the pointer in `Target`.
template <auto Read, auto WriteBack>
bool ReadDictionary(const std::string& bytes) {
  MemoryStream stream(bytes);
  // Works on the same stream that `Read` gets next, so the two are tried in sequence, as one after
  // the other on one input.
  SniffDictionaryFormat(stream);
  const ObjectPtr value = Read(stream);
  if (!value) return false;

  MemoryStream written;
  Require(WriteBack(value, written), "a dictionary that was read can be written");
  MemoryStream again(written.Bytes());
  // The second reading only has to succeed; its value is not compared with the first.
  Require(Read(again) != nullptr, "a dictionary that was written can be read");

  ArticleExportOptions options;
  // A dictionary need not hold export settings, so the outcome has no say in whether the bytes
  // were accepted.
  static_cast<void>(ReadExportSettings(options, value, {.relaxed = true}));
  return true;
}

/// Hands the descriptions to a builder for both orientations. True when it takes them all.
bool BuildOverlays(const std::vector<ObjectPtr>& descriptions) {
  // One builder takes the descriptions of both passes, so the sorted overlays below come from
  // portrait and landscape together.
  SDKOverlayBuilder builder;
  bool accepted = true;
  for (const Orientation orientation : {Orientation::kPortrait, Orientation::kLandscape}) {
    builder.SetOrientation(orientation);
    for (const ObjectPtr& description : descriptions) {
      // `&=` does not short-circuit: after one description is refused, the rest are still tried.
      accepted &= builder.CreateOverlay(description) == kSuccess;
    }
  }
  // Runs even when some descriptions were refused, on whatever overlays the builder holds. Both
  // written forms are dropped.
  for (const OverlayPtr& overlay : builder.GetSortedOverlays()) {
    WriteOverlayToDictionary(*overlay);
    OverlayToScriptRecord(*overlay);
  }
  return accepted;
}

// The answer depends on `ReadFpoSwf` alone. Parameters that cannot be described, or whose overlays
// are refused, still count as accepted.
bool ReadPlaceholder(const std::string& bytes) {
  MemoryStream stream(bytes);
  const std::optional<FPOOverlayParams> params = ReadFpoSwf(stream);
  if (!params) return false;

  constexpr TWRect kBounds{0, 0, 100, 100};
  const TemporaryPath folder = MakeAssetFolder();
  // Only the path of `placeholder.swf` is given; the folder holds just `a.gif`, the asset that a
  // description can find.
  const FpoItem item{*params, kBounds, folder.Path() / u"placeholder.swf", folder.Path()};
  const auto describe =
      IsFpoSlideshowButton(*params) ? WriteFpoSlideshowButton : WriteFpoDescription;
  const ObjectPtr description = NewDictionaryObject();
  if (describe(item, description) == kSuccess) BuildOverlays({description});
  return true;
}

bool ReadImageHeader(const std::string& bytes) {
  MemoryStream stream(bytes);
  return ReadImageSize(stream).has_value();
}

/// A placed picture, as the host decodes it to draw it, turned and in sRGB.
bool DecodePicture(const std::string& bytes) {
  const TemporaryPath folder = MakeUniqueTempFolder();
  const LXFile file = Write(folder.Path() / u"picture", bytes);
  constexpr headless::ImageSize kNeeded{64, 64};
  const headless::ImageReading reading = headless::DecodeImageFile(file, kNeeded);
  // An image may come together with a problem. That meets this promise, but the last line does not
  // count it as accepted.
  Require(reading.image.has_value() || !reading.problem.empty(), "a picture not read says why");
  return reading.image && reading.problem.empty();
}

/// The bytes stand for several files at once, each of which ignores the others' keys.
bool ReadConfiguration(const std::string& bytes) {
  std::vector<TemporaryPath> files;
  for (const WideView name :
       {u"Bundler.config", u"DocumentRasterizer.config", u"NativeOverlays.config"}) {
    // All the names get the same bytes, so one input reaches each of the loaders below.
    files.emplace_back(Write(host::Files().GetAppFolder() / name, bytes));
  }
  // Must come before `Instance()`, so that settings kept from an earlier input do not stand in for
  // the file just written.
  BundlerConfigurationFile::Forget();
  BundlerConfigurationFile::Instance();
  GetConfiguredImageResolution();
  NativePassSettings settings;
  LoadNativeOverlaysConfig(settings, DrawPass::kAsset);
  // Only the rasterizer's settings decide the answer; the other loaders are merely run.
  return LoadRasterizerSettings().IsLoaded();
}

bool ReadZip(const std::string& bytes) {
  const TemporaryPath folder = MakeUniqueTempFolder();
  const LXFile package = Write(folder.Path() / u"package", bytes);
  const LXFile target = folder.Path() / u"unpacked";
  // Kept in a variable rather than tested at once, so that unpacking is tried even on a package
  // whose totals cannot be read.
  const bool hasTotals = GetZipTotals(package).has_value();
  const bool unpacked = ExplodePackage(package, target) == kSuccess;
  // With the target gone, the package should be alone in the folder. An entry named `../x`, if it
  // were followed, would land beside the package and show up in the list.
  host::Files().Remove(target);
  Require(host::Files().List(folder.Path()) == std::vector{package}, "items stay in their folder");
  return hasTotals && unpacked;
}

bool ReadArticleIndex(const std::string& bytes) {
  const TemporaryPath folder = MakeUniqueTempFolder();
  const LXFile index = Write(folder.Path() / kLegacyIndexName, bytes);
  const LXFile package = folder.Path() / u"article.vellum";
  // Packs the bytes as they came, before the index is handed to `RewriteManifestLinks` below. Any
  // bytes can be packed, so a failure here is a broken promise, not a refusal.
  Require(ZipFolderToPackage(folder.Path(), package) == kSuccess, "an index can be packed");
  FindCoverSources(OpenPackageManifest(package).document);

  const ObjectPtr newNames = NewDictionaryObject();
  // A single renamed font is enough for links to have something to match.
  SetDictString(newNames, u"Light", u"light 12");
  const bool rewritten = RewriteManifestLinks(index, newNames) == kSuccess;

  VellumJob job{.settings = {.orientation = OrientationCode::kOpen}, .articles = {{package}}};
  ArticleCheckResult checked;
  // The check runs first and whatever became of the links, since `rewritten` was settled above.
  // Both must succeed.
  return ValidateArticles(job, checked) == kSuccess && rewritten;
}

// One text goes to all the parsers. Only the action list decides the answer: it must give
// something when written back.
bool ReadEffectLists(const std::string& bytes) {
  const WideString text = FromUtf8(bytes);
  WriteTriggerList(ParseTriggerList(text));
  if (const auto group = ParseEffectGroupMembers(text)) {
    MakeGroupMembersText(group->name, group->members);
  }
  return !WriteActionList(ParseActionList(text)).empty();
}

// Turns a script error into an empty result. Any other exception passes through to the caller and
// so counts as a failure.
std::optional<ScriptData> ReadScriptText(const std::string& bytes, const ScriptContext& context) {
  try {
    const headless::ScriptNode script = headless::ParseScript(bytes);
    // The callback ignores the strings that the reader hands it.
    return headless::ScriptValueReader(context, [](const std::string&) {}).Read({script});
  } catch (const headless::ScriptError&) {
    return std::nullopt;
  }
}

/// The bytes are a list of descriptions, written as a script's values are.
bool ReadOverlayDescriptions(const std::string& bytes) {
  const TemporaryPath folder = MakeAssetFolder();
  const ScriptContext context{folder.Path()};
  const std::optional<ScriptData> list = ReadScriptText(bytes, context);
  // Null both when the text is no script and when its value gives no object, so one test below
  // covers the two.
  const ObjectPtr descriptions = list ? ScriptValueToObject(*list, context) : nullptr;
  return descriptions && BuildOverlays(GetArrayElements(descriptions));
}

bool ReadDocument(const std::string& bytes) {
  std::unique_ptr<headless::Model> model;
  try {
    // Only this reading may refuse the bytes. The one after the write is outside the `try`, so
    // that its exception gets out.
    model = headless::ReadModel(bytes);
  } catch (const headless::DocumentError&) {
    return false;
  }
  // What was saved can be opened again, so this must not throw.
  headless::ReadModel(headless::WriteModel(*model));
  return true;
}

/// Tries each list in `value` as each kind of record.
void ReadRecords(const ScriptData& value, const ScriptContext& context) {
  // Ends the recursion at anything that is not a list. For {{1, 2}, 3} the outer list and {1, 2}
  // are tried, while 1, 2 and 3 return at once.
  const auto* record = value.As<ScriptList>();
  if (!record) return;
  for (const ExportMode mode : {ExportMode::kPair, ExportMode::kSingleDocument}) {
    // New for each mode, so that the second parse does not start from what the first one left.
    ArticleExportOptions options;
    ArticleExportResult result;
    static_cast<void>(ParseExportOptionsRecord(options, context, *record, &result, mode));
  }
  static_cast<void>(ParseRasterOptionsRecord(*CreateDocumentRasterizer(), *record));
  static_cast<void>(RasterOptionsToDictionary(NewDictionaryObject(), *record));

  const auto facade = host::QueryUtils<Facade::IBroadsheetFacade>();
  // The parser gets pointers to these two, so they must stay alive until it returns.
  VellumJob job;
  Metadata metadata;
  static_cast<void>(ParseVellumPropertiesRecord(context, *record, {*facade, &job, &metadata}));

  for (const ScriptData& element : *record) ReadRecords(element, context);
}

/// No call is ever run, since a script may write to any path.
bool ReadScript(const std::string& bytes) {
  const TemporaryPath folder = MakeAssetFolder();
  const ScriptContext context{folder.Path()};
  const std::optional<ScriptData> script = ReadScriptText(bytes, context);
  if (!script) return false;
  // Writes the value back as text just to run the writer; the text is dropped.
  headless::WriteScriptValue(*script);
  ReadRecords(*script, context);
  return true;
}

// A reader is out of reach until it has a row here. The name is what `--target=` must match.
constexpr Target kTargets[] = {
    {"article_index", ReadArticleIndex},
    {"binary_dictionary", ReadDictionary<ReadDictionaryBinary, WriteDictionaryBinary>},
    {"configuration", ReadConfiguration},
    {"document", ReadDocument},
    {"effect_lists", ReadEffectLists},
    {"image_header", ReadImageHeader},
    {"overlay_descriptions", ReadOverlayDescriptions},
    {"picture", DecodePicture},
    {"placeholder", ReadPlaceholder},
    {"script", ReadScript},
    {"xml_dictionary", ReadDictionary<ReadDictionaryXml, WriteDictionaryXml>},
    {"zip", ReadZip},
};

}  // namespace

// The table has static storage, so the span, and pointers to its rows, stay valid for the whole
// run.
std::span<const Target> Targets() { return kTargets; }

}  // namespace fuzz
