#pragma once

#include <vector>

#include "host/error_code.h"
#include "host/unknown.h"

namespace brod {

/// The session's list of conditions that did not stop an export: distinct codes, in the order in
/// which they first came up. Whoever reports them clears the list before the export.
class IIntList : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x21905};

  virtual void AddUnique(ErrorCode code) = 0;
  /// `index` must be below `Length`.
  virtual ErrorCode Get(std::size_t index) const = 0;
  virtual std::size_t Length() const = 0;
  virtual void Clear() = 0;
};

class BrodIntListData final : public CTWUnknown<IIntList> {
 public:
  static constexpr ImplementationID kID{0x2190E};

  using CTWUnknown::CTWUnknown;

  void AddUnique(ErrorCode code) override;
  ErrorCode Get(std::size_t index) const override { return codes_[index]; }
  std::size_t Length() const override { return codes_.size(); }
  void Clear() override { codes_.clear(); }

 private:
  std::vector<ErrorCode> codes_;
};

// These do nothing in a session without the list.
void AddExportWarning(ErrorCode warning);
std::vector<ErrorCode> GetExportWarnings();
void ClearExportWarnings();

}  // namespace brod
