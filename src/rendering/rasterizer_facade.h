#pragma once

#include <optional>

#include "host/error_code.h"
#include "host/stream.h"
#include "host/uid.h"
#include "host/unknown.h"
#include "shared/typed_dictionary.h"

namespace brod {
namespace Facade {

/// Turns page items into one PNG or JPEG, for other plug-ins. It is on the utilities object.
class IBroadsheetRasterizerFacade : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x2190C};

  /// The box around the items, in spread coordinates; empty for none.
  virtual TWRect GetItemsBounds(const UIDList& items) const = 0;

  /// Draws the items, and nothing else of their spread, with `bounds` or else their own stretched
  /// over `width` x `height` pixels. `options` may be empty, and each of its keys absent:
  ///
  ///     RasterizationScale       real above 0                    1
  ///     IncludeAlpha             boolean                         true
  ///     ClipItems                boolean                         true
  ///     FilterToSpread           boolean                         true
  ///     Downsampling             "bicubic", "antialiased"        "bicubic"
  ///     Compression              "auto", "png", "jpeg"           "auto"
  ///     JPEGQuality              a quality word                  "high"
  ///     ImageResolution          integer from 18 to 600          72
  ///     UseDefaultLinearization  boolean                         false
  ///     EnabledPortOptions       integer, a bit mask
  ///     DisabledPortOptions      integer, a bit mask
  ///     OptimizePNGs             boolean                         false
  ///
  /// Without items or pixels, or with an invalid option, it writes nothing and answers
  /// `kInvalidArgumentErr`, or `kInvalidJpegQualityErr` for that option.
  virtual ErrorCode RasterizeItems(const UIDList& items, std::int32_t width, std::int32_t height,
                                   const std::optional<TWRect>& bounds, const ObjectPtr& options,
                                   ITWStream& stream) const = 0;
};

}  // namespace Facade

class BroadsheetRasterizerFacade final : public CTWUnknown<Facade::IBroadsheetRasterizerFacade> {
 public:
  static constexpr ImplementationID kID{0x2191F};

  using CTWUnknown::CTWUnknown;

  TWRect GetItemsBounds(const UIDList& items) const override;
  ErrorCode RasterizeItems(const UIDList& items, std::int32_t width, std::int32_t height,
                           const std::optional<TWRect>& bounds, const ObjectPtr& options,
                           ITWStream& stream) const override;
};

}  // namespace brod
