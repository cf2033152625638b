/*
 * Turns a button item into a "Button" description: its states are rendered to PNG files, the files
 * become an asset list, and its actions become bindings. The rendered files are kept in the
 * record's ButtonParams, where the asset list and the state bindings look them up, so rendering
 * has to come first. A button with no normal picture ends in an error, while one with no down
 * picture just goes without the "down" asset and the state bindings.
 */
#include "native/alt_text.h"
#include "native/assets/asset_entries.h"
#include "native/assets/item_pictures.h"
#include "native/bindings.h"
#include "native/builders/builders.h"
#include "native/builders/descriptions.h"
#include "native/item_queries.h"
#include "native/overlay_geometry.h"
#include "native/overlay_names.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

ErrorCode RenderButtonStates(const NTXOverlayParams& record, ButtonParams& button) {
  const auto render = [&](StateIndex state, LXFile& file) {
    const Clipping clipping =
        HasWebViewContainerDescendant(record.item) ? Clipping::kOff : Clipping::kOn;
    return RenderItemToPng({record.item, state, kInvalidUID, clipping}, record.context, file);
  };
  // The normal state goes first, and a failure there ends the function before the down state is
  // tried.
  BROD_TRY(render(kButtonNormalState, button.normalImage));
  return render(kButtonDownState, button.downImage);
}

ErrorCode BuildButtonAssetList(const ButtonParams& button, AssetList& assets) {
  const auto add = [&](const LXFile& image, WideView tag) {
    return assets.AddFolderAsset(image.BaseName(), {image}, {}, tag);
  };
  // Rendering can succeed and still leave no file, so the path is what tells whether there is a
  // picture.
  if (!button.normalImage.HasPath()) return kButtonWithoutImageErr;
  BROD_TRY(add(button.normalImage, u"normal"));
  return button.downImage.HasPath() ? add(button.downImage, u"down") : kSuccess;
}

/// These keep the button down while a state that it goes to is showing.
std::vector<ObjectPtr> BuildButtonStateBindings(const ButtonParams& button,
                                                const OverlayNameMap& nameMap) {
  std::vector<ObjectPtr> bindings;
  // Without a down picture there is no "selected" look to switch to.
  if (!button.downImage.HasPath()) return bindings;
  for (const ButtonActionParam& action : button.actions) {
    if (action.selector != kChangeStateSelector) continue;
    const ObjectPtr match = DictionaryOf({{u"Attr", action.attribute},
                                          {u"Value", action.value},
                                          {u"Set", u"selected"},
                                          {u"To", u"true"},
                                          {u"Else", u"false"}});
    // An action that names no target gives a binding with no "Target" key at all.
    if (!action.targetName.empty()) {
      SetDictString(match, u"Target",
                    ResolveTargetOverlayId(action.target, action.targetName, nameMap));
    }
    bindings.push_back(DictionaryOf({{u"Type", kMatchingBindingType}, {u"Binding", match}}));
  }
  return bindings;
}

ObjectPtr BuildButtonClickBinding(const ButtonParams& button, const OverlayNameMap& nameMap) {
  std::vector<ObjectPtr> actions;
  // One click runs all the actions, in the order in which the button lists them.
  for (const ButtonActionParam& action : button.actions) {
    actions.push_back(BuildButtonActionDictionary(action, nameMap));
  }
  return MakeEventBinding(u"click", actions);
}

}  // namespace

ErrorCode BuildButtonOverlay(const PageBuild& build, const NTXOverlayParams& record,
                             ObjectPtr& out) {
  if (!record.buttonParams) return kButtonWithoutImageErr;
  // The record is const, but the parameters that it points to are not: rendering writes the file
  // paths into them.
  ButtonParams& button = *record.buttonParams;
  BROD_TRY(RenderButtonStates(record, button));
  AssetList assets;
  BROD_TRY(BuildButtonAssetList(button, assets));

  out = NewDescription(build, u"Button", record.Id(), GetOverlayBounds(record));
  SetDictEntries(out, {{u"AssetList", assets.Array()},
                       {u"StateTransitionDuration", button.stateTransitionDuration}});
  if (!button.actions.empty()) {
    std::vector<ObjectPtr> bindings = BuildButtonStateBindings(button, build.nameMap);
    // The click binding comes last and is added for any button with actions, so "Bindings" is
    // never an empty array.
    bindings.push_back(BuildButtonClickBinding(button, build.nameMap));
    out->Set(u"Bindings", ArrayOf(bindings));
  }
  AddAltTextToDictionary(out, record);
  return kSuccess;
}

}  // namespace brod
