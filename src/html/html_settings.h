#pragma once

// The switches of "LoomInteractivity.config" in the application's folder. Each is named after its
// key, and docs/configuration.md says what it does.

#include "shared/export_result.h"

namespace brod {

struct InteractivitySwitches {
  bool UseAutoPlayEffectForMedia = true;
  bool ReplaceResetWithSetForAutoPlay = true;
  bool ShouldUseSimpleMediaSyntax = true;
  bool EnableCrossFadeForMSOs = false;
  bool UseMediaFeedbackLoop = true;
  bool ShouldAvoidUnnecessaryCompression = true;
  bool ShouldMakeInitEffectsIndependent = true;
  bool MapMouseUpToClick = true;
  bool ConvertBangInitialsInEffectGroups = false;
  bool MakePlaySequenceIndependent = true;
  bool ShouldEmitNoVideoAutoPlaySequence = true;
};

/// Both change only the switches that the file sets to "true" or "false".
void ReadInteractivitySwitches(InteractivitySwitches& switches);
void ReadFontAndOverlaySwitches(ArticleExportResult& result);

}  // namespace brod
