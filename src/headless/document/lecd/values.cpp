/*
 * Converts the parts of a document that hold no items from JSON into model values. The `Read`
 * functions own a whole value and, where it has fixed keys, reject unknown ones. The `Take`
 * functions remove just their own keys from an object shared with others, so their caller has to
 * reject what remains. An absent optional key leaves the default of the model type in place.
 */
#include "headless/document/lecd/values.h"

#include <charconv>
#include <climits>
#include <set>

namespace headless {
namespace {

constexpr NumberRange kCoordinates{-kLongestLength, kLongestLength};
constexpr NumberRange kMatrixFactors{-1e4, 1e4};
// The lower end keeps out zero and negative sizes.
constexpr NumberRange kFontSizes{0.1, 1e4};
constexpr NumberRange kLeadings{0, 1e4};
constexpr NumberRange kColumnCounts{1, 100};
constexpr NumberRange kDelays{0, 1e6};

constexpr std::pair<WideView, Frame::Shape> kShapeWords[] = {
    {u"rectangle", Frame::Shape::kRectangle}, {u"ellipse", Frame::Shape::kEllipse}};

constexpr std::pair<WideView, StrokeAlignment> kStrokeAlignmentWords[] = {
    {u"center", StrokeAlignment::kCenter},
    {u"inside", StrokeAlignment::kInside},
    {u"outside", StrokeAlignment::kOutside}};

constexpr std::pair<WideView, Text::Alignment> kTextAlignmentWords[] = {
    {u"left", Text::Alignment::kLeft},
    {u"center", Text::Alignment::kCenter},
    {u"right", Text::Alignment::kRight},
    {u"justify", Text::Alignment::kJustify}};

Color ReadColor(const JsonValue& value) {
  constexpr int kHexadecimal = 16;
  std::string text = ToUtf8(value.Text());
  // Six digits mean an opaque colour, so "#336699" is read as "#336699ff".
  if (text.size() == std::string_view("#rrggbb").size()) text += "ff";

  std::uint32_t rgba = 0;
  // Taken after the text may have grown, since appending can move its characters.
  const char* end = text.data() + text.size();
  // The length is checked first, so there are exactly eight characters to convert and the number
  // fits 32 bits. Conversion stops at the first character that is no hexadecimal digit, and then
  // it has not reached the end.
  if (text.size() != std::string_view("#rrggbbaa").size() || text.front() != '#' ||
      std::from_chars(text.data() + 1, end, rgba, kHexadecimal).ptr != end) {
    value.Fail(R"(expected a colour, "#rrggbb" or "#rrggbbaa")");
  }
  const auto byte = [&](int place) {
    // The cast keeps the low eight bits. For 0x336699ff place 3 gives 0x33 and place 0 gives 0xff,
    // hence the order red, green, blue, alpha below.
    return static_cast<std::uint8_t>(rgba >> (CHAR_BIT * place));
  };
  return {byte(3), byte(2), byte(1), byte(0)};
}

Stroke ReadStroke(const JsonValue& value) {
  JsonObject object(value);
  Stroke stroke;
  if (const auto color = object.Take("color")) stroke.color = ReadColor(*color);
  object.Take("weight", stroke.weight, kLengths);
  if (const auto align = object.Take("align"))
    stroke.alignment = align->Word(kStrokeAlignmentWords);
  object.RejectTheRest();
  return stroke;
}

std::vector<WideString> TakeTexts(JsonObject& object, std::string_view key) {
  std::vector<WideString> texts;
  for (const JsonValue& value : object.TakeList(key)) texts.push_back(value.Text());
  return texts;
}

}  // namespace

// The last two numbers are a width and a height, not a corner: [10, 20, 30, 40] reaches from 10 to
// 40 across and from 20 to 60 down. A position may be negative, a size may not.
TWRect ReadBounds(const JsonValue& value) {
  const std::vector<JsonValue> numbers = value.Tuple(4);
  const TWPoint corner{numbers[0].Number(kCoordinates), numbers[1].Number(kCoordinates)};
  const TWPoint size{numbers[2].Number(kLengths), numbers[3].Number(kLengths)};
  return TWRect::FromSize(corner.x, corner.y, size.x, size.y);
}

TWMatrix ReadTransform(const JsonValue& value) {
  const std::vector<JsonValue> numbers = value.Tuple(6);
  // The first four numbers are limited as factors, the last two as lengths of either sign.
  return {numbers[0].Number(kMatrixFactors), numbers[1].Number(kMatrixFactors),
          numbers[2].Number(kMatrixFactors), numbers[3].Number(kMatrixFactors),
          numbers[4].Number(kCoordinates),   numbers[5].Number(kCoordinates)};
}

LabelMap ReadLabels(const JsonValue& value) {
  LabelMap labels;
  for (const auto& [key, label] : value.Members()) {
    // An empty label is the same as none in the model. `PutLabels` keeps those of the source when
    // writing.
    if (WideString text = label.Text(); !text.empty()) labels[FromUtf8(key)] = std::move(text);
  }
  return labels;
}

Hyperlink ReadHyperlink(const JsonValue& value) {
  JsonObject object(value);
  Hyperlink link;
  object.Take("name", link.name);
  const auto url = object.Take("url");
  if (url) link.url = url->Text();
  if (const auto page = object.Take("page")) link.page = page->Integer(kIndexes);
  object.Take("document", link.document);
  object.RejectTheRest();

  // A link that names a document but no page leads to its first page. This comes before the check
  // below, so "url" together with a non-empty "document" is refused too.
  if (!link.document.empty() && !link.page) link.page = 0;
  // The presence of "url" counts here, not its text: even an empty one cannot stand beside a page.
  if (url && link.page) value.Fail(R"(a link has either "url" or "page", not both)");
  return link;
}

DocumentInfo ReadInfo(const JsonValue& value) {
  JsonObject object(value);
  DocumentInfo info;
  object.Take("title", info.title);
  info.authors = TakeTexts(object, "authors");
  object.Take("description", info.description);
  object.Take("instanceId", info.instanceId);
  info.history = TakeTexts(object, "history");
  object.RejectTheRest();
  return info;
}

std::vector<DocumentLayer> ReadLayers(const std::vector<JsonValue>& values) {
  std::vector<DocumentLayer> layers;
  std::set<WideString> names;
  for (const JsonValue& value : values) {
    JsonObject object(value);
    // The reference holds only until the next layer is added, which may move the vector's
    // elements.
    DocumentLayer& layer = layers.emplace_back();
    object.Take("name", layer.name);
    object.Take("visible", layer.visible);
    object.RejectTheRest();
    // Layers without a name are not compared, so there may be several.
    if (!layer.name.empty() && !names.insert(layer.name).second) {
      value.Fail("another layer is called " + Quoted(layer.name));
    }
  }
  // There is thus at least one layer, even when the source lists none. `UpdateLayers` has to allow
  // for this extra one.
  if (layers.empty()) layers.emplace_back();
  return layers;
}

Frame TakeFrame(JsonObject& item) {
  Frame frame;
  if (const auto shape = item.Take("shape")) frame.shape = shape->Word(kShapeWords);
  if (const auto fill = item.Take("fill")) frame.fill = ReadColor(*fill);
  if (const auto stroke = item.Take("stroke")) frame.stroke = ReadStroke(*stroke);
  return frame;
}

Media TakeMedia(JsonObject& item) {
  Media media;
  item.Take("file", media.file);
  item.Take("url", media.url);
  item.Take("poster", media.poster);
  item.Take("playOnLoad", media.playOnLoad);
  item.Take("delay", media.delay, kDelays);
  // Unlike in a link, an empty text counts as absent here. Having neither is accepted.
  if (!media.file.empty() && !media.url.empty()) {
    item.Value().Fail(R"(a movie or sound has either "file" or "url", not both)");
  }
  return media;
}

Html TakeHtml(JsonObject& item) {
  Html html;
  item.Take("code", html.code);
  item.Take("package", html.package);
  item.Take("start", html.start);
  // The same rule as for media: only two non-empty texts exclude each other.
  if (!html.code.empty() && !html.package.empty()) {
    item.Value().Fail(R"(an HTML item has either "code" or "package", not both)");
  }
  return html;
}

Text TakeTextFormat(JsonObject& item) {
  Text text;
  // `Integer` refuses 0 and fractions, so a column count that was read is from 1 to 100.
  if (const auto columns = item.Take("columns")) text.columns = columns->Integer(kColumnCounts);
  item.Take("gutter", text.gutter, kLengths);
  if (const auto align = item.Take("align")) text.alignment = align->Word(kTextAlignmentWords);
  if (const auto leading = item.Take("leading")) text.leading = leading->Number(kLeadings);
  return text;
}

// Each key replaces one field of `defaults`: an owner with just "bold" keeps the font, size,
// colour and italics passed in.
TextStyle TakeTextStyle(JsonObject& owner, TextStyle defaults) {
  TextStyle style = std::move(defaults);
  owner.Take("font", style.font);
  owner.Take("size", style.size, kFontSizes);
  if (const auto color = owner.Take("color")) style.color = ReadColor(*color);
  owner.Take("bold", style.bold);
  owner.Take("italic", style.italic);
  return style;
}

}  // namespace headless
