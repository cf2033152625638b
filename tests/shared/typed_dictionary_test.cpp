/*
 * Checks the dictionary objects and the two file forms, binary and XML, that store them. The first
 * tests work on objects in memory: typed setters, shared values and refused operations. The
 * fixture then supplies a tree with all the value types and helpers that read raw bytes or XML
 * text, and AreEqual compares what was written with what comes back. The remaining tests feed the
 * writers cycles, failing streams and dates without a text, and the readers damaged or unusual
 * input.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "headless/files/file_system.h"
#include "shared/dictionary_files.h"
#include "support/host_test.h"

namespace brod {
namespace {

using namespace std::string_literals;

TEST(TypedDictionary, ASetterChangesAValueOfItsTypeInPlaceAndReplacesAnyOther) {
  const ObjectPtr dictionary = NewDictionaryObject();
  SetDictInt(dictionary, u"n", 1);
  // This pointer shares the stored object, so it shows whether a setter changed that object or put
  // another in its place.
  const ObjectPtr held = dictionary->Get(u"n");
  SetDictInt(dictionary, u"n", -5);
  EXPECT_EQ(held->GetReal(), -5.0);
  // A real does not fit the integer object, so a new object takes the key and the held one stays
  // at -5. Typed getters do not convert either, which is why GetDictInt now finds nothing.
  SetDictReal(dictionary, u"n", 2);
  EXPECT_EQ(held->GetInteger(), -5);
  EXPECT_EQ(GetDictInt(dictionary, u"n"), std::nullopt);
  EXPECT_EQ(GetDictReal(dictionary, u"N"), std::nullopt);
}

TEST(TypedDictionary, ContainersRefuseEmptyPointersAndEachOthersOperations) {
  const ObjectPtr dictionary = NewDictionaryObject();
  const ObjectPtr array = NewArrayObject(1);
  EXPECT_FALSE(dictionary->Set(u"a", nullptr));
  EXPECT_FALSE(dictionary->GetCount());
  EXPECT_FALSE(array->Append(nullptr));
  // The array has one slot, at index 0, so index 1 is already out of range.
  EXPECT_FALSE(array->SetAt(1, dictionary));
  EXPECT_FALSE(array->Clear());
  EXPECT_FALSE(SetDictBool(array, u"a", true));

  // A rectangle without width (left and right are both 5) is not stored at all, so its key does
  // not appear below.
  SetDictRect(dictionary, u"empty", {5, 5, 5, 9});
  SetDictRect(dictionary, u"Bounds", {1, 2, 3, 4});
  EXPECT_THAT(dictionary->GetKeys(), testing::ElementsAre(u"Bounds"));
  EXPECT_EQ(GetDictRect(dictionary, u"Bounds"), (TWRect{1, 2, 3, 4}));
  // A rectangle is kept as an array of numbers; with three of them left it no longer reads as one.
  dictionary->Get(u"Bounds")->SetCount(3);
  EXPECT_EQ(GetDictRect(dictionary, u"Bounds"), std::nullopt);
}

// Compares two trees by type, keys, children and scalar values. A null pointer equals nothing, not
// even another null, so a failed read cannot pass as a match. A NaN would make a tree unequal to
// itself, so keep it out of the trees compared here. The recursion needs trees that do not contain
// themselves.
bool AreEqual(const ObjectPtr& a, const ObjectPtr& b) {
  if (!a || !b || a->GetType() != b->GetType() || a->GetKeys() != b->GetKeys()) return false;
  for (const WideString& key : a->GetKeys()) {
    if (!AreEqual(a->Get(key), b->Get(key))) return false;
  }
  // Every getter is asked whatever the type is. Both sides have the same type by now, so the
  // getters that do not apply answer alike and the one that does decides.
  return std::ranges::equal(GetArrayElements(a), GetArrayElements(b), AreEqual) &&
         a->GetBoolean() == b->GetBoolean() && a->GetLongInteger() == b->GetLongInteger() &&
         a->GetReal() == b->GetReal() && a->GetString() == b->GetString() &&
         a->GetFile() == b->GetFile() && a->GetDate() == b->GetDate();
}

class DictionaryFiles : public test::HostTest {
 protected:
  // Builds a new tree on each call, so a comparison never looks at the objects that were written.
  // The values are ones that a careless round trip would change.
  static ObjectPtr AllNineTypes() {
    ObjectPtr top = NewDictionaryObject();
    SetDictBool(top, u"", true);
    SetDictInt(top, u"int", -7);
    // This is -(2^53 + 1), which a double cannot hold: a detour through one would end in ...992.
    top->Set(u"long", top->NewLongInteger(-9'007'199'254'740'993));
    // The sum is 0.30000000000000004 and needs 17 significant digits to come back exactly.
    SetDictReal(top, u"real", 0.1 + 0.2);
    // The key needs escaping in an XML attribute. In the value, an XML parser would turn a bare
    // \r\n into \n, and the wave lies outside the 16-bit range, so it takes two code units.
    SetDictString(top, u"Größe <\"潮\">", u" Ebbe & Flut \U0001F30A\r\n");
    SetDictString(top, u"blank", u" ");
    SetDictFile(top, u"file", LXFile(u"/bilder/küste.jpg"));
    SetDictDate(top, u"date", LXTime::FromCalendar({2014, 3, 7, 9, 5, 2}));
    top->Set(u"array", NewPointArray({1, 2}));
    top->Get(u"array")->Append(NewDictionaryObject());
    top->Get(u"array")->GetAt(2)->Set(u"empty", NewArrayObject());
    return top;
  }

  static ObjectPtr ReadBinary(std::string bytes) {
    MemoryStream stream(std::move(bytes));
    return ReadDictionaryBinary(stream);
  }

  static ObjectPtr ReadXml(const std::string& values, const std::string& minorVersion = "0") {
    MemoryStream stream("<broddict majorVersion='1' minorVersion='" + minorVersion + "'>" + values +
                        "</broddict>");
    return ReadDictionaryXml(stream);
  }
};

TEST_F(DictionaryFiles, EveryTypeComesBackEqualThroughBothForms) {
  MemoryStream binary;
  MemoryStream xml;
  ASSERT_TRUE(WriteDictionaryBinary(AllNineTypes(), binary));
  ASSERT_TRUE(WriteDictionaryXml(AllNineTypes(), xml));

  MemoryStream binaryAgain(binary.Bytes());
  // The same stream is sniffed and then read, so sniffing must not use up bytes that the reader
  // needs.
  EXPECT_EQ(SniffDictionaryFormat(binaryAgain), DictionaryFormat::kBinary);
  EXPECT_TRUE(AreEqual(ReadDictionaryBinary(binaryAgain), AllNineTypes()));
  MemoryStream xmlAgain(xml.Bytes());
  EXPECT_EQ(SniffDictionaryFormat(xmlAgain), DictionaryFormat::kXml);
  EXPECT_TRUE(AreEqual(ReadDictionaryXml(xmlAgain), AllNineTypes()));

  Write(u"all.xml", xml.Bytes());
  // An independent parser confirms that the text is well formed, which a writer and reader sharing
  // one mistake could not show. It needs xmllint on the machine.
  EXPECT_EQ(Shell("xmllint --noout all.xml").status, 0);
  EXPECT_THAT(xml.Bytes(), testing::HasSubstr(R"(<value type="array" name="array" length="3">)"));
}

TEST_F(DictionaryFiles, AFailingStreamAndATreeThatContainsItselfFailTheWrite) {
  const ObjectPtr cycle = NewDictionaryObject();
  // Two keys lead back to the top, so a writer that merely limited its depth and carried on after
  // a failure would double its work at each level.
  cycle->Set(u"a", cycle);
  cycle->Set(u"b", cycle);
  for (const auto write : {WriteDictionaryBinary, WriteDictionaryXml}) {
    MemoryStream stream;
    EXPECT_FALSE(write(cycle, stream));
    host::Service<headless::FileSystem>().FailWrite(1);
    EXPECT_FALSE(write(AllNineTypes(), *host::Files().OpenWrite(Path(u"out"))));
  }
  // Takes the dictionary out of itself, so that it does not keep itself alive after the test.
  cycle->Clear();
}

TEST_F(DictionaryFiles, RealsWithoutDigitsComeBackAndDatesWithoutTextAreRefused) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const ObjectPtr reals = NewDictionaryObject();
  SetDictReal(reals, u"nan", std::numeric_limits<double>::quiet_NaN());
  SetDictReal(reals, u"inf", kInfinity);
  SetDictReal(reals, u"-inf", -kInfinity);
  MemoryStream xml;
  ASSERT_TRUE(WriteDictionaryXml(reals, xml));
  MemoryStream xmlAgain(xml.Bytes());
  const ObjectPtr read = ReadDictionaryXml(xmlAgain);
  ASSERT_TRUE(read) << xml.Bytes();
  // NaN differs from itself, so an equality check could not succeed; the fallback of 0 makes a
  // missing value fail.
  EXPECT_TRUE(std::isnan(GetDictReal(read, u"nan").value_or(0)));
  EXPECT_EQ(GetDictReal(read, u"inf"), kInfinity);
  EXPECT_EQ(GetDictReal(read, u"-inf"), -kInfinity);
  // As files written before have them.
  EXPECT_EQ(GetDictReal(ReadXml("<value type='real' name='r'>-inf</value>"), u"r"), -kInfinity);

  // An unset time and the last second of the year 1600 both have no text, and the whole write
  // fails instead of leaving the date out.
  for (const LXTime time : {LXTime(), LXTime::FromCalendar({1600, 12, 31, 23, 59, 59})}) {
    const ObjectPtr dated = NewDictionaryObject();
    SetDictDate(dated, u"when", time);
    MemoryStream stream;
    EXPECT_FALSE(WriteDictionaryXml(dated, stream)) << stream.Bytes();
  }
}

TEST_F(DictionaryFiles, DamagedBinaryDataFailsTheRead) {
  MemoryStream whole;
  ASSERT_TRUE(WriteDictionaryBinary(AllNineTypes(), whole));
  // Cuts the data at each length from zero up to one byte short, so no prefix may pass for a
  // complete dictionary.
  for (std::size_t size = 0; size < whole.Bytes().size(); ++size) {
    EXPECT_FALSE(ReadBinary(whole.Bytes().substr(0, size))) << size;
  }

  const std::string header = "BRDict\1\0"s;
  std::string deep = header;
  // A hundred thousand nested levels would exhaust the stack of a reader that recursed without a
  // limit.
  for (int level = 0; level < 100'000; ++level) deep += "\x08\1\0\0\0"s;
  EXPECT_FALSE(ReadBinary(deep + "\0\0\0"s));
  // The four bytes are little-endian 2147483647 with no data behind them, so the read has to fail
  // on the missing elements and not reserve room for them first.
  EXPECT_FALSE(ReadBinary(header + "\x08\xFF\xFF\xFF\x7F"));
  EXPECT_FALSE(ReadBinary(header + "\x05\xFF\xFF\xFF\xFF"));
  EXPECT_FALSE(ReadBinary(header + "\x09"));
  EXPECT_TRUE(ReadBinary(header + "\x07\xFF\xFF\xFF\xFF")) << "a negative count is an empty one";
}

TEST_F(DictionaryFiles, TheXmlReaderIsLenientOnlyWhereNothingIsLost) {
  // Case does not matter in TRUE, but the leading space makes " true" false. The declared length
  // of 5 gives way to the one element present, and the text of nested elements is joined, so 1 and
  // 2 read as 12.
  const ObjectPtr read = ReadXml(
      "<value type='bool' name='on'>TRUE</value><value type='bool' name='off'> true</value>"
      "<value type='array' name='a' length='5'><value type='int'>1<b>2</b></value></value>");
  EXPECT_EQ(GetDictBool(read, u"on"), true);
  EXPECT_EQ(GetDictBool(read, u"off"), false);
  EXPECT_EQ(GetDictValue(read, u"a")->GetCount(), 1);
  EXPECT_EQ(GetArrayReal(GetDictValue(read, u"a"), 0), 12);

  // A minor version of 1 is refused even though the dictionary is empty.
  EXPECT_FALSE(ReadXml("", "1"));
  // The huge length must not lead to two billion slots. XML 1.0 forbids a reference to character
  // zero, and accepting it could cut "a&#0;b" down to "a".
  for (const char* refused :
       {"<value type='int'>abc</value>", "<value type='blob'/>", "<value/>", "<value type='date'/>",
        "<value type='string'><value type='dict'/></value>",
        "<value type='array' length='2000000000'/>",
        "<value type='string' name='cut'>a&#0;b</value>",
        "<value type='string' name='&#x000;'/>"}) {
    EXPECT_FALSE(ReadXml(refused)) << refused;
  }
}

}  // namespace
}  // namespace brod
