#pragma once

// How the HTML library describes interactivity: in its style sheet, for a viewer that knows these
// words. A browser skips them, and shows each page as it is at rest.
//
// X stands for the effect stem of an item (`IHtmlUtils::GetEffectStem`). The box of every item and
// of every state has the class X_class, and the style sheet root has a rule ".X_class" for it.
//
// Each page has a tree of its own, its *document*. [Metadata] is in brackets:
//
//   @-epubx-page-master ID {
//     -orvex-initial-effect: ACTIONS;          only when some media play on page load
//     @-orvex-effect-group X_eg:X_S1!initial,X_S2 {}      one for each multi-state object; the
//                                                         state that it shows is marked
//     @-epubx-partition ID {                   [is-page-background-region] [kKeyIs...Region]
//       -orvex-trigger-effect: TRIGGERS;       only when the page has an enabled action
//     }
//     @-epubx-partition-group ID {             [page-item-uid], for every item and every state
//       @-epubx-partition ID {                 [kKeyIs...Region], for every button and multi-state
//         -orvex-trigger-effect: TRIGGERS;     object; the property for a button with an enabled
//       }                                      action, even when the list comes out empty
//       ...                                    the groups of its states or children
//     }
//   }
//
// ID is the argument "id", which no other block has. It is never a bare stem: names are made from
// it, and would read as those of the item's own effects. A trigger region may also have the
// argument "class", reading "class(NAME)", and then has NAME as its metadata "class-name".
//
// The effects are children of the style sheet root:
//
//   @-orvex-effect X_S1 { rules that show this state and hide the others }       numbered from 1
//   @-orvex-effect X_show { .X_class { visibility: inherit } }     [kKeyShowHideEffectForUID]
//   @-orvex-effect X_hide { .X_class { visibility: hidden } }      likewise, and after X_show
//   @-orvex-effect X_running { .F_class { -orvex-media-play-state: running } }
//   @-orvex-effect X_paused { ... paused }     both [media-control-effect-for-uid]; X is the movie
//                                              or sound, and F its frame
//
// TRIGGERS is "ACTIONS/EVENT,ACTIONS/EVENT", with the mouse events below. ACTIONS are separated by
// spaces:
//
//   go to a state              set(X_S2)
//   next, previous state       next(X_eg)  previous(X_eg)  next-wrap(X_eg)  previous-wrap(X_eg)
//                              (all with set(X_show) in front when X is hidden until triggered)
//   show, hide                 set(X_show)  set(X_hide)
//   play                       remove(X_paused) reset(X_running)
//   resume                     remove(X_paused) set(X_running)
//   pause                      set(X_paused) remove(X_running)
//   stop                       remove(X_paused) remove(X_running)
//   play on page load          as play, after its delay, such as "0.5s", if it has one
//   go to a page or address    goto(TARGET), percent-encoded
//
// An action is left out when its target is not written on the same page, is a state that does not
// exist, or is media of the format `kOther`.

#include "host/wide_string.h"

namespace Loom {

// Blocks, each with its declaration arguments.
inline constexpr WideView kPageMasterBlock = u"-epubx-page-master";
inline constexpr WideView kPartitionGroupBlock = u"-epubx-partition-group";
inline constexpr WideView kPartitionBlock = u"-epubx-partition";
inline constexpr WideView kIdArgument = u"id";
inline constexpr WideView kClassArgument = u"class";
inline constexpr WideView kEffectBlock = u"-orvex-effect";
inline constexpr WideView kEffectNameArgument = u"effect-name";
inline constexpr WideView kEffectGroupBlock = u"-orvex-effect-group";
inline constexpr WideView kGroupMembersArgument = u"effect-group-members";

inline constexpr WideView kInitialEffectProperty = u"-orvex-initial-effect";
inline constexpr WideView kTriggerEffectProperty = u"-orvex-trigger-effect";
inline constexpr WideView kMediaPlayStateProperty = u"-orvex-media-play-state";
inline constexpr WideView kVisibilityProperty = u"visibility";

// Metadata that is a `UID`.
inline constexpr WideView kPageItemUidKey = u"page-item-uid";
inline constexpr WideView kShowHideEffectKey = u"kKeyShowHideEffectForUID";
inline constexpr WideView kMediaControlEffectKey = u"media-control-effect-for-uid";
// Metadata that is `true`.
inline constexpr WideView kTriggerRegionKey = u"kKeyIsSpecificallyTriggerRegion";
inline constexpr WideView kPageBackgroundKey = u"is-page-background-region";
// Metadata that is a text.
inline constexpr WideView kClassNameKey = u"class-name";

// What follows an effect stem.
inline constexpr WideView kClassSuffix = u"_class";
inline constexpr WideView kStateSuffix = u"_S";
inline constexpr WideView kEffectGroupSuffix = u"_eg";
inline constexpr WideView kShowSuffix = u"_show";
inline constexpr WideView kHideSuffix = u"_hide";
inline constexpr WideView kRunningSuffix = u"_running";
inline constexpr WideView kPausedSuffix = u"_paused";
inline constexpr WideView kInitialMarker = u"!initial";

inline constexpr WideView kSetVerb = u"set";
inline constexpr WideView kResetVerb = u"reset";
inline constexpr WideView kRemoveVerb = u"remove";
inline constexpr WideView kNextVerb = u"next";
inline constexpr WideView kPreviousVerb = u"previous";
inline constexpr WideView kWrapSuffix = u"-wrap";

// The events of a release, a press, a roll over and a roll off.
inline constexpr WideView kMouseUpEvent = u"mouseup";
inline constexpr WideView kMouseDownEvent = u"mousedown";
inline constexpr WideView kMouseOverEvent = u"mouseover";
inline constexpr WideView kMouseOutEvent = u"mouseout";

}  // namespace Loom
