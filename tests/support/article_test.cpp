/*
 * Takes a test from JSON text to the files of an exported package: the text becomes an open
 * document, the document goes through the facade with a merged options dictionary, and the result
 * is read back from the output path. The Try methods hand back the facade's error code for tests
 * that expect a failure. The others turn a failing code into an exception before they read
 * anything, so a test doesn't go on to examine the package of a failed export.
 */
#include "support/article_test.h"

#include <stdexcept>

#include "host/error_utils.h"

namespace test {
namespace {

using brod::ObjectPtr;

void RequireSuccess(ErrorCode code) {
  if (code == kSuccess) return;
  throw std::runtime_error(testing::PrintToString(code) + ": " +
                           ToUtf8(ErrorUtils::TWGetErrorString(code)));
}

}  // namespace

InterfacePtr<brod::Facade::IBroadsheetFacade2> ArticleTest::Facade() {
  return host::QueryUtils<brod::Facade::IBroadsheetFacade2>();
}

ObjectPtr ArticleTest::Options(const Entries& options) {
  Entries all = {
      {u"AssetFormat", u"png"}, {u"Width", 768}, {u"Height", 1024}, {u"ContentStackID", u"story"}};
  // The caller's entries follow the defaults, so a "Width" given here reaches DictionaryOf twice,
  // the caller's value second.
  all.insert(all.end(), options.begin(), options.end());
  return brod::DictionaryOf(all);
}

IDocument& ArticleTest::Open(std::string_view json) {
  // OpenDocument closes a document that is open from the same file, so a new number for each call
  // keeps earlier references usable, as a pair needs.
  return OpenDocument(Path(u"doc" + IntegerText(++documentCount_) + u".lecd"), json);
}

ErrorCode ArticleTest::TryExport(IDocument& document, const Entries& options) {
  return Facade()->ExportDocumentWithDictionary(&document, Options(options), Output());
}

ErrorCode ArticleTest::TryExportPair(IDocument* portrait, IDocument* landscape,
                                     const Entries& options, const brod::Metadata* metadata) {
  return Facade()->ExportArticleWithDictionary(portrait, landscape, Options(options), metadata,
                                               Output());
}

PackageItems ArticleTest::Export(IDocument& document, const Entries& options) {
  RequireSuccess(TryExport(document, options));
  return ReadPackage(Output());
}

PackageItems ArticleTest::Export(std::string_view json, const Entries& options) {
  return Export(Open(json), options);
}

PackageItems ArticleTest::ExportPair(IDocument* portrait, IDocument* landscape,
                                     const Entries& options, const brod::Metadata* metadata) {
  RequireSuccess(TryExportPair(portrait, landscape, options, metadata));
  return ReadPackage(Output());
}

PackageItems ArticleTest::ExportPair(std::string_view portraitJson, std::string_view landscapeJson,
                                     const Entries& options) {
  // The portrait text is opened first, so with both texts given it is "doc1.lecd" and the
  // landscape one "doc2.lecd" in a fresh test.
  IDocument* portrait = portraitJson.empty() ? nullptr : &Open(portraitJson);
  IDocument* landscape = landscapeJson.empty() ? nullptr : &Open(landscapeJson);
  return ExportPair(portrait, landscape, options);
}

std::vector<ObjectPtr> ArticleTest::Overlays(IDocument* portrait, IDocument* landscape,
                                             const Entries& options) {
  ObjectPtr overlays;
  RequireSuccess(Facade()->GetOverlaysDictionary(portrait, landscape, Options(options), overlays));
  return brod::GetArrayElements(overlays);
}

}  // namespace test
