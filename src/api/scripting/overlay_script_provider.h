/*
 * Declares the IDs by which scripts name the overlay methods, their parameters and the label
 * property, and the provider that answers to them. The provider compares incoming IDs with these
 * constants and leaves all others to its base class.
 */
#pragma once

#include "host/script_provider.h"

namespace brod {

namespace overlay_script {

// Scripts reach the methods through these values, so changing one cuts off the scripts that use
// it.
inline constexpr ScriptID kLabel = MakeScriptID("ptag");

inline constexpr ScriptID kInsertLabel = MakeScriptID("inLb");
inline constexpr ScriptID kExtractLabels = MakeScriptID("exLs");

inline constexpr ScriptID kResetOverlay = MakeScriptID("rodf");
inline constexpr ScriptID kOverlayType = MakeScriptID("brol");
inline constexpr ScriptID kClearAssets = MakeScriptID("coas");
inline constexpr ScriptID kClearType = MakeScriptID("cotp");

inline constexpr ScriptID kPathsEquivalent = MakeScriptID("dgpe");
inline constexpr ScriptID kFirstPath = MakeScriptID("blps");
inline constexpr ScriptID kSecondPath = MakeScriptID("cmps");

}  // namespace overlay_script

inline constexpr ClassID kOverlayScriptProviderClass{0x219A3};

/// Lets scripts read and write the overlay settings of one page item. It keeps no state.
class BrodOverlayScriptProvider final : public RepresentScriptProvider {
 public:
  static constexpr ImplementationID kID{0x2190B};

  using RepresentScriptProvider::RepresentScriptProvider;

  ErrorCode HandleMethod(ScriptID method, IScriptRequestData& request) override;
  ErrorCode AccessProperty(ScriptID property, IScriptRequestData& request) override;

 private:
  // Static, as it needs nothing but the request, whose target is the item to change.
  static ErrorCode InsertLabelScriptMethod(IScriptRequestData& request);
};

}  // namespace brod
