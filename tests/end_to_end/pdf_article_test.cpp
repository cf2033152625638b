#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "support/host_test.h"
#include "support/packages.h"
#include "support/pdf_files.h"
#include "support/project_paths.h"

namespace {

using namespace test;

using PdfArticle = HostTest;

/// Two renderers never agree along the edges of type and shapes, but do on a patch's average.
Picture Coarse(const Picture& picture) {
  constexpr int kPatch = 16;
  Picture coarse(picture.width / kPatch, picture.height / kPatch);
  for (int index = 0; index < std::ssize(coarse.pixels); ++index) {
    for (const auto channel : {&Rgba::red, &Rgba::green, &Rgba::blue}) {
      int sum = 0;
      for (int inner = 0; inner < kPatch * kPatch; ++inner) {
        sum += picture.At(index % coarse.width * kPatch + inner % kPatch,
                          index / coarse.width * kPatch + inner / kPatch).*
               channel;
      }
      coarse.pixels[index].*channel = static_cast<std::uint8_t>(sum / (kPatch * kPatch));
    }
  }
  return coarse;
}

TEST_F(PdfArticle, IsTheDefaultAndLooksLikeThePageImages) {
  const std::string command =
      "broadsheet export '" + (SourceFolder() / u"examples/tides_v.lecd").Native() + "' -o ";
  const Outcome outcome = Shell(command + "pdf.article && " + command + "png.article --format png");
  ASSERT_EQ(outcome.status, 0) << outcome.err;

  const PdfFile pdf(
      Write(u"pages.pdf", ItemOf(ReadPackage(Path(u"pdf.article")), "StackResources/asset_P.pdf")));
  EXPECT_THAT(pdf.Text(), testing::HasSubstr("The town that runs on moon time"));
  const PackageItems images = ReadPackage(Path(u"png.article"));
  ASSERT_EQ(pdf.PageSizes().size(), 3);
  for (int page = 1; page <= 3; ++page) {
    const Picture image =
        DecodeImage(ItemOf(images, fmt::format("StackResources/asset_P{}.png", page)));
    EXPECT_TRUE(std::ranges::equal(Coarse(pdf.Page(page)).pixels, Coarse(image).pixels,
                                   [](Rgba a, Rgba b) { return IsNear(a, b, 20); }))
        << "page " << page;
  }
}

}  // namespace
