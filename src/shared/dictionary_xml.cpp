// The XML form: a "broddict" element with a "value" element for each entry.

#include <cmath>
#include <limits>

#include "host/iso_time.h"
#include "shared/dictionary_files.h"
#include "shared/word_table.h"
#include "shared/xml_element_scope.h"
#include "shared/xml_reading.h"

namespace brod {
namespace {

constexpr WideView kRootElement = u"broddict";
constexpr WideView kValueElement = u"value";
// The reader takes exactly these two numbers, so raising either makes it refuse the files written
// before.
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;

// Read in both directions: the writer finds the word for a type, the reader the type for a word. A
// word that is not here fails the whole document.
constexpr Word<ObjectType> kTypeWords[] = {
    {u"bool", ObjectType::kBoolean},     {u"int", ObjectType::kInteger},
    {u"long", ObjectType::kLongInteger}, {u"real", ObjectType::kReal},
    {u"string", ObjectType::kString},    {u"file", ObjectType::kFile},
    {u"date", ObjectType::kDate},        {u"dict", ObjectType::kDictionary},
    {u"array", ObjectType::kArray},
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr WideView kNotANumberText = u"NaN";
constexpr WideView kInfinityText = u"INF";
constexpr WideView kNegativeInfinityText = u"-INF";

/// Numbers without digits. Any letter case reads, as earlier files have them in lower case.
constexpr std::pair<WideView, double> kRealWords[] = {
    {kNotANumberText, kNotANumber},      {u"-NaN", -kNotANumber},
    {kInfinityText, kInfinity},          {u"+INF", kInfinity},
    {kNegativeInfinityText, -kInfinity},
};

WideString RealValueText(double number) {
  if (std::isnan(number)) return WideString(kNotANumberText);
  if (std::isinf(number)) return WideString(number > 0 ? kInfinityText : kNegativeInfinityText);
  return RealText(number);
}

// The words are compared without surrounding white space, so " inf " gives infinity. Text that is
// none of them goes to `ParseLeadingReal` unstripped.
std::optional<double> ParseRealValue(WideView text) {
  const WideString word = StripWhiteSpace(text);
  for (const auto& [name, number] : kRealWords) {
    if (EqualsIgnoringCase(word, name)) return number;
  }
  return ParseLeadingReal(text);
}

/// Nothing for a date without ISO text, which no reader would take back.
std::optional<WideString> LeafText(const Object& leaf) {
  if (const auto value = leaf.GetBoolean()) return *value ? u"true" : u"false";
  if (const auto value = leaf.GetInteger()) return IntegerText(*value);
  if (const auto value = leaf.GetLongInteger()) return IntegerText(*value);
  if (const auto value = leaf.GetReal()) return RealValueText(*value);
  if (const auto value = leaf.GetFile()) return value->Path();
  if (const auto value = leaf.GetDate()) return FormatIsoTime(*value);
  return leaf.GetString().value_or(u"");
}

bool WriteXmlValue(IXMLOutStream& writer, const ObjectPtr& value, WideView name, int depth);

bool WriteEntries(IXMLOutStream& writer, const Object& dictionary, int depth) {
  for (const WideString& key : dictionary.GetKeys()) {
    // The root has depth 0 and its entries depth 1, so the deepest value written has depth 256.
    if (!WriteXmlValue(writer, dictionary.Get(key), key, depth + 1)) return false;
  }
  return true;
}

bool WriteXmlValue(IXMLOutStream& writer, const ObjectPtr& value, WideView name, int depth) {
  if (!value) return true;
  if (depth > kMaxDictionaryDepth) return false;

  const ObjectType type = value->GetType();
  const bool isLeaf = type != ObjectType::kDictionary && type != ObjectType::kArray;
  // A container gets empty text rather than none, so the check below stops only for a leaf. It
  // comes before the element is opened, so a date without text starts no element.
  const std::optional<WideString> text = isLeaf ? LeafText(*value) : WideString();
  if (!text) return false;
  const std::vector<ObjectPtr> elements = GetArrayElements(value);
  XMLAttributes attributes{{u"type", FindWord(kTypeWords, type)}};
  if (!name.empty()) attributes.emplace_back(u"name", name);
  // Counts the listed elements before the loop below drops the empty ones: three with one empty
  // give a length of 3 and two child elements.
  if (!elements.empty()) attributes.emplace_back(u"length", IntegerText(std::ssize(elements)));
  const XmlElementScope element(writer, kValueElement, attributes);

  if (type == ObjectType::kDictionary) return WriteEntries(writer, *value, depth);
  if (isLeaf) writer.WriteText(*text);
  for (const ObjectPtr& child : elements) {
    if (!WriteXmlValue(writer, child, {}, depth + 1)) return false;
  }
  return true;
}

// Makes the value at its start tag, when the type is known but the text is still to come. A type
// added to `kTypeWords` needs a case here too.
ObjectPtr NewEmptyValue(const Object& factory, ObjectType type) {
  switch (type) {
    case ObjectType::kBoolean:
      return factory.NewBoolean(false);
    case ObjectType::kInteger:
      return factory.NewInteger(0);
    case ObjectType::kLongInteger:
      return factory.NewLongInteger(0);
    case ObjectType::kReal:
      return factory.NewReal(0);
    case ObjectType::kString:
      return factory.NewString({});
    case ObjectType::kFile:
      return factory.NewFile({});
    case ObjectType::kDate:
      return factory.NewDate({});
    case ObjectType::kDictionary:
      return factory.NewDictionary();
    case ObjectType::kArray:
      return factory.NewArray(0);
  }
  return nullptr;
}

template <class Value>
bool SetParsed(Object& leaf, bool (Object::*set)(Value), std::optional<Value> value) {
  return value && (leaf.*set)(*value);
}

bool SetContent(Object& value, WideView text) {
  switch (value.GetType()) {
    case ObjectType::kBoolean:
      // Text other than "true", in whatever letter case, reads as false: "1" does too.
      return value.SetBoolean(EqualsIgnoringCase(text, u"true"));
    case ObjectType::kInteger:
      return SetParsed(value, &Object::SetInteger, ParseLeadingInteger(text));
    case ObjectType::kLongInteger:
      return SetParsed(value, &Object::SetLongInteger, ParseLongInteger(text));
    case ObjectType::kReal:
      return SetParsed(value, &Object::SetReal, ParseRealValue(text));
    case ObjectType::kString:
      return value.SetString(text);
    case ObjectType::kFile:
      return value.SetFile(LXFile(text));
    case ObjectType::kDate:
      return SetParsed(value, &Object::SetDate, ParseIsoTime(text));
    // Text between the children of a container, such as indentation, is ignored.
    default:
      return true;
  }
}

// Builds the tree while the parser runs. `open_` is the path from the root to the current value: a
// start tag attaches an empty value to its parent and pushes it, the end tag fills it from the
// collected text and pops it. After a failure the remaining elements are passed over.
class BrodDictXMLHandler final : public SAXContentHandlerBase {
 public:
  /// No array of a document is longer than the document has bytes.
  explicit BrodDictXMLHandler(std::uint64_t documentSize) : maxLength_(documentSize) {}

  ObjectPtr Result() const { return state_ == State::kReading ? open_.front() : nullptr; }

  void StartDocument() override {
    state_ = State::kExpectingRoot;
    open_ = {NewDictionaryObject()};
  }

  // An element with another name inside the root is passed over, but the "value" elements in it
  // are still added, to the value that is open around it.
  void StartElement(WideView name, const XMLAttributes& attributes) override {
    if (state_ == State::kExpectingRoot) {
      state_ = IsKnownRoot(name, attributes) ? State::kReading : State::kFailed;
    } else if (state_ == State::kReading && name == kValueElement) {
      if (!AddValue(attributes)) state_ = State::kFailed;
      text_.clear();
    }
  }

  void Characters(WideView text) override { text_ += text; }

  // The root's end tag has another name, so the root stays in `open_` for `Result`.
  void EndElement(WideView name) override {
    if (state_ != State::kReading || name != kValueElement) return;
    if (!SetContent(*open_.back(), text_)) state_ = State::kFailed;
    open_.pop_back();
  }

 private:
  enum class State { kExpectingRoot, kReading, kFailed };

  static WideString Attribute(const XMLAttributes& attributes, WideView name) {
    return GetAttributeValue(attributes, name).value_or(u"");
  }

  static bool IsKnownRoot(WideView name, const XMLAttributes& attributes) {
    return name == kRootElement &&
           ParseLeadingInteger(Attribute(attributes, u"majorVersion")) == kMajorVersion &&
           ParseLeadingInteger(Attribute(attributes, u"minorVersion")) == kMinorVersion;
  }

  bool AddValue(const XMLAttributes& attributes) {
    const auto type = FindValue(kTypeWords, Attribute(attributes, u"type"));
    // The root counts in `open_`, so its size is the depth of the new value: a value at depth 256
    // is taken and one at 257 refused, as in the writer.
    if (!type || std::ssize(open_) > kMaxDictionaryDepth) return false;
    // Compared as a real, so a length too large for an integer is still refused. One that does not
    // parse counts as 0. The length sets no size: elements are appended as they come.
    const double length = ParseReal(Attribute(attributes, u"length")).value_or(0);
    if (type == ObjectType::kArray && length > static_cast<double>(maxLength_)) return false;

    // Refers to the object, not to the slot in `open_`, so it stays valid when the next line grows
    // the vector.
    Object& parent = *open_.back();
    open_.push_back(NewEmptyValue(parent, *type));
    return parent.Set(Attribute(attributes, u"name"), open_.back()) || parent.Append(open_.back());
  }

  std::uint64_t maxLength_;
  // Failed until `StartDocument`, so without a document there is no result, and `open_` is not
  // touched while it is empty.
  State state_ = State::kFailed;
  WideString text_;
  /// The root dictionary, then each value whose element is open.
  std::vector<ObjectPtr> open_;
};

}  // namespace

bool WriteDictionaryXml(const ObjectPtr& dictionary, ITWStream& stream) {
  if (!dictionary) return false;
  const auto writer = host::Xml().CreateWriter(stream);
  writer->StartElement(kRootElement, {{u"majorVersion", IntegerText(kMajorVersion)},
                                      {u"minorVersion", IntegerText(kMinorVersion)}});
  return WriteEntries(*writer, *dictionary, 0) && writer->Close();
}

ObjectPtr ReadDictionaryXml(ITWStream& stream) {
  BrodDictXMLHandler handler(stream.Size().value_or(std::numeric_limits<std::int32_t>::max()));
  // Well-formed XML is not enough: a wrong root or a bad value does not stop the parser, and shows
  // only in the handler's state.
  return host::Xml().Parse(stream, handler) ? handler.Result() : nullptr;
}

}  // namespace brod
