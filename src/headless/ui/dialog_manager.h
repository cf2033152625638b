#pragma once

#include <functional>

#include "host/article_export_prefs.h"
#include "host/dialogs.h"

namespace headless {

/// Stands in for the user-interface plug-in that has the article's Export dialog.
class DialogManager final : public CTWUnknown<IDialogManager> {
 public:
  /// Sees the fields as the dialog shows them, changes those it likes, and presses a button. After
  /// OK, a width or height of 0 is filled in from the first page of the chosen layout.
  using User = std::function<DialogAnswer(ArticleExportChoices& fields)>;

  using CTWUnknown::CTWUnknown;

  /// Without a user there is no dialog.
  void SetUser(User user) { user_ = std::move(user); }

  std::unique_ptr<IDialog> CreateDialog(const ViewResource& view) override;

 private:
  User user_;
};

}  // namespace headless
