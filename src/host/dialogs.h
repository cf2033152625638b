#pragma once

#include <memory>

#include "host/document.h"

/// Names the view of a dialog among the resources of the plug-in that has it.
struct ViewResource {
  PluginID plugIn{};
  std::uint32_t id = 0;

  friend bool operator==(const ViewResource&, const ViewResource&) = default;
};

/// The article's Export dialog, which belongs to a user-interface plug-in. Its panel answers
/// `IQLMArticleExportPrefs`.
inline constexpr ViewResource kArticleExportDialogView{PluginID{0x22A00}, 100};

enum class DialogAnswer { kOK, kCancel };

class IDialog : Pinned {
 public:
  virtual ~IDialog() = default;

  /// The object whose interfaces hold what the fields show, and afterwards what the user entered.
  virtual ITWUnknown* Panel() const = 0;
  /// Opens it for `document`, and waits until the user closes it.
  virtual DialogAnswer RunModal(const IDocument& document) = 0;
};

class IDialogManager : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40603};

  /// Null when no plug-in has that view.
  virtual std::unique_ptr<IDialog> CreateDialog(const ViewResource& view) = 0;
};

namespace host {

inline IDialogManager& Dialogs() { return Service<IDialogManager>(); }

}  // namespace host
