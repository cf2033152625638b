#include "headless/document/lecd/items.h"

#include <unicode/brkiter.h>

#include <algorithm>
#include <memory>

#include "headless/document/lecd/actions.h"
#include "headless/document/lecd/tree.h"
#include "headless/document/lecd/values.h"
#include "host/labels.h"

namespace headless {
namespace {

/// Everything that walks the tree recurses, so this bounds the stack.
constexpr int kDeepestNesting = 64;
constexpr NumberRange kOpacities{0, 1};
/// Text breaks into lines only where it may; the layout goes over what is left of a longer stretch
/// for each line that it breaks, and so takes minutes for a few hundred thousand characters.
constexpr std::int32_t kLongestUnbrokenText = 10'000;  // As the message says.
/// The layout goes over all of a frame's text before it breaks each paragraph into lines, so its
/// time grows with the text's length times its paragraphs: 21,000 paragraphs of a hundred
/// characters took more than a minute that could not be cancelled. At these, it takes a second or
/// two.
constexpr std::size_t kLongestText = 500'000;   // As the message says.
constexpr std::size_t kMostParagraphs = 2'000;  // As the message says.
/// Each anchored item asks for the layout of its frame, which is found by all that it depends on,
/// its anchored items among them, so the items of one frame take time that grows with their square:
/// 20,000 took minutes that could not be cancelled.
constexpr std::size_t kMostAnchoredItems = 1'000;  // As the message says.

/// As the layout counts them: a line feed, a carriage return, both together, or a paragraph
/// separator ends one.
std::size_t CountParagraphs(WideView text) {
  std::size_t count = 1;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char16_t c = text[at];
    const bool endsOne = c == u'\n' || c == u'\u2029' ||
                         (c == u'\r' && (at + 1 == text.size() || text[at + 1] != u'\n'));
    if (endsOne) ++count;
  }
  return count;
}

/// The longest stretch of `text` in which no line may break, in UTF-16 code units.
std::int32_t LongestUnbroken(const WideString& text) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !breaks) return 0;
  const icu::UnicodeString characters(false, text.data(), static_cast<std::int32_t>(text.size()));
  breaks->setText(characters);
  std::int32_t longest = 0;
  for (std::int32_t start = breaks->first(), end = breaks->next(); end != icu::BreakIterator::DONE;
       start = end, end = breaks->next()) {
    longest = std::max(longest, end - start);
  }
  return longest;
}

constexpr std::pair<WideView, ItemKind> kTypeWords[] = {{u"frame", ItemKind::kFrame},
                                                        {u"group", ItemKind::kGroup},
                                                        {u"image", ItemKind::kImage},
                                                        {u"text", ItemKind::kText},
                                                        {u"movie", ItemKind::kMovie},
                                                        {u"sound", ItemKind::kSound},
                                                        {u"html", ItemKind::kHtml},
                                                        {u"button", ItemKind::kButton},
                                                        {u"multiState", ItemKind::kMultiState}};

template <class T>
NumberRange IndexesOf(const std::vector<T>& list) {
  return {0, static_cast<double>(list.size()) - 1};
}

/// Unlike in `Union`, a line counts too: a rule is a frame without height.
TWRect UnionOfChildren(const Node& group) {
  std::optional<TWRect> all;
  for (const Node* child : group.children) {
    const TWRect box = child->properties->transform.Transform(child->properties->bounds);
    if (box.Width() == 0 && box.Height() == 0) continue;
    const TWRect before = all.value_or(box);
    all = TWRect{std::min(before.left, box.left), std::min(before.top, box.top),
                 std::max(before.right, box.right), std::max(before.bottom, box.bottom)};
  }
  return all.value_or(TWRect());
}

class ItemReader {
 public:
  explicit ItemReader(Model& model) : model_(model) {}

  void ReadItems(Node& parent, const std::vector<JsonValue>& values) {
    for (const JsonValue& value : values) ReadItem(parent, value);
  }

 private:
  void ReadItem(Node& parent, const JsonValue& value) {
    if (++depth_ > kDeepestNesting) value.Fail("the items are nested too deeply");
    JsonObject object(value);
    Node& item = AddNode(model_, object.Require("type").Word(kTypeWords), &parent, value);
    Properties& properties = *item.properties;

    const auto bounds = object.Take("bounds");
    if (bounds) properties.bounds = ReadBounds(*bounds);
    TakeId(model_, item, object);
    TakeCommonKeys(properties, object);
    properties.content = TakeContent(item, object);
    object.RejectTheRest();

    if (item.kind == ItemKind::kGroup && !bounds) properties.bounds = UnionOfChildren(item);
    --depth_;
  }

  void TakeCommonKeys(Properties& properties, JsonObject& object) const {
    object.Take("name", properties.name);
    object.Take("alt", properties.alt);
    object.Take("opacity", properties.opacity, kOpacities);
    if (const auto layer = object.Take("layer")) properties.layer = ReadLayer(*layer);
    if (const auto matrix = object.Take("transform")) properties.transform = ReadTransform(*matrix);
    if (const auto link = object.Take("link")) properties.link = ReadHyperlink(*link);
    if (const auto labels = object.Take("labels")) properties.labels = ReadLabels(*labels);

    WideString label;
    object.Take("label", label);
    if (!label.empty()) properties.labels[WideString(kDefaultLabelKey)] = label;
  }

  int ReadLayer(const JsonValue& value) const {
    const std::vector<DocumentLayer>& layers = model_.layers;
    if (!value.IsText()) return value.Integer(IndexesOf(layers));
    const auto found = std::ranges::find(layers, value.Text(), &DocumentLayer::name);
    if (found == layers.end()) value.Fail("no layer is called " + Quoted(value.Text()));
    return static_cast<int>(found - layers.begin());
  }

  Content TakeContent(Node& item, JsonObject& object) {
    switch (item.kind) {
      case ItemKind::kFrame:
        ReadItems(item, object.TakeList("items"));
        return TakeFrame(object);
      case ItemKind::kImage:
        return Image{object.Require("file").Text()};
      case ItemKind::kText:
        return TakeText(item, object);
      case ItemKind::kMovie:
      case ItemKind::kSound:
        return TakeMedia(object);
      case ItemKind::kHtml:
        return TakeHtml(object);
      case ItemKind::kButton:
        return TakeButton(item, object);
      case ItemKind::kMultiState:
        return TakeMultiState(item, object);
      default:
        ReadItems(item, object.Require("items").List());
        return Group{};
    }
  }

  Text TakeText(Node& item, JsonObject& object) {
    Text text = TakeTextFormat(object);
    const TextStyle defaults = TakeTextStyle(object, {});
    const JsonValue runs = object.Require("runs");
    WideString story;
    for (const JsonValue& run : runs.List()) {
      story += text.runs.emplace_back(ReadRun(item, run, defaults)).text;
    }
    if (story.size() > kLongestText) {
      runs.Fail("a text frame holds at most 500,000 characters");
    }
    if (CountParagraphs(story) > kMostParagraphs) {
      runs.Fail("a text frame holds at most 2,000 paragraphs");
    }
    if (story.size() > static_cast<std::size_t>(kLongestUnbrokenText) &&
        LongestUnbroken(story) > kLongestUnbrokenText) {
      runs.Fail("the text has a stretch of more than 10,000 characters where no line may break");
    }
    return text;
  }

  TextRun ReadRun(Node& textFrame, const JsonValue& value, const TextStyle& defaults) {
    JsonObject object(value);
    TextRun run{.style = TakeTextStyle(object, defaults)};
    if (const auto link = object.Take("link")) run.link = ReadHyperlink(*link);
    const auto text = object.Take("text");
    const auto item = object.Take("item");
    object.RejectTheRest();

    if (text && item) value.Fail(R"(a run has either "text" or "item", not both)");
    if (text) run.text = text->Text();
    if (item) {
      if (textFrame.children.size() == kMostAnchoredItems) {
        item->Fail("a text frame holds at most 1,000 anchored items");
      }
      run.item = textFrame.children.size();
      ReadItem(textFrame, *item);
    }
    return run;
  }

  Node& AddState(Node& owner, int number, const JsonValue& value) {
    Node& state = AddNode(model_, ItemKind::kState, &owner, value);
    state.properties->content = State{number};
    return state;
  }

  Button TakeButton(Node& item, JsonObject& object) {
    const std::pair<int, std::optional<JsonValue>> states[] = {
        {Button::kNormal, object.Require("normal")},
        {Button::kRollover, object.Take("rollover")},
        {Button::kDown, object.Take("down")}};
    for (const auto& [number, items] : states) {
      if (items) ReadItems(AddState(item, number, *items), items->List());
    }
    return {TakeActions(object)};
  }

  MultiState TakeMultiState(Node& item, JsonObject& object) {
    const JsonValue states = object.Require("states");
    for (const JsonValue& value : states.List()) {
      JsonObject stateObject(value);
      Node& state = AddState(item, static_cast<int>(item.children.size()), value);
      stateObject.Take("name", state.properties->name);
      ReadItems(state, stateObject.TakeList("items"));
      stateObject.RejectTheRest();
    }
    if (item.children.empty()) states.Fail("expected at least one state");

    if (const auto active = object.Take("active")) {
      item.activeState = active->Integer(IndexesOf(item.children));
    }
    MultiState multiState;
    object.Take("hiddenUntilTriggered", multiState.hiddenUntilTriggered);
    return multiState;
  }

  Model& model_;
  int depth_ = 0;
};

}  // namespace

void ReadPageItems(Model& model, Node& page, const std::vector<JsonValue>& items) {
  ItemReader(model).ReadItems(page, items);
}

}  // namespace headless
