/*
 * Answers questions about one open document from the Model that it owns: how its spreads group
 * into layouts, where a page sits and what it is called, and which node an id or an action means.
 * The constructor points the model's nodes back at this document and caches the reference lists.
 * Page, spread and item queries compare that back pointer, so a reference into another document
 * gives an empty result.
 */
#include "headless/document/document.h"

#include <algorithm>

#include "headless/document/command_processor.h"
#include "headless/objects/object_model.h"
#include "host/links.h"

namespace headless {
namespace {

// Groups neighbouring spreads only. Layout names A, A, B, A give three entries with 2, 1 and 1
// spreads. Each spread that starts an entry must have an index and at least one page, since both
// are dereferenced unchecked.
std::vector<DocumentLayout> FindLayouts(const std::vector<Node*>& spreads) {
  std::vector<DocumentLayout> layouts;
  for (const Node* spread : spreads) {
    const WideString& name = spread->As<Spread>()->layout;
    if (layouts.empty() || layouts.back().name != name) {
      layouts.push_back({.name = name,
                         .firstSpread = *spread->index,
                         .firstPage = *spread->children.front()->index});
    }
    ++layouts.back().spreadCount;
    layouts.back().pageCount += static_cast<int>(spread->children.size());
  }
  return layouts;
}

// Gives null if the class cannot be declared, and Workspace() then returns null too.
InterfacePtr<ITWUnknown> CreateWorkspace() {
  // No plug-in need have declared the class.
  ObjectModel& objects = host::Service<ObjectModel>();
  if (!objects.DeclareClass({kDocumentWorkspaceClass, {}})) return nullptr;
  return objects.CreateObject(kDocumentWorkspaceClass);
}

}  // namespace

// Members are initialised in the order the class declares them, so model_ must stay declared
// before layouts_, which reads its spreads.
Document::Document(ITWUnknown& object, LXFile file, std::unique_ptr<Model> model)
    : CTWUnknown(object),
      file_(std::move(file)),
      model_(std::move(model)),
      layouts_(FindLayouts(model_->spreads)),
      workspace_(CreateWorkspace()) {
  // FindOwn and GetItemLayer rely on this pointer to tell this document's nodes from those of
  // others.
  for (Node* node : model_->nodes) node->document = this;
  spreads_ = RefsOf(model_->spreads);
  masters_ = RefsOf(model_->masters);
  pages_ = RefsOf(model_->pages);
}

LXFile Document::Resolve(WideView path) const {
  return host::Links().ResolvePath(*this, LXFile(path));
}

Node* Document::FindById(WideView id) const {
  const auto found = model_->nodesById.find(WideString(id));
  return found == model_->nodesById.end() ? nullptr : found->second;
}

Node* Document::FindTarget(const Node& source, const Action& action) const {
  // The appearance on the source's page must be tried first, because the plain id would find the
  // master's original.
  const auto appearance = model_->appearancesById.find({source.page, action.target});
  return appearance != model_->appearancesById.end() ? appearance->second : FindById(action.target);
}

WideString Document::GetName() const { return file_.HasPath() ? file_.Name() : u"Untitled"; }

const Node* Document::FindOwn(UIDRef ref, ItemKind kind) const {
  const Node* node = FindNode(ref);
  // The kind check is what lets GetLayoutPolicy cast the result to Page without a test of its own.
  return node && node->document == this && node->kind == kind ? node : nullptr;
}

std::optional<int> Document::GetSpreadIndex(UIDRef spread) const {
  const Node* node = FindOwn(spread, ItemKind::kSpread);
  return node ? node->index : std::nullopt;
}

std::optional<int> Document::GetPageIndex(UIDRef page) const {
  const Node* node = FindOwn(page, ItemKind::kPage);
  return node ? node->index : std::nullopt;
}

WideString Document::GetPageName(UIDRef page) const {
  const Node* node = FindOwn(page, ItemKind::kPage);
  if (!node) return {};
  if (!node->properties->name.empty()) return node->properties->name;
  // An unnamed page at index 0 is called "1". A page without an index takes the id of its parent
  // instead.
  return node->index ? IntegerText(*node->index + 1) : node->parent->properties->id;
}

PageLayoutPolicy Document::GetLayoutPolicy(UIDRef page) const {
  const Node* node = FindOwn(page, ItemKind::kPage);
  return node ? node->As<Page>()->layoutPolicy : PageLayoutPolicy::kOff;
}

std::optional<ParentPageLink> Document::GetParentPage(UIDRef page) const {
  const Node* node = FindOwn(page, ItemKind::kPage);
  if (!node || !node->masterPage) return std::nullopt;
  return ParentPageLink{.page = node->masterPage->Ref()};
}

std::optional<int> Document::FindLayer(WideView name) const {
  // Among layers of the same name the first one wins.
  const auto found = std::ranges::find(model_->layers, name, &DocumentLayer::name);
  if (found == model_->layers.end()) return std::nullopt;
  return static_cast<int>(found - model_->layers.begin());
}

std::optional<int> Document::GetItemLayer(UIDRef item) const {
  const Node* node = FindNode(item);
  // FindOwn does not serve here, as it accepts a single kind and this takes whatever counts as a
  // page item.
  if (!node || node->document != this || !IsPageItem(node->kind)) return std::nullopt;
  return node->properties->layer;
}

ErrorCode Document::ShowLayer(int layer, bool visible) {
  // With three layers, 0 to 2 are accepted; -1 and 3 fail before anything changes.
  if (layer < 0 || layer >= std::ssize(model_->layers)) return kFailure;
  Change(*this, model_->layers[layer].visible, visible);
  return kSuccess;
}

}  // namespace headless
