/*
 * Numbers the plug-in's failures, warnings and alerts, grouped by how a code is used: errors
 * first, then warnings, then the codes for alerts. The three groups share one range, and no number
 * occurs twice. Warnings and alerts lie between the errors, as 0x2193F does, so the number alone
 * does not tell the group, and a new code must be checked against all three.
 */
#pragma once

// The plug-in's own codes. Their texts are in api/resources/error_texts.cpp.

#include "host/error_code.h"

namespace brod {

// The settings reader gives this and the width error for a single document; a pair gets
// `kInvalidWideDimensionErr` and `kInvalidNarrowDimensionErr`. It checks the width first, so with
// both bad the height is not reported.
inline constexpr ErrorCode kInvalidHeightErr{0x21901};
inline constexpr ErrorCode kInvalidWidthErr{0x21902};
inline constexpr ErrorCode kInvalidJpegQualityErr{0x21903};
// The fallback of the settings reader: for an unknown word under a key without a code of its own,
// or a resolution below 1.
inline constexpr ErrorCode kInvalidArgumentErr{0x21904};
inline constexpr ErrorCode kOverlayKindMismatchErr{0x21905};
inline constexpr ErrorCode kAssetUnreadableErr{0x21906};
inline constexpr ErrorCode kAssetNotFoundErr{0x21907};
inline constexpr ErrorCode kUnsupportedPlaceholderErr{0x21908};
inline constexpr ErrorCode kCannotWriteFileErr{0x2190B};
inline constexpr ErrorCode kInvalidSmoothScrollingErr{0x2190C};
inline constexpr ErrorCode kLinkedArticleNotFoundErr{0x2190D};
// Given for a "Spreads" text other than "all" and for a negative index. Whether the document has
// such a spread is not checked while the settings are read.
inline constexpr ErrorCode kInvalidSpreadsErr{0x2190E};
inline constexpr ErrorCode kCannotBuildOverlayErr{0x2190F};
inline constexpr ErrorCode kNotAMultiStateObjectErr{0x21910};
// When settings are read, this covers an ID that is absent as well as a blank one; under relaxed
// rules just the blank one.
inline constexpr ErrorCode kInvalidContentStackIDErr{0x21911};
// One code for a file that cannot be read, an image whose size cannot be found and an image with a
// side of 0.
inline constexpr ErrorCode kInvalidTocImageErr{0x21912};
inline constexpr ErrorCode kInvalidAssetEntryErr{0x21913};
inline constexpr ErrorCode kUnequalPageSizesErr{0x21914};
inline constexpr ErrorCode kMixedAssetTypesErr{0x21915};
inline constexpr ErrorCode kCannotCreatePackageErr{0x21916};
inline constexpr ErrorCode kCannotOpenArticleErr{0x21917};
inline constexpr ErrorCode kCannotAddToPackageErr{0x21918};
inline constexpr ErrorCode kInvalidArticleIndexErr{0x21919};
inline constexpr ErrorCode kCannotClosePackageErr{0x2191A};
inline constexpr ErrorCode kNoCoverImageErr{0x2191B};
inline constexpr ErrorCode kMissingContentStackIDErr{0x2191D};
inline constexpr ErrorCode kCannotWriteManifestErr{0x2191E};
inline constexpr ErrorCode kCannotRewriteLinksErr{0x2191F};
inline constexpr ErrorCode kCannotWritePropertyListErr{0x21920};
inline constexpr ErrorCode kCannotOpenOutputFolderErr{0x21921};
inline constexpr ErrorCode kCannotCopyArticleErr{0x21922};
inline constexpr ErrorCode kNoMetadataErr{0x21923};
inline constexpr ErrorCode kInvalidJobErr{0x21924};
inline constexpr ErrorCode kArticleNotFoundErr{0x21925};
inline constexpr ErrorCode kCannotCreateTemporaryFileErr{0x21926};
inline constexpr ErrorCode kCannotCreateWorkFolderErr{0x21927};
inline constexpr ErrorCode kEmptyArticleIDErr{0x21928};
inline constexpr ErrorCode kMissingMagazineTitleErr{0x21929};
inline constexpr ErrorCode kMissingVellumNumberErr{0x2192A};
inline constexpr ErrorCode kFolderNotFoundErr{0x2192B};
inline constexpr ErrorCode kNotAFolderErr{0x2192C};
inline constexpr ErrorCode kCannotCreateFolderErr{0x2192D};
inline constexpr ErrorCode kCannotCopyFileErr{0x2192E};
inline constexpr ErrorCode kSmoothScrollingNeedsOnePageErr{0x2192F};
inline constexpr ErrorCode kMultiPageSpreadErr{0x21932};
inline constexpr ErrorCode kNoPageForTocErr{0x21933};
inline constexpr ErrorCode kPanSmallerThanViewportErr{0x21934};
inline constexpr ErrorCode kExporterFailedErr{0x21936};
inline constexpr ErrorCode kPageSizeMismatchErr{0x21938};
inline constexpr ErrorCode kJobOrientationMismatchErr{0x21939};
inline constexpr ErrorCode kArticleOrientationConflictErr{0x2193A};
inline constexpr ErrorCode kInvalidMediaLocationErr{0x2193B};
inline constexpr ErrorCode kWebViewWithoutContentErr{0x2193C};
inline constexpr ErrorCode kDuplicateContentStackIDErr{0x2193D};
inline constexpr ErrorCode kIllegalContentStackIDErr{0x2193E};
inline constexpr ErrorCode kUnsupportedTargetDimensionErr{0x21940};
inline constexpr ErrorCode kNoCommonDimensionErr{0x21941};
// For a pair of layouts. A value below 1 gives it under relaxed rules too, an absent one only
// under strict rules.
inline constexpr ErrorCode kInvalidNarrowDimensionErr{0x21942};
inline constexpr ErrorCode kInvalidWideDimensionErr{0x21943};
inline constexpr ErrorCode kArticleWithoutDimensionsErr{0x21944};
inline constexpr ErrorCode kInvalidLinkDestinationErr{0x21945};
inline constexpr ErrorCode kCannotCreateOutputFolderErr{0x21946};
inline constexpr ErrorCode kEmptyPortraitLayoutErr{0x2194F};
inline constexpr ErrorCode kEmptyLandscapeLayoutErr{0x21950};
inline constexpr ErrorCode kUnequalLayoutPageSizesErr{0x21951};
inline constexpr ErrorCode kButtonWithoutImageErr{0x21952};
inline constexpr ErrorCode kHtmlWithSmoothScrollingErr{0x21954};
inline constexpr ErrorCode kHtmlFlattenedErr{0x21955};
// One empty or non-text name among the "AlternateLayouts" is enough for this.
inline constexpr ErrorCode kInvalidLayoutsErr{0x21956};
inline constexpr ErrorCode kHtmlFormatNotAllowedErr{0x2195C};
inline constexpr ErrorCode kHtmlPageWithoutLayoutPolicyErr{0x2195D};
// For version text that cannot be parsed. A version that parses but does not suit the kind of
// article is moved to one that does, without an error.
inline constexpr ErrorCode kInvalidVersionErr{0x2195E};
inline constexpr ErrorCode kUnknownViewerVersionErr{0x2195F};
inline constexpr ErrorCode kHdFolderMismatchErr{0x21960};
inline constexpr ErrorCode kHdImageSizeErr{0x21961};
inline constexpr ErrorCode kTooManyPackageItemsErr{0x21965};
// The numbers from 0x21966 to 0x21977 are not used here.
inline constexpr ErrorCode kNoOutputFileErr{0x21978};
inline constexpr ErrorCode kNoDocumentErr{0x21979};
inline constexpr ErrorCode kNoPreferencesDialogErr{0x2197A};
/// A file that the folder for generated assets holds is in the way of one that the export makes.
inline constexpr ErrorCode kGeneratedAssetTakenErr{0x2197B};
/// A file that a folder export's folder holds is in the way of one that the export writes.
inline constexpr ErrorCode kOutputFolderFileTakenErr{0x2197C};

// Warnings never end an operation.
inline constexpr ErrorCode kInvalidScrollContentPositionWarning{0x2193F};
inline constexpr ErrorCode kOverlayDefinitionsDifferWarning{0x21947};
inline constexpr ErrorCode kEmptyStateWarning{0x21953};
inline constexpr ErrorCode kFontNotEmbeddedWarning{0x21957};
inline constexpr ErrorCode kFontRestrictedWarning{0x21958};
inline constexpr ErrorCode kFontMissingWarning{0x21959};
inline constexpr ErrorCode kUnsupportedHtmlOverlayWarning{0x21962};
inline constexpr ErrorCode kPageClickNotSupportedWarning{0x21963};
inline constexpr ErrorCode kTrustedContentClearedWarning{0x21964};

// These only identify an alert.
inline constexpr ErrorCode kMissingOverlayAssetsAlert{0x2195A};
inline constexpr ErrorCode kBookMissingOverlayAssetsAlert{0x2195B};

}  // namespace brod
