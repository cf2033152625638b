/*
 * Checks the value types that the rest builds on: text, numbers, matrices, URIs and files. Most
 * cases are a round trip or a list of inputs that must be refused, where a refusal is an empty
 * optional or false. The tests on HostValues also need the fixture, for its folder of real files
 * and for the translations.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include "host/translation.h"
#include "host/uri.h"
#include "support/host_test.h"

namespace {

TEST(Text, MalformedInputBecomesTheReplacementCharacter) {
  EXPECT_EQ(ToUtf8(u"é\U0001F30A"), "é\xF0\x9F\x8C\x8A");
  // A surrogate without its partner becomes U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(ToUtf8(WideString{u'a', 0xD800}), "a\xEF\xBF\xBD");
  EXPECT_EQ(FromUtf8("a\xFF"), u"a\uFFFD");
}

TEST(Numbers, AreReadStrictlyOrByTheirStart) {
  EXPECT_EQ(ParseInteger(u" +12 "), 12);
  EXPECT_EQ(ParseLeadingInteger(u"12px"), 12);
  // The last one is one more than a 32-bit signed integer holds.
  for (const WideView refused : {u"", u"12px", u"1.5", u"+-1", u"2147483648"}) {
    EXPECT_EQ(ParseInteger(refused), std::nullopt) << ToUtf8(refused);
  }
  EXPECT_EQ(ParseLeadingReal(u"-1.5e2s"), -150);
  // 1e999 is beyond the range of a double and is refused rather than read as infinity.
  for (const WideView refused : {u"1,5", u"nan", u"inf", u"1e999"}) {
    EXPECT_EQ(ParseReal(refused), std::nullopt) << ToUtf8(refused);
  }
}

TEST(Numbers, RealsAreWrittenPlainlyAndReadBackExactly) {
  EXPECT_EQ(RealText(100000), u"100000");
  EXPECT_EQ(RealText(-0.0), u"0");
  EXPECT_EQ(RealText(0.0001), u"0.0001");
  for (const double number : {1.0 / 3, -1.0000000000000002e-6, 1e300, 5e-300}) {
    EXPECT_EQ(ParseReal(RealText(number)), number);
  }
}

TEST(Geometry, MatricesApplyFromLeftToRightAndInvert) {
  const TWMatrix quarterTurn{0, 1, -1, 0, 0, 0};
  const TWMatrix matrix = TWMatrix::Translation(10, 0) * quarterTurn * TWMatrix::Scaling(2, 4);
  // The translation gives x 10 to 13 and y 0 to 1, the turn maps (x, y) to (-y, x), so x is -1 to
  // 0 and y 10 to 13, and the scaling makes that -2 to 0 and 40 to 52.
  EXPECT_EQ(matrix.Transform(TWRect{0, 0, 3, 1}), (TWRect{-2, 40, 0, 52}));
  EXPECT_EQ(matrix * *matrix.Inverse(), TWMatrix{});
  // A scale of zero flattens the plane, so there is no way back.
  EXPECT_FALSE(TWMatrix::Scaling(1, 0).Inverse());
}

TEST(Uri, TakesSpacesAndNonAsciiTextAndDecodesItsComponents) {
  // A percent sign without two hex digits after it stands for itself, as in 100%.
  const auto uri = URI::Parse(u"navto://Spring Issue/Côte%20d'Azur?a[]=100%#p 2");
  ASSERT_TRUE(uri);
  EXPECT_EQ(uri->scheme, u"navto");
  EXPECT_EQ(uri->authority, u"Spring Issue");
  EXPECT_EQ(uri->path, u"/Côte d'Azur");
  EXPECT_EQ(uri->query, u"a[]=100%");
  EXPECT_EQ(uri->fragment, u"p 2");
}

TEST(Uri, IsWholeOnlyWithAScheme) {
  for (const WideView whole : {u"mailto:a@b.org", u"http://[::1]:80/", u"tel:+1 555"}) {
    EXPECT_TRUE(URI::VerifyURI(whole)) << ToUtf8(whole);
  }
  for (const WideView other : {u"", u"web/index.html", u"//host/a", u"http://a\n", u"1:2"}) {
    EXPECT_FALSE(URI::VerifyURI(other)) << ToUtf8(other);
  }
  // Parse also takes a relative reference, which VerifyURI refuses for want of a scheme.
  EXPECT_TRUE(URI::Parse(u"web/index.html"));
}

TEST(Uri, NamesOnlyLocalFiles) {
  const LXFile file(u"/media/50% #1/é?.mp4");
  EXPECT_EQ(URIToFile(FileToURI(file)), file);
  EXPECT_EQ(URIToFile(u"file://server/a"), std::nullopt);
  EXPECT_EQ(URIToFile(u"https://example.org/a"), std::nullopt);
}

using HostValues = test::HostTest;

TEST_F(HostValues, AParameterIsNeverTakenForAPlaceholder) {
  // The text put in for ^1 is itself ^2; replacing one number after the other would turn it into
  // "one". A number without a parameter stays as it is.
  EXPECT_EQ(host::Translate(u"^2 of ^1, ^3^", {u"^2", u"one"}), u"one of ^2, ^3^");
  EXPECT_EQ(host::Translate(u"kExportingPage", {u"4"}), u"Exporting page 4");
}

TEST_F(HostValues, OnlyAnAbsolutePathExists) {
  const LXFile file = Write(u"a.txt", "a");
  EXPECT_TRUE(file.Exists());
  EXPECT_FALSE(LXFile(u".").Exists());
  // A system call stops reading at the NUL and would find a.txt.
  EXPECT_FALSE(LXFile(file.Path() + u'\0' + u".png").Exists());
}

TEST_F(HostValues, ALinkOutOfAFolderIsNotWithinIt) {
  Write(u"site/index.html", "");
  Write(u"site2/index.html", "");
  // The target of a link is relative to the folder that holds the link, here site.
  ASSERT_EQ(symlink("../site2", Path(u"site/out").Native().c_str()), 0);
  EXPECT_TRUE(Path(u"site/new/../a").IsWithin(Path(u"site")));
  // The two paths share their first letters but not the folder, so comparing plain prefixes would
  // be wrong.
  EXPECT_FALSE(Path(u"site2/index.html").IsWithin(Path(u"site")));
  EXPECT_FALSE(Path(u"site/out/index.html").IsWithin(Path(u"site")));
}

}  // namespace
