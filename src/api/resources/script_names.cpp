/*
 * Builds the table that describes the two script providers to the host, with an ID, a script name,
 * a help text and a parameter list for the methods. The functions in the unnamed namespace each
 * make one part of it as a vector, and ScriptNameTable joins the parts once and hands out a view
 * of them. The parameter IDs are the same constants by which the method bodies fetch their values
 * from a request, so the two sides agree through the IDs and not through the texts. A parameter
 * that changes here has to change in the method that reads it as well.
 */
#include "api/resources/resources.h"
#include "api/scripting/overlay_script_provider.h"
#include "api/scripting/script_ids.h"
#include "api/scripting/script_provider.h"

namespace brod {
namespace {

namespace method = script_method;
namespace parameter = script_parameter;
using Parameters = std::vector<ScriptParameterResource>;

// Names the last value of a parameter row, which would otherwise end in a bare true. Rows that
// leave it out, such as the output files, are ones that the methods insist on.
constexpr bool kOptional = true;

// Shared by exportArticle and exportArticleWithResults, which both run ExportArticleScriptMethod
// in pair mode and so fetch the same IDs. The two documents are not optional although either may
// be null: ReadDocument reports a parameter that is absent, but takes a present value without a
// document as null. A script with just a portrait document therefore still passes null for the
// landscape one.
Parameters PairExportParameters() {
  return {{parameter::kPortrait, "portrait", "the portrait document, or null"},
          {parameter::kLandscape, "landscape", "the landscape document, or null"},
          {parameter::kOutput, "output", "the article file to write"},
          {parameter::kPairOptions, "options", "a record of export options", kOptional},
          {parameter::kMetadata, "metadata", "a record of texts", kOptional}};
}

// The three publication methods take the same four parameters and differ in what the output is, so
// the caller supplies that one text. The callers pass string literals, which last as long as the
// program, so a row may keep the view without a copy.
Parameters PublicationParameters(std::string_view output) {
  return {{parameter::kOutput, "output", output},
          {parameter::kArticles, "articles", "the article files in reading order"},
          {parameter::kMetadata, "metadata", "a record with magazineTitle and vellumNumber"},
          {parameter::kProperties, "properties", "a record of publication properties", kOptional}};
}

// A row holds the ID, the script name, the help text, the parameters and the target, and may stop
// early when the rest keeps its defaults. getPageLayoutInfo names a document as its target because
// its method takes the document from the request's target and not from a parameter. The options
// have two IDs: the pair methods list kPairOptions and exportDocument lists kDocumentOptions, and
// ReadOptions picks between them by mode, so a mix-up here would make it look for a value under
// the wrong ID.
std::vector<ScriptMemberResource> MainMethods() {
  return {
      {method::kExportArticle, "exportArticle",
       "Exports a document pair for viewers up to 32.0.0, and one document without options for "
       "the newest viewer; answers the warnings.",
       PairExportParameters()},
      {method::kExportDocument,
       "exportDocument",
       "Exports one document for viewers from 33.0.0; answers the warnings.",
       {{parameter::kDocument, "document", "the document"},
        {parameter::kOutput, "output", "the article file to write"},
        {parameter::kDocumentOptions, "options", "a record of export options", kOptional},
        {parameter::kMetadata, "metadata", "a record of texts", kOptional}}},
      {method::kExportArticleWithResults, "exportArticleWithResults",
       "Exports a document pair, also as HTML; answers the warnings as XML.",
       PairExportParameters()},
      {method::kExportFromDictionary,
       "exportFromDictionary",
       "Packages ready-made page images and overlays as an article.",
       {{parameter::kExportRequest, "request", "a record that describes the article"},
        {parameter::kOutput, "output", "the article file to write"}}},
      {method::kExportPublication, "exportPublication", "Joins articles into one package.",
       PublicationParameters("the package to write")},
      {method::kExportPublicationFolder, "exportPublicationFolder", "Joins articles in a folder.",
       PublicationParameters("the folder to write into")},
      {method::kExportPublicationFolderPackage, "exportPublicationFolderPackage",
       "Joins articles into one package that holds them unpacked.",
       PublicationParameters("the package to write")},
      {method::kRasterizePage,
       "rasterizePage",
       "Draws a page into an image file.",
       {{parameter::kDocument, "document", "the document"},
        {parameter::kPageIndex, "pageIndex", "the page, counted from 0"},
        {parameter::kWidth, "width", "in pixels"},
        {parameter::kHeight, "height", "in pixels"},
        {parameter::kImageFile, "output", "the image file to write"},
        {parameter::kRasterOptions, "options", "a record of raster options", kOptional},
        {parameter::kCropBox, "cropBox", "top, left, bottom and right, in points", kOptional}}},
      {method::kRasterizeItems,
       "rasterizeItems",
       "Draws page items into an image file.",
       {{parameter::kPageItems, "items", "a list of page items of one document"},
        {parameter::kWidth, "width", "in pixels; 0 for both takes the items' own size"},
        {parameter::kHeight, "height", "in pixels"},
        {parameter::kImageFile, "output", "the image file to write"},
        {parameter::kRasterOptions, "options", "a record of raster options", kOptional}}},
      {method::kGetArticleOverlays,
       "getArticleOverlays",
       "Answers a record for each overlay of a document pair.",
       {{parameter::kOverlaysPortrait, "portrait", "the portrait document, or null"},
        {parameter::kOverlaysLandscape, "landscape", "the landscape document, or null"},
        {parameter::kPairOptions, "options", "a record of export options", kOptional}}},
      {method::kGetPageLayoutInfo,
       "getPageLayoutInfo",
       "Answers the size and layout policy of each named layout.",
       {{parameter::kResolveParentPages, "resolveParentPages",
         "false leaves the policy useParentPage as it is", kOptional}},
       ScriptTarget::kDocument},
      {method::kGetDocumentIds, "getDocumentIds", "Answers the IDs of the open documents as XML."},
      {method::kGetPlugInVersions,
       "getPlugInVersions",
       "Answers versions that concern the legacy format.",
       {{parameter::kPlugInVersionKind, "which",
         "plugInVersion, vellumVersion, plistVersion or all"}}},
      {method::kGetArticleVersions,
       "getArticleVersions",
       "Answers versions that concern the article format.",
       {{parameter::kArticleVersionKind, "which", "plugInVersion, articleVersion or all"}}},
      {method::kGetViewerVersions, "getViewerVersions",
       "Answers the viewer versions that a document pair can be exported for."},
      {method::kGetArticleViewerVersions, "getArticleViewerVersions",
       "Answers the viewer versions that a single document can be exported for."},
      {method::kRetiredSlfo, "slfo", "No longer supported."},
      {method::kRetiredGadi, "gadi", "No longer supported."},
  };
}

// The using directive stays inside this function because script_enum has a kPortrait and a
// kLandscape, as script_parameter has. Bare names here are enumerators, while parameters keep
// their prefix.
std::vector<ScriptEnumerationResource> MainEnumerations() {
  using namespace script_enum;
  // An enumerator needs a counterpart where its value is read. The four for smooth scrolling are
  // matched by kScrollingBehaviors in export_options_record.cpp, and one that is added only here
  // would be read there as no smooth scrolling. The group of versions serves two methods, whose
  // parameter texts tell which of its words each one takes.
  return {{"JPEG quality",
           {{kMinimumQuality, "minimumQuality"},
            {kLowQuality, "lowQuality"},
            {kMediumQuality, "mediumQuality"},
            {kHighQuality, "highQuality"},
            {kMaximumQuality, "maximumQuality"}}},
          {"Smooth scrolling",
           {{kScrollNever, "scrollNever"},
            {kScrollPortrait, "scrollPortrait"},
            {kScrollLandscape, "scrollLandscape"},
            {kScrollAlways, "scrollAlways"}}},
          {"Orientation of a publication",
           {{kPortrait, "portrait"},
            {kLandscape, "landscape"},
            {kBothOrientations, "bothOrientations"},
            {kFromArticles, "fromArticles"}}},
          {"Binding direction", {{kLeftBinding, "leftBinding"}, {kRightBinding, "rightBinding"}}},
          {"Versions",
           {{kPlugInVersion, "plugInVersion"},
            {kVellumVersion, "vellumVersion"},
            {kPlistVersion, "plistVersion"},
            {kArticleVersion, "articleVersion"},
            {kAllVersions, "all"}}},
          {"Layout policy",
           {{kPolicyOff, "off"},
            {kPolicyRecenter, "recenter"},
            {kPolicyObjectBased, "objectBased"},
            {kPolicyScale, "scale"},
            {kPolicyGuideBased, "guideBased"},
            {kPolicyUseParentPage, "useParentPage"}}}};
}

// The label methods and resetOverlay act on the page item that the script calls them on, so they
// name it as their target. pathsEquivalent compares two paths, needs no item and keeps the default
// target. insertLabel and extractLabels share the key's ID, but extractLabels may go without it
// and then answers all keys and values.
std::vector<ScriptMemberResource> OverlayMethods() {
  using namespace overlay_script;
  return {
      {kInsertLabel,
       "insertLabel",
       "Sets a keyed label; an empty value removes it.",
       {{kLabelKeyParameter, "key", "the label's whole key"},
        {kLabelValueParameter, "value", "a text"}},
       ScriptTarget::kPageItem},
      {kExtractLabels,
       "extractLabels",
       "Answers one label's value, or all keys and values.",
       {{kLabelKeyParameter, "key", "the label's whole key", kOptional}},
       ScriptTarget::kPageItem},
      {kResetOverlay,
       "resetOverlay",
       "Gives an overlay the default settings of its type.",
       {{kOverlayType, "type", "hyperlink, slideshow, 360, audio, video, panorama, webview, ..."},
        {kClearAssets, "clearAssets", "true also removes its URL and asset list", kOptional},
        {kClearType, "clearType", "true also makes it a plain item again", kOptional}},
       ScriptTarget::kPageItem},
      {kPathsEquivalent,
       "pathsEquivalent",
       "Answers whether two paths lead to one place.",
       {{kFirstPath, "first", "a file or folder"}, {kSecondPath, "second", "another"}}}};
}

// The empty braces fill the place of the parameters, which the property does not have. They cannot
// be dropped, because the target comes after them in the row.
std::vector<ScriptMemberResource> OverlayProperties() {
  return {{overlay_script::kLabel, "label", "The default label.", {}, ScriptTarget::kPageItem}};
}

}  // namespace

std::span<const ScriptProviderResource> ScriptNameTable() {
  // Built on the first call and kept until the program ends, because the returned span only points
  // at the rows and would dangle if they were ordinary locals. The rows are put together by
  // function calls that return vectors, so they are made at run time, unlike the constexpr table
  // in texts.cpp. The designators have to follow the order in which the members are declared, and
  // a member that is left out, such as the properties of the first provider, keeps its default.
  static const ScriptProviderResource kProviders[] = {
      {.provider = kScriptProviderClass,
       .methods = MainMethods(),
       .enumerations = MainEnumerations()},
      {.provider = kOverlayScriptProviderClass,
       .methods = OverlayMethods(),
       .properties = OverlayProperties()},
  };
  return kProviders;
}

}  // namespace brod
