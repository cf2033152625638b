#include "headless/ui/dialog_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/object_model.h"
#include "host/page_geometry.h"

namespace headless {
namespace {

/// The document's first page stands in for that of a layout that it lacks, so that the export can
/// object to the layout, and not to the size. None in a document without pages.
UIDRef FirstPage(const IDocument& document, WideView layoutName) {
  if (document.GetPages().empty()) return {};
  const std::vector<DocumentLayout>& layouts = document.GetLayouts();
  const auto found = std::ranges::find(layouts, layoutName, &DocumentLayout::name);
  const int index = layoutName.empty() || found == layouts.end() ? 0 : found->firstPage;
  return document.GetPages()[static_cast<std::size_t>(index)];
}

std::int32_t WholePixels(TWReal length) {
  constexpr TWReal kMost = std::numeric_limits<std::int32_t>::max();
  return length > 0 ? static_cast<std::int32_t>(std::min(length, kMost)) : 0;
}

/// Beside a side that is given, the other one keeps the page's proportions.
void FillInSize(ArticleExportChoices& fields, const IDocument& document) {
  const TWRect page =
      host::Geometry().GetBounds(FirstPage(document, fields.Layout), BoundsKind::kPath);
  if (fields.Width == 0 && fields.Height == 0) {
    fields.Width = WholePixels(page.Width());
    fields.Height = WholePixels(page.Height());
  } else if (fields.Width == 0 && !page.IsEmpty()) {
    fields.Width = WholePixels(std::round(fields.Height * page.Width() / page.Height()));
  } else if (fields.Height == 0 && !page.IsEmpty()) {
    fields.Height = WholePixels(std::round(fields.Width * page.Height() / page.Width()));
  }
}

class ArticleExportDialog final : public IDialog {
 public:
  explicit ArticleExportDialog(DialogManager::User user) : user_(std::move(user)) {}

  ITWUnknown* Panel() const override { return panel_.get(); }

  DialogAnswer RunModal(const IDocument& document) override {
    const auto preferences = Query<IQLMArticleExportPrefs>(panel_);
    if (!preferences) return DialogAnswer::kCancel;
    ArticleExportChoices fields = preferences->Get();
    if (user_(fields) == DialogAnswer::kCancel) return DialogAnswer::kCancel;
    FillInSize(fields, document);
    preferences->Set(fields);
    return DialogAnswer::kOK;
  }

 private:
  DialogManager::User user_;
  /// A workspace that belongs to no document, and so holds preferences that are kept nowhere.
  InterfacePtr<ITWUnknown> panel_ = host::ObjectModel().CreateObject(kDocumentWorkspaceClass);
};

}  // namespace

std::unique_ptr<IDialog> DialogManager::CreateDialog(const ViewResource& view) {
  if (view != kArticleExportDialogView || !user_) return nullptr;
  return std::make_unique<ArticleExportDialog>(user_);
}

}  // namespace headless
