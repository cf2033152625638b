#pragma once

#include <memory>

#include "html/export_callback.h"

namespace brod {

using LoomCallbackPtr = std::shared_ptr<brod_loom::ILoomCallback>;

namespace brod_loom {

/// How an object that the host has made, the exporter or a handler, finds the running session.
class IBrodLoomExportData : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x21906};

  virtual void Init(LoomCallbackPtr callback) = 0;
  /// Null outside a session.
  virtual LoomCallbackPtr GetCallback() const = 0;
  virtual void ReleaseCallback() = 0;

  virtual void SetHtmlFileName(WideView name) = 0;
  virtual WideString GetHtmlFileName() const = 0;
};

}  // namespace brod_loom

class BrodLoomExportData final : public CTWUnknown<brod_loom::IBrodLoomExportData> {
 public:
  static constexpr ImplementationID kID{0x21912};

  using CTWUnknown::CTWUnknown;

  void Init(LoomCallbackPtr callback) override { callback_ = std::move(callback); }
  LoomCallbackPtr GetCallback() const override { return callback_; }
  void ReleaseCallback() override { callback_ = nullptr; }

  void SetHtmlFileName(WideView name) override { htmlFileName_ = name; }
  WideString GetHtmlFileName() const override { return htmlFileName_; }

 private:
  LoomCallbackPtr callback_;
  WideString htmlFileName_;
};

/// The session that `object` takes part in, or null.
inline LoomCallbackPtr CallbackOf(const ITWUnknown& object) {
  const auto data = Query<brod_loom::IBrodLoomExportData>(&object);
  return data ? data->GetCallback() : nullptr;
}

/// Whether `object` takes part in a session that makes overlays.
inline bool IsOverlayGenerationOn(const ITWUnknown& object) {
  const LoomCallbackPtr callback = CallbackOf(object);
  return callback && callback->GetLiveExportOptions().GenerateLoomOverlays;
}

}  // namespace brod
