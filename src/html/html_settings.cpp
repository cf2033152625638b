/*
 * Lays the values of one configuration file over switches that the caller has already filled in.
 * Each public function lists keys beside references to the fields of its argument, and a shared
 * loop reads the keys and writes straight through those references.
 */
#include "html/html_settings.h"

#include "shared/configuration_file.h"
#include "shared/word_table.h"

namespace brod {
namespace {

// The pairs hold references, so assigning to value in the loop changes the caller's field although
// the binding is const.
void ReadSwitches(std::initializer_list<Word<bool&>> switches) {
  const auto file = ConfigurationFile::InAppFolder(u"LoomInteractivity.config");
  // The current value is the fallback: without a usable entry, EnableCrossFadeForMSOs stays false
  // and EmbedFonts stays as the caller had it.
  for (const auto& [key, value] : switches) value = file.GetBool(key).value_or(value);
}

}  // namespace

void ReadInteractivitySwitches(InteractivitySwitches& switches) {
  ReadSwitches({
      {u"UseAutoPlayEffectForMedia", switches.UseAutoPlayEffectForMedia},
      {u"ReplaceResetWithSetForAutoPlay", switches.ReplaceResetWithSetForAutoPlay},
      {u"ShouldUseSimpleMediaSyntax", switches.ShouldUseSimpleMediaSyntax},
      {u"EnableCrossFadeForMSOs", switches.EnableCrossFadeForMSOs},
      {u"UseMediaFeedbackLoop", switches.UseMediaFeedbackLoop},
      {u"ShouldAvoidUnnecessaryCompression", switches.ShouldAvoidUnnecessaryCompression},
      {u"ShouldMakeInitEffectsIndependent", switches.ShouldMakeInitEffectsIndependent},
      {u"MapMouseUpToClick", switches.MapMouseUpToClick},
      {u"ConvertBangInitialsInEffectGroups", switches.ConvertBangInitialsInEffectGroups},
      {u"MakePlaySequenceIndependent", switches.MakePlaySequenceIndependent},
      {u"ShouldEmitNoVideoAutoPlaySequence", switches.ShouldEmitNoVideoAutoPlaySequence},
  });
}

void ReadFontAndOverlaySwitches(ArticleExportResult& result) {
  ReadSwitches({
      {u"EmbedFonts", result.EmbedFonts},
      {u"SubsetFonts", result.SubsetFonts},
      {u"ObfuscateFonts", result.ObfuscateFonts},
      {u"GenerateLoomOverlays", result.GenerateLoomOverlays},
      {u"MapMouseEventsToTouches", result.MapMouseEventsToTouches},
  });
}

}  // namespace brod
