/*
 * Collects the movies and sounds of a page while its items are written, and does the real work
 * when the document is complete. The wait is needed because a button may be written after the
 * movie it plays, and the data file tells whether a button plays it. Each remaining entry then
 * gets a data file, a skin and a registered object. With the simple syntax, the page's actions are
 * converted last and effects are written for the states they use. ForgetPage empties both
 * collections, so that no entry reaches the next page.
 */
#include "html/handlers/media_handler.h"

#include "host/media.h"
#include "html/effects/media_actions.h"
#include "html/effects/style_nodes.h"
#include "html/handlers/overlay_images.h"
#include "html/item_questions.h"
#include "html/overlay_types.h"
#include "native/item_queries.h"

namespace brod {
namespace {

std::set<UIDRef> CollectButtonMediaTargets(UIDRef button) {
  std::set<UIDRef> targets;
  for (const Behavior& behavior : GetEnabledBehaviors(button)) {
    const bool plays =
        behavior.kind == BehaviorKind::kSound || behavior.kind == BehaviorKind::kMovie;
    // Targets that are not supported media are left out, so a button with no others is not
    // claimed. Two behaviors for one movie give one target.
    if (plays && FindSupportedMediaItem(behavior.target)) targets.insert(behavior.target);
  }
  return targets;
}

bool StartsByItself(const ScriptLabelReader& label, UIDRef media) {
  // A label that has the value wins, even when it says false: a movie that plays on page load does
  // not start by itself if its label turns that off.
  return HasLabelValue(label, property::kAutoStart)
             ? ReadLabelBool(label, property::kAutoStart)
             : host::Media().GetMedia(media).value_or(MediaItem{}).playsOnPageLoad;
}

/// Converts the initial effect and every trigger list of the page.
ErrorCode ConvertPageActions(LoomExportContext& context, bool independent, MediaStateMap& used) {
  const Loom::CHTMLNode& page = context.GetDocumentRoot();
  if (Loom::CHTMLNode* property = FindInitialEffectProperty(page)) {
    auto actions = ConvertMediaActions(property->GetValue(), context.GetDocument(),
                                       {.initial = true, .independent = independent}, used);
    // A failed conversion ends the pass at once; properties converted before it keep their new
    // text.
    if (!actions) return kFailure;
    property->SetValue(std::move(*actions));
  }
  for (Loom::CHTMLNode* property : CollectTriggerEffectProperties(page)) {
    TriggerMap triggers = ParseTriggerList(property->GetValue());
    // The text is taken by reference, so the converted actions land in the map that is written
    // back below.
    for (auto& [event, text] : triggers) {
      auto actions =
          ConvertMediaActions(text, context.GetDocument(), {.independent = independent}, used);
      if (!actions) return kFailure;
      text = std::move(*actions);
    }
    property->SetValue(WriteTriggerList(triggers));
  }
  return kSuccess;
}

}  // namespace

void BrodMediaExportHandler::RegisterOwnEvents(LoomHandlerRegistry& registry) {
  registry.Register(*this, kLoomEventItemWrite, kAfterExporterPriority);
  registry.Register(*this, kLoomEventDocumentComplete, kMediaEffectsPriority);
}

bool BrodMediaExportHandler::ClaimsPageItem(LoomExportContext& /*context*/,
                                            const ScriptLabelReader& item) {
  return FindSupportedMediaItem(item.item) || !CollectButtonMediaTargets(item.item).empty();
}

LoomAnswer BrodMediaExportHandler::WriteClaimedItem(LoomExportContext& /*context*/,
                                                    const ScriptLabelReader& item) {
  // An item with button targets is recorded only as a button, even if it also holds media.
  if (std::set<UIDRef> targets = CollectButtonMediaTargets(item.item); !targets.empty()) {
    buttonMediaTargets_.merge(targets);
  } else if (const auto media = FindSupportedMediaItem(item.item)) {
    // A later item around the same media replaces the earlier one. Take movie M in frame F within
    // group G: G is entered first, then F takes its place. If G became a picture, F is not written
    // and the entry still says G, which differs from M's owner F, so CompleteDocument removes it.
    mediaItems_[media->item] = {item.item, media->kind};
  }
  return LoomAnswer::kHandled;
}

ErrorCode BrodMediaExportHandler::CompleteDocument(LoomExportContext& context) {
  // A group is recorded before the frames in it. When it is still there, it went into a picture.
  std::erase_if(mediaItems_, [](const auto& entry) {
    return entry.second.item != GetMediaItemOwner(entry.first);
  });
  for (const auto& [media, exported] : mediaItems_) {
    BROD_TRY(WriteMediaOverlay(context, media, exported));
  }
  // The conversion looks up the class names that WriteMediaOverlay registers, so it has to follow
  // the loop.
  return Callback().Switches().ShouldUseSimpleMediaSyntax ? ConvertSimpleMediaSyntax(context)
                                                          : kSuccess;
}

void BrodMediaExportHandler::ForgetPage() {
  mediaItems_.clear();
  buttonMediaTargets_.clear();
}

ErrorCode BrodMediaExportHandler::WriteMediaOverlay(LoomExportContext& context, UIDRef media,
                                                    ExportedMedia exported) {
  const auto [item, kind] = exported;
  OverlayDataPaths paths;
  BROD_TRY(WriteOverlayXml(Callback(), ScriptLabelReader(item), kind, paths,
                           [&](const OverlayDataFile& data) { return FillDataFile(data, media); }));

  Loom::CHTMLNode& styleSheet = context.GetStyleSheetRoot();
  WideString className = context.GetExporter().GetClassName(item);
  Loom::CHTMLNode* rule = styleSheet.FindByName(
      MakeClassSelector(className), Loom::NodeType::kStyle, Loom::SearchDepth::kChildren);
  // When the style sheet has no rule for the exporter's class, a new rule is named after the
  // overlay element. The class name changes with it, so the registered object refers to the rule
  // that carries the skin.
  if (!rule) {
    className = MakeOverlayElementId(item, kind);
    rule = &AppendClassRule(styleSheet, className);
  }
  rule->AddProperty(u"-orvex-skin", MakeCallText(u"url", paths.fromStyleSheet));
  if (Callback().Switches().UseMediaFeedbackLoop) AddMediaFeedbackTriggers(*rule, media);
  return Callback().Objects().RegisterItemObject(item, kind, paths.fromPage, className) ? kSuccess
                                                                                        : kFailure;
}

ErrorCode BrodMediaExportHandler::FillDataFile(const OverlayDataFile& data, UIDRef media) const {
  const InteractivitySwitches& switches = Callback().Switches();
  if (data.kind == OverlayKind::kAudio) {
    const auto folder = LocateImageFolder(data.label);
    // A sound takes its images from the folder, or else a poster, but not both. A movie gets
    // neither.
    BROD_TRY(folder ? CopyOverlayImages(data, *folder) : WritePosterImage(data));
  }
  // When an effect does the autoplay, the data file says nothing about starting.
  if (!switches.UseAutoPlayEffectForMedia) {
    data.WriteBoolElement(u"autoStart", StartsByItself(data.label, media));
    data.WriteLabelRealElement(u"autoStartDelay", property::kAutoStartDelay);
  }
  if (data.kind == OverlayKind::kVideo) {
    data.WriteLabelBoolElement(u"playInContext", property::kPlayInline);
    data.WriteLabelBoolElement(u"showControlsByDefault", property::kControlsByDefault);
  }
  if (!switches.UseMediaFeedbackLoop) {
    // True when a button on this page plays the media, which is known only once all items have
    // been recorded.
    data.WriteBoolElement(u"HaveMixedNTXAndQLM", buttonMediaTargets_.contains(media));
  }
  return kSuccess;
}

ErrorCode BrodMediaExportHandler::ConvertSimpleMediaSyntax(LoomExportContext& context) {
  const InteractivitySwitches& switches = Callback().Switches();
  MediaStateMap used;
  BROD_TRY(ConvertPageActions(context, switches.MakePlaySequenceIndependent, used));
  // The feedback triggers sit on every media rule, so their states need effects even where no
  // action on the page uses them.
  if (switches.UseMediaFeedbackLoop) {
    for (const auto& [media, exported] : mediaItems_) {
      for (const auto& [code, event] : MediaFeedbackEvents) used[media].insert(code);
    }
  }
  for (const auto& [media, codes] : used) {
    const auto className = Callback().Objects().FindItemObjectText(GetMediaItemOwner(media));
    // Media whose owner has no registered text cannot be addressed by an effect, and that fails
    // the document.
    if (!className) return kFailure;
    WriteMediaEffects(context.GetStyleSheetRoot(), media, *className, codes);
  }
  return kSuccess;
}

}  // namespace brod
