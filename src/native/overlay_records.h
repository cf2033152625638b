#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "host/hyperlinks.h"
#include "host/interactivity.h"
#include "native/overlay_asset_generator.h"
#include "shared/orientation.h"
#include "shared/overlay_kind.h"
#include "shared/typed_dictionary.h"
#include "shared/versions.h"

namespace brod {

/// What recognisers and builders know of the document that is being exported.
struct NativeOverlayContext {
  static constexpr std::uint32_t kDefaultImageResolution = 72;
  static constexpr std::uint32_t kDefaultPdfOverlayImageResolution = 108;
  static constexpr double kDefaultPdfOverlayThumbnailScale = 3.0;

  Orientation orientation = Orientation::kPortrait;
  /// In the pixels of the page images.
  std::uint32_t articleWidth = 0;
  std::uint32_t articleHeight = 0;
  LXFile assetsLocation;
  WideString documentBaseName;
  std::uint32_t imageResolution = kDefaultImageResolution;
  VersionTriple targetViewerVersion = kNewestViewerVersion;
  VersionTriple formatVersion = kArticleFormatVersion;
  bool includeAlternateAssets = false;
  std::uint32_t pdfOverlayImageResolution = kDefaultPdfOverlayImageResolution;
  double pdfOverlayThumbnailScale = kDefaultPdfOverlayThumbnailScale;
  bool useAltTextForAutomation = false;
  /// The places in the document of the pages that the export draws, in order. Empty stands for
  /// every page.
  std::vector<std::int32_t> exportedPages;
};

/// What a recogniser found an item to be. It selects the builder.
enum class NativeSubtype : std::int32_t {
  kNone = -1,
  kUrlButtonLink = 0,
  kFileButtonLink = 1,
  kUrlHyperlink = 2,
  kPageHyperlink = 3,
  kTextHyperlinks = 5,
  kLegacySlideshow = 6,
  kPageButtonLink = 7,
  kAudio = 8,
  kVideo = 9,
  /// Content that scrolls in a frame, and holds no overlays of its own.
  kScrollableContent = 10,
  kThreeSixty = 11,
  kWebView = 12,
  kPanorama = 13,
  kImagePan = 15,
  kAd = 16,
  /// A scrollable frame, or one state of a multi-state object.
  kContentContainer = 17,
  kMultiStateContainer = 18,
  kButton = 19,
  kHtmlItem = 20,
};

/// How the content of a container is rendered when the pages are PDF.
enum class ContainerAssetFormat : std::uint32_t { kRaster = 0, kPdf = 1, kAuto = 2 };

inline namespace native_overlay {

/// The selectors of button actions.
inline constexpr WideView kChangeStateSelector = u"changestate";
inline constexpr WideView kNextStateSelector = u"nextstate";
inline constexpr WideView kPreviousStateSelector = u"prevstate";
inline constexpr WideView kStartSelector = u"start";
inline constexpr WideView kStopSelector = u"stop";
inline constexpr WideView kPauseSelector = u"pause";

struct ButtonActionParam {
  /// The item that is acted on; null when the action starts the button's own link.
  UIDRef target;
  WideString selector;
  WideString targetName;
  /// For the three state actions: "state", and the overlay name of the state to go to.
  WideString attribute;
  WideString value;
  bool stopAtEnd = false;
  bool reverse = false;
};

/// The recogniser fills in the actions and the duration, and the builder the images.
struct ButtonParams {
  LXFile normalImage;
  LXFile downImage;
  double stateTransitionDuration = 0;
  std::vector<ButtonActionParam> actions;
};

struct NTXOverlayParams;
using RecordPtr = std::shared_ptr<NTXOverlayParams>;
using RecordList = std::vector<RecordPtr>;

/// One overlay that was found for one page item.
struct NTXOverlayParams {
  NativeOverlayContext context;
  /// The page during which the record, or the one that it is nested in, joined the page's list.
  std::uint32_t openPageIndex = 0;
  /// `kInvalidUID` when no page owns the item.
  UID ownerPage = kInvalidUID;
  /// The item's place in the page's drawing order, from 1.
  std::uint32_t depth = 0;
  NativeSubtype subtype = NativeSubtype::kNone;
  OverlayKind kind = OverlayKind::kNone;
  UIDRef item;
  /// The behaviour of a button link, the hyperlink of an item, or the frame of text hyperlinks.
  std::variant<std::monostate, Behavior, Hyperlink, TextFrame> hostObject;
  /// Of a link on a button or an item, in the pixels of the page image.
  TWRect bounds;
  WideString name;
  /// Set where `name` does not tell the record from the others.
  WideString uniqueName;
  /// Of a legacy slideshow: the multi-state object, and the buttons that drive it.
  UIDRef slideshowItem;
  UIDList slideshowButtons;
  std::shared_ptr<ButtonParams> buttonParams;
  /// Of text hyperlinks: the links that reach into the frame, and the frame's matrix into its page.
  std::vector<TextHyperlink> textRuns;
  TWMatrix transform;
  /// The content: a frame's only child, its partner on the scrollable-content layer, or the
  /// multi-state object of a state.
  UID childUID = kInvalidUID;
  /// Which state a state's record stands for.
  StateIndex state = 0;
  /// The states of a multi-state object, or the overlays in a container.
  RecordList children;
  /// The container that the item is nested in, or null.
  UIDRef parent;
  /// Null unless overlays may have PDF assets.
  std::shared_ptr<IOverlayAssetGenerator> assetGenerator;
  ContainerAssetFormat containerAssetFormat = ContainerAssetFormat::kRaster;

  /// The overlay's ID.
  const WideString& Id() const { return uniqueName.empty() ? name : uniqueName; }
  /// The item that `childUID` names.
  UIDRef Child() const { return {item.database, childUID}; }
};

/// Whether both stand for the same finding about the same item.
inline bool RecordsEqual(const NTXOverlayParams& a, const NTXOverlayParams& b) {
  return a.kind == b.kind && a.subtype == b.subtype && a.childUID == b.childUID && a.item == b.item;
}

}  // namespace native_overlay

/// The first description that was registered under each "UniqueID" or, lacking one, "ID".
using OverlayIDRegistry = std::map<WideString, ObjectPtr>;
/// By page index and kind, the descriptions that wait for a partner of the other orientation.
using PendingOverlayLists = std::vector<std::map<OverlayKind, std::vector<ObjectPtr>>>;
/// The records of one orientation by name, in the order in which they were entered.
using OverlayNameMap = std::map<WideString, RecordList>;
/// The local files that media from a store were written to, by URI.
using MediaCache = std::map<WideString, LXFile>;

}  // namespace brod
