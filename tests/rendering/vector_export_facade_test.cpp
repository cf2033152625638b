/*
 * Checks the export of page items to PDF, whole or in tiles, with optional PNG thumbnails. The
 * tests set items_, result_ and file_ as needed and call Export, which reads all three; they then
 * examine the PDF, the thumbnail files and the result dictionary. Failures are covered at both
 * stages, since the PDF is kept when only the thumbnails fail.
 */
#include "rendering/vector_export_facade.h"

#include <gmock/gmock.h>

#include <cmath>

#include "headless/files/file_system.h"
#include "rendering_test.h"
#include "shared/dictionary_literal.h"
#include "shared/error_codes.h"
#include "support/pdf_files.h"

namespace brod {
namespace {

using namespace test;
using testing::ElementsAre;

class VectorExportFacade : public RenderingTest {
 protected:
  // "a" covers 10 to 40 and "b" 40 to 58 on both axes, so they meet at a corner and their common
  // bounds are 48 units square. The black frame is never exported.
  VectorExportFacade() {
    Write(u"bay.jpg", JpegBytes(Photograph(400, 400)));
    OpenPage(R"({"type": "frame", "fill": "#000000"},
      {"type": "frame", "id": "a", "bounds": [10, 10, 30, 30], "fill": "#ff0000", "items": [
        {"type": "frame", "id": "nested", "bounds": [10, 10, 9, 9], "fill": "#00ff00"}]},
      {"type": "frame", "id": "b", "bounds": [40, 40, 18, 18], "fill": "#0000ff"},
      {"type": "image", "id": "picture", "bounds": [0, 0, 72, 72], "file": "bay.jpg"})");
    items_ = {Find(u"a"), Find(u"b")};
  }

  ErrorCode Export(const ObjectPtr& options) {
    // "nested" is always passed as the item to leave out, although its parent "a" is exported.
    return host::QueryUtils<Facade::IBroadsheetVectorExportFacade>()->ExportVectorAssets(
        items_, {Find(u"nested")}, options, result_, file_);
  }
  /// Four tiles, with their thumbnails in the folder "small".
  ErrorCode ExportTiles() {
    // Tiles of 30 cut the 48 units into 30 and 18 on both axes, which gives four.
    return Export(DictionaryOf(
        {{u"TileSize", NewPointArray({30, 30})},
         {u"ThumbnailGeneration",
          DictionaryOf({{u"OutputDirectory", Path(u"small")}, {u"BaseFileName", u"t"}})}}));
  }

  UIDList items_;
  ObjectPtr result_ = NewDictionaryObject();
  LXFile file_ = Path(u"out.pdf");
};

TEST_F(VectorExportFacade, WritesOnePageWithoutTheListedItemAndItsThumbnail) {
  ASSERT_EQ(Export(DictionaryOf({{u"ThumbnailGeneration", NewDictionaryObject()}})), kSuccess);
  // The area of "nested" must be plain red here; any green would mean that the left-out item was
  // drawn.
  EXPECT_EQ(PdfFile(file_).Page().pixels,
            Picture(48, 48, kClear).Fill(0, 0, 30, 30, kRed).Fill(30, 30, 18, 18, kBlue).pixels);
  EXPECT_THAT(result_->GetKeys(), ElementsAre(u"Bounds", u"ThumbnailBounds", u"ThumbnailFile"));
  EXPECT_EQ(GetDictRect(result_, u"Bounds"), (TWRect{10, 10, 58, 58}));
  // The thumbnail is a third of the 48 units, so the 18 units of "b" become the 6 pixels counted
  // below.
  EXPECT_EQ(GetDictRect(result_, u"ThumbnailBounds"), (TWRect{0, 0, 16, 16}));

  const LXFile thumbnail = GetDictFile(result_, u"ThumbnailFile").value();
  EXPECT_EQ(thumbnail.Name(), u"PDFThumb.png");
  EXPECT_TRUE(thumbnail.Parent().Name().starts_with(u"QLM_PDFThumbs"));
  EXPECT_EQ(DecodeImage(Read(thumbnail)).Count(kBlue), 6 * 6);
  // No output directory was given, so the export picked this folder itself and the test has to
  // remove it.
  host::Files().Remove(thumbnail.Parent());

  // Nobody could find a thumbnail, or remove its folder, without a result.
  result_ = nullptr;
  EXPECT_EQ(Export(DictionaryOf({{u"ThumbnailGeneration", NewDictionaryObject()}})), kSuccess);
}

TEST_F(VectorExportFacade, DescribesEachTileAndItsThumbnail) {
  ASSERT_EQ(ExportTiles(), kSuccess);
  const PdfFile pdf(file_);
  // Tiles run along the row first, then down: the narrow right-hand tile comes before the low
  // bottom one.
  EXPECT_THAT(pdf.PageSizes(), ElementsAre("30x30", "18x30", "30x18", "18x18"));
  EXPECT_EQ(pdf.Page(1).Count(kRed), 30 * 30);
  EXPECT_EQ(pdf.Page(4).Count(kBlue), 18 * 18);
  EXPECT_THAT(FilesBelow(Path(u"small")), ElementsAre("t1.png", "t2.png", "t3.png", "t4.png"));
  EXPECT_EQ(DecodeImage(Read(Path(u"small/t4.png"))).pixels, Picture(6, 6, kBlue).pixels);

  EXPECT_EQ(GetDictRect(result_, u"Bounds"), (TWRect{10, 10, 58, 58}));
  const auto tiles = GetArrayElements(GetDictValue(result_, u"Tiles"));
  ASSERT_EQ(tiles.size(), 4);
  // Pages count from 1 and array elements from 0.
  EXPECT_EQ(GetDictInt(tiles[1], u"Page"), 2);
  EXPECT_EQ(GetDictRect(tiles[1], u"Bounds"), (TWRect{40, 10, 58, 40}));
  // Thumbnail bounds are places within the whole reduced grid: the first tile takes 30 / 3 = 10
  // units, so the second starts at 10 and is 18 / 3 = 6 wide.
  EXPECT_EQ(GetDictRect(tiles[1], u"ThumbnailBounds"), (TWRect{10, 0, 16, 10}));
  EXPECT_EQ(GetDictFile(tiles[1], u"ThumbnailFile"), Path(u"small/t2.png"));
}

TEST_F(VectorExportFacade, KeepsThePdfButNoThumbnailWhenTheThumbnailsFail) {
  // A file that bears the folder's name keeps the folder from being created.
  Write(u"small", "a file");
  EXPECT_EQ(ExportTiles(), kCannotCreateFolderErr);
  host::Files().Remove(Path(u"small"));
  // This makes t3.png a folder with something in it, so the third thumbnail cannot be written. The
  // check below then expects t1 and t2, whose turn came earlier, to be gone too.
  Write(u"small/t3.png/in the way", "");
  EXPECT_EQ(ExportTiles(), kCannotWriteFileErr);
  EXPECT_THAT(FilesBelow(Path(u"small")), ElementsAre("t3.png/in the way"));
  EXPECT_EQ(PdfFile(file_).PageSizes().size(), 4);
  // The tile entries still describe the PDF but carry no thumbnail keys.
  EXPECT_THAT(GetDictValue(result_, u"Tiles")->GetAt(0)->GetKeys(),
              ElementsAre(u"Bounds", u"Page"));
}

TEST_F(VectorExportFacade, TakesTheResolutionFromEitherKeyAndScalesIt) {
  items_ = {Find(u"picture")};
  // The picture is 72 points, one inch, on a side, so its pixel count equals the effective
  // resolution. 96 times 2 gives 192, ImageResolution wins over Resolution, and an infinite scale
  // leaves the source at its own 400 pixels.
  const std::pair<ObjectPtr, const char*> cases[] = {
      {nullptr, "72x72 jpeg"},
      {DictionaryOf({{u"Resolution", 96}, {u"Scale", 2}}), "192x192 jpeg"},
      {DictionaryOf({{u"Resolution", 96}, {u"ImageResolution", 300}}), "300x300 jpeg"},
      {DictionaryOf({{u"Scale", double{INFINITY}}}), "400x400 jpeg"}};
  for (const auto& [options, image] : cases) {
    ASSERT_EQ(Export(options), kSuccess);
    EXPECT_EQ(PdfFile(file_).Images().at(0).description, image);
  }
}

TEST_F(VectorExportFacade, RefusesWhatIsInvalidAndThenWritesNothing) {
  // The refused tile size has only one side at zero, and the two resolutions lie just outside the
  // range on either end.
  const std::pair<DictionaryEntry, ErrorCode> cases[] = {
      {{u"Scale", 1e-8}, kInvalidArgumentErr},
      {{u"Scale", double{NAN}}, kInvalidArgumentErr},
      {{u"JPEGQuality", u"best"}, kInvalidJpegQualityErr},
      {{u"TileSize", NewPointArray({0, 500})}, kInvalidArgumentErr},
      {{u"ImageResolution", 17}, kInvalidArgumentErr},
      {{u"Resolution", 601}, kInvalidArgumentErr},
      {{u"ThumbnailGeneration", DictionaryOf({{u"ThumbnailScale", 0}})}, kInvalidArgumentErr}};
  for (const auto& [option, code] : cases) {
    EXPECT_EQ(Export(DictionaryOf({option})), code) << ToUtf8(option.key);
  }
  // The result must be a dictionary when there are thumbnails to describe; an array is refused.
  result_ = NewArrayObject();
  EXPECT_EQ(Export(DictionaryOf({{u"ThumbnailGeneration", NewDictionaryObject()}})),
            kInvalidArgumentErr);
  result_ = nullptr;
  items_.clear();
  EXPECT_EQ(Export(nullptr), kInvalidArgumentErr);
  // One check at the end is enough, because every export above targets this same file.
  EXPECT_FALSE(file_.Exists());
}

TEST_F(VectorExportFacade, LetsNoGraphicsErrorOutOfThePdfOrOfTheThumbnails) {
  // An error at the item event stops the PDF itself, while one at the spread event strikes only
  // once the PDF is written. The item event has to come first, or the PDF left by the other pass
  // could be found when none is expected.
  for (const DrawEventID event : {DrawEventID::kItem, DrawEventID::kSpread}) {
    const DrawListener thrower({event}, [](DrawEventID, const DrawEventData&) -> bool {
      throw VXL_NT_MT::CVXLError(GraphicsError::kOutOfMemory, "full");
    });
    EXPECT_EQ(ExportTiles(), kOutOfMemory);
    EXPECT_EQ(file_.Exists(), event == DrawEventID::kSpread);
  }
}

}  // namespace
}  // namespace brod
