#pragma once

#include "host/article_export_prefs.h"
#include "host/commands.h"

namespace brod {

class QLMArticleExportPrefs final : public CTWUnknown<IQLMArticleExportPrefs> {
 public:
  static constexpr ImplementationID kID{0x21924};

  using CTWUnknown::CTWUnknown;

  const ArticleExportChoices& Get() const override { return choices_; }
  void Set(const ArticleExportChoices& choices) override;
  std::string_view GetStorageName() const override { return "articleExport"; }
  void ReadWrite(IPreferenceStream& stream) override;

 private:
  ArticleExportChoices choices_;
};

/// The arguments of the command below.
class ISetQLMArticleExportPrefsCmdData : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x21912};

  /// The document whose preferences are to change; null until it is set.
  virtual IDocument* GetTarget() const = 0;
  virtual void SetTarget(IDocument* target) = 0;
  virtual const ArticleExportChoices& GetChoices() const = 0;
  virtual void SetChoices(const ArticleExportChoices& choices) = 0;
};

class SetQLMArticleExportPrefsCmdData final : public CTWUnknown<ISetQLMArticleExportPrefsCmdData> {
 public:
  static constexpr ImplementationID kID{0x21927};

  using CTWUnknown::CTWUnknown;

  IDocument* GetTarget() const override { return target_; }
  void SetTarget(IDocument* target) override { target_ = target; }
  const ArticleExportChoices& GetChoices() const override { return choices_; }
  void SetChoices(const ArticleExportChoices& choices) override { choices_ = choices; }

 private:
  IDocument* target_ = nullptr;
  ArticleExportChoices choices_;
};

/// The one way in which a document's export preferences change. While a global error is pending it
/// does nothing, and answers that code.
class SetQLMArticleExportPrefsCommand final : public Command {
 public:
  static constexpr ImplementationID kID{0x21926};

  explicit SetQLMArticleExportPrefsCommand(ITWUnknown& object)
      : Command(object, Undoability::kAutoUndo) {}

  void SetUpTarget() override;
  ErrorCode Execute() override;
  TWString CreateName() const override { return u"Set QLM Article Export Preferences"; }
};

inline constexpr ClassID kSetArticleExportPrefsCommandClass{0x2191D};

/// Stores the values of `preferences` with `target`, through the command.
ErrorCode ProcessSetArticleExportPrefsCommand(const IQLMArticleExportPrefs& preferences,
                                              IDocument& target);

}  // namespace brod
