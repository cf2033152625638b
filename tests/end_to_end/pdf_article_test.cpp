/*
 * Exports documents with the broadsheet command and checks the PDF inside the resulting package,
 * both as a picture and as text. One test exports the same example as PDF and as PNG and compares
 * the two page by page, after Coarse has averaged away the differences along edges. The other
 * builds a document in several scripts, keeps a list of the words it put there, and looks for them
 * in that order in the text taken from the PDF.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <iostream>
#include <ranges>
#include <string_view>
#include <vector>

#include "support/fonts.h"
#include "support/host_test.h"
#include "support/packages.h"
#include "support/pdf_files.h"
#include "support/project_paths.h"

namespace {

using namespace test;

using PdfArticle = HostTest;

/// Two renderers never agree along the edges of type and shapes, but do on a patch's average.
Picture Coarse(const Picture& picture) {
  // Pixels beyond the last whole patch are ignored: a width of 100 gives 6 patches, which cover 96
  // pixels.
  constexpr int kPatch = 16;
  Picture coarse(picture.width / kPatch, picture.height / kPatch);
  // One index runs over the patches row by row, and inner does the same within a patch. With 10
  // patches to a row, index 23 is column 3 of row 2, so its pixels start at x 48 and y 32; inner
  // 37 adds 5 to x and 2 to y.
  for (int index = 0; index < std::ssize(coarse.pixels); ++index) {
    for (const auto channel : {&Rgba::red, &Rgba::green, &Rgba::blue}) {
      int sum = 0;
      for (int inner = 0; inner < kPatch * kPatch; ++inner) {
        sum += picture.At(index % coarse.width * kPatch + inner % kPatch,
                          index / coarse.width * kPatch + inner / kPatch).*
               channel;
      }
      // The sum is at most 256 * 255 = 65280, so it fits an int, and the average fits the byte it
      // is cast to.
      coarse.pixels[index].*channel = static_cast<std::uint8_t>(sum / (kPatch * kPatch));
    }
  }
  return coarse;
}

TEST_F(PdfArticle, IsTheDefaultAndLooksLikeThePageImages) {
  const std::string command =
      "broadsheet export '" + (SourceFolder() / u"examples/tides_v.lecd").Native() + "' -o ";
  // The second export runs only if the first succeeded, so status 0 stands for both. The first
  // names no format, which is how the default is tested.
  const Outcome outcome = Shell(command + "pdf.article && " + command + "png.article --format png");
  ASSERT_EQ(outcome.status, 0) << outcome.err;

  const PdfFile pdf(
      Write(u"pages.pdf", ItemOf(ReadPackage(Path(u"pdf.article")), "StackResources/asset_P.pdf")));
  EXPECT_THAT(pdf.Text(), testing::HasSubstr("The town that runs on moon time"));
  const PackageItems images = ReadPackage(Path(u"png.article"));
  // An assertion that ends the test, because the loop below asks the PDF for pages 1 to 3.
  ASSERT_EQ(pdf.PageSizes().size(), 3);
  for (int page = 1; page <= 3; ++page) {
    const Picture image =
        DecodeImage(ItemOf(images, fmt::format("StackResources/asset_P{}.png", page)));
    // The comparison also fails when the two pictures have different numbers of patches, so a page
    // drawn at another size does not pass on its first pixels alone.
    EXPECT_TRUE(std::ranges::equal(Coarse(pdf.Page(page)).pixels, Coarse(image).pixels,
                                   [](Rgba a, Rgba b) { return IsNear(a, b, 20); }))
        << "page " << page;
  }
}

TEST_F(PdfArticle, GivesAReaderEveryWordInTheOrderInWhichItIsRead) {
  struct Line {
    const char* font;
    const char* words;
  };
  // Vowel signs written before their consonants, marks stacked above and below them, and emoji
  // of several characters among other type. From right to left on a page of their own: a reader
  // takes the direction from most of a page's text.
  const std::vector<std::vector<Line>> pages = {
      {{"Lohit Devanagari", "हिन्दी क्षत्रिय"},
       {"Khmer OS", "ភាសាខ្មែរ ស្រី"},
       {"Padauk", "မြန်မာ စာ"},
       {"Lohit Bengali", "কোথায় কৌতুক"},
       {"Loma", "น้ำขึ้น คำ"},
       {"Noto Color Emoji", "Tide 👨‍👩‍👧 👍🏽 🇯🇵 1️⃣ 🌊🌊 moon"}},
      {{"Scheherazade", "بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ"}, {"DejaVu Sans", "שָׁלוֹם עוֹלָם"}}};
  std::string spreads;
  std::vector<std::string> words;
  for (const std::vector<Line>& page : pages) {
    std::string items;
    int top = 0;
    for (const auto& [font, text] : page) {
      // A line whose font is not installed is left out of both the page and the expected words, so
      // the test still checks the scripts that it can set.
      if (!HasFont(font)) {
        std::cout << "skipped without " << font << "\n";
        continue;
      }
      // The emoji come from their own font, the rest from the text's.
      items += fmt::format(
          R"({}{{"type": "text", "bounds": [20, {}, 260, 40], "size": 18, "runs": [{{"text": "{}"}}]{}}})",
          items.empty() ? "" : ",", top += 50, text,
          font == std::string_view("Noto Color Emoji") ? ""
                                                       : fmt::format(R"(, "font": "{}")", font));
      // Words are split at spaces only, so an emoji made of several characters stays one word, and
      // so do the two waves side by side. The emoji line gives seven words.
      for (const auto word : std::views::split(std::string_view(text), ' ')) {
        words.emplace_back(word.begin(), word.end());
      }
    }
    spreads += fmt::format(R"({}{{"pages": [{{"size": [300, 400], "items": [{}]}}]}})",
                           spreads.empty() ? "" : ",", items);
  }
  Write(u"scripts.lecd", fmt::format(R"({{"version": 1, "spreads": [{}]}})", spreads));
  const Outcome outcome = Shell("broadsheet export scripts.lecd -o scripts.article");
  ASSERT_EQ(outcome.status, 0) << outcome.err;

  const std::string text =
      PdfFile(Write(u"scripts.pdf",
                    ItemOf(ReadPackage(Path(u"scripts.article")), "StackResources/asset_P.pdf")))
          .Text();
  // Each search starts where the last match ended, so a word that is present but too early counts
  // as missing. After a miss the position stays put, and the following words are still checked.
  std::size_t at = 0;
  for (const std::string& word : words) {
    const std::size_t found = text.find(word, at);
    EXPECT_NE(found, std::string::npos) << word << " after " << text.substr(0, at) << " in\n"
                                        << text;
    if (found != std::string::npos) at = found + word.size();
  }
}

}  // namespace
