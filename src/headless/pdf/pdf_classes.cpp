/*
 * Supplies the plain data objects that a PDF export is given and enters them, together with the
 * document writer, in the object model. The preferences map a key to a number, the output target
 * holds one value, and the view port attributes add only an ID to their base. These three classes
 * are local, so other code reaches them through the interfaces and IDs registered here.
 */
#include "headless/pdf/pdf_classes.h"

#include <map>
#include <stdexcept>

#include "headless/pdf/pdf_document.h"

namespace headless {
namespace {

/// Keeps the whole numbers. The other values are about printers' marks and colour conversion, and
/// this host has only sRGB pages.
class PdfExportPrefs final : public CTWUnknown<IPDFExportPrefs> {
 public:
  static constexpr ImplementationID kID = kPDFExportPrefsImplementation;

  using CTWUnknown::CTWUnknown;

  void Apply(std::span<const PDFSetting> settings) override {
    for (const auto& [key, value] : settings) {
      // Settings add up over calls: a new number replaces the key's old one, while a key left out,
      // or given with another kind of value, keeps what it had.
      if (const auto* number = std::get_if<std::int32_t>(&value)) numbers_[key] = *number;
    }
  }
  std::int32_t GetNumber(PDFPref key) const override {
    const auto found = numbers_.find(key);
    // A key that was never set reads the same as one set to 0.
    return found == numbers_.end() ? 0 : found->second;
  }
  void SetProgressBar(ProgressBar* bar) override { bar_ = bar; }
  ProgressBar* GetProgressBar() const override { return bar_; }

 private:
  std::map<PDFPref, std::int32_t> numbers_;
  ProgressBar* bar_ = nullptr;
};

class OutputTarget final : public CTWUnknown<IOutputTarget> {
 public:
  static constexpr ImplementationID kID = kOutputTargetImplementation;

  using CTWUnknown::CTWUnknown;

  void Set(Target target) override { target_ = std::move(target); }
  const Target& Get() const override { return target_; }

 private:
  Target target_;
};

class PdfViewPortAttributes final : public ViewPortAttributes {
 public:
  static constexpr ImplementationID kID{0x40B01};

  using ViewPortAttributes::ViewPortAttributes;
};

}  // namespace

void DeclarePdfClasses(ObjectModel& model) {
  // The first refusal ends the chain, and nothing here takes back what was registered before it.
  const bool declared = model.RegisterFactory(FactoryFor<PdfExportPrefs>()) &&
                        model.RegisterFactory(FactoryFor<OutputTarget>()) &&
                        model.RegisterFactory(FactoryFor<PdfViewPortAttributes>()) &&
                        model.RegisterFactory(FactoryFor<PdfDocument>()) &&
                        model.DeclareClass({kPDFExportClass,
                                            {Bind<IPDFDocument, PdfDocument>(),
                                             Bind<IViewPortAttributes, PdfViewPortAttributes>()}});
  if (!declared) throw std::logic_error("an ID of the host's PDF classes is taken");
}

}  // namespace headless
