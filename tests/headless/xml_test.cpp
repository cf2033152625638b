/*
 * Drives the host's XML writer and reader through memory streams. The first test hands what the
 * writer made both to xmllint and to the reader, so the values must survive the whole round trip.
 * The others compare exact indentation and feed the reader handmade bytes, where a refusal is an
 * empty optional.
 */
#include "host/xml.h"

#include "support/host_test.h"

namespace {

class Xml : public test::HostTest {
 protected:
  static std::optional<XMLNode> Parse(std::string bytes) {
    MemoryStream stream(std::move(bytes));
    return host::Xml().ParseDocument(stream);
  }
};

TEST_F(Xml, TheWriterIsWellFormedWhateverItIsGiven) {
  // A parser turns a literal tab or line break in an attribute into a space, so these come back
  // only if they are written as references.
  const WideString markup = u"<a b=\"&\">]]> é\U0001F30A\t\r\n";
  // XML 1.0 has no form for these code units, not even a reference, and a comment may neither hold
  // two hyphens in a row nor end in one.
  const WideString impossible{u'\0', u'\x1B', 0xD800, u'-', u'-', u'-', 0xFFFF, u'-'};
  MemoryStream stream;
  const auto writer = host::Xml().CreateWriter(stream);
  writer->StartElement(u"1 root", {{u"a", markup}, {u"a", u"again"}, {u"", impossible}});
  writer->WriteComment(impossible);
  writer->WriteTextElement(u"kept", markup);
  writer->WriteTextElement(u"replaced", impossible);
  ASSERT_TRUE(writer->Close());

  Write(u"out.xml", stream.Bytes());
  EXPECT_EQ(Shell("xmllint --noout out.xml").err, "");
  const auto root = Parse(stream.Bytes());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->attributes.at(0).value, markup);
  // Child 0 is the indentation: the reader keeps no comment node, so the element "kept" comes
  // second.
  EXPECT_EQ(root->children.at(1).children.at(0).value, markup);
}

TEST_F(Xml, IndentationNeverEntersText) {
  MemoryStream stream;
  const auto writer = host::Xml().CreateWriter(stream);
  writer->StartElement(u"a");
  writer->WriteEmptyElement(u"b");
  writer->StartElement(u"p");
  writer->WriteText(u"one");
  writer->StartElement(u"i");
  writer->WriteEmptyElement(u"br");
  ASSERT_TRUE(writer->Close());
  // Close ends the open i, p and a. Once p holds text, white space inside it would count as text,
  // so br stays on the line too.
  EXPECT_TRUE(stream.Bytes().ends_with("?>\n<a>\n  <b/>\n  <p>one<i><br/></i></p>\n</a>\n"))
      << stream.Bytes();
}

TEST_F(Xml, TheReaderResolvesNoEntityAndRefusesWhatIsBroken) {
  const std::string secret = Write(u"secret", "password").Native();
  const auto root = Parse("<!DOCTYPE a [<!ENTITY e SYSTEM '" + secret + "'>]><a>&e;</a>");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->children.at(0).value, u"&e;");

  std::string deep;
  for (int level = 0; level < 100'000; ++level) deep += "<a>";
  for (int level = 0; level < 100'000; ++level) deep += "</a>";
  // The tags are balanced, so the depth alone is refused.
  EXPECT_FALSE(Parse(deep));
  for (const char* broken :
       {"", "text", "<a>", "<a></b>", "<a/><b/>", "<a>cut&#0;short</a>", "<a b='&#x00;'/>"}) {
    EXPECT_FALSE(Parse(broken)) << broken;
  }
  // Only a text or a value holds a reference.
  const auto commented = Parse("<a><!-- &#0; -->&#10;<![CDATA[&#0;]]></a>");
  ASSERT_TRUE(commented);
  EXPECT_EQ(commented->children.at(0).value, u"\n&#0;");
}

}  // namespace
