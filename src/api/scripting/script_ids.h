#pragma once

// The codes of the main script provider. Their readable names are in resources/script_names.cpp.

#include "host/script_data.h"

namespace brod {

namespace script_method {

inline constexpr ScriptID kExportArticle = MakeScriptID("emni");
inline constexpr ScriptID kExportDocument = MakeScriptID("emn3");
inline constexpr ScriptID kExportArticleWithResults = MakeScriptID("emn2");
inline constexpr ScriptID kExportPublication = MakeScriptID("eitp");
inline constexpr ScriptID kExportPublicationFolder = MakeScriptID("eitd");
inline constexpr ScriptID kExportPublicationFolderPackage = MakeScriptID("eidp");
inline constexpr ScriptID kExportFromDictionary = MakeScriptID("ecmi");
inline constexpr ScriptID kRasterizePage = MakeScriptID("RsPg");
inline constexpr ScriptID kRasterizeItems = MakeScriptID("RsPi");
inline constexpr ScriptID kGetArticleOverlays = MakeScriptID("gaol");
inline constexpr ScriptID kGetPageLayoutInfo = MakeScriptID("gloi");
inline constexpr ScriptID kGetDocumentIds = MakeScriptID("sgdi");
inline constexpr ScriptID kGetPlugInVersions = MakeScriptID("gbrv");
inline constexpr ScriptID kGetArticleVersions = MakeScriptID("gdAv");
inline constexpr ScriptID kGetViewerVersions = MakeScriptID("gVVs");
inline constexpr ScriptID kGetArticleViewerVersions = MakeScriptID("gVAs");
inline constexpr ScriptID kRetiredSlfo = MakeScriptID("slfo");
inline constexpr ScriptID kRetiredGadi = MakeScriptID("gadi");

}  // namespace script_method

namespace script_parameter {

inline constexpr ScriptID kPortrait = MakeScriptID("mipd");
inline constexpr ScriptID kLandscape = MakeScriptID("mild");
inline constexpr ScriptID kDocument = MakeScriptID("DGdc");
inline constexpr ScriptID kOutput = MakeScriptID("hlds");
inline constexpr ScriptID kPairOptions = MakeScriptID("miPm");
inline constexpr ScriptID kDocumentOptions = MakeScriptID("juAP");
inline constexpr ScriptID kMetadata = MakeScriptID("ismd");
inline constexpr ScriptID kArticles = MakeScriptID("mfLS");
inline constexpr ScriptID kProperties = MakeScriptID("exfP");
inline constexpr ScriptID kExportRequest = MakeScriptID("cMId");
inline constexpr ScriptID kOverlaysPortrait = MakeScriptID("mpdO");
inline constexpr ScriptID kOverlaysLandscape = MakeScriptID("mldO");
inline constexpr ScriptID kPlugInVersionKind = MakeScriptID("pbrv");
inline constexpr ScriptID kArticleVersionKind = MakeScriptID("pdAv");
inline constexpr ScriptID kResolveParentPages = MakeScriptID("rmpp");
inline constexpr ScriptID kPageIndex = MakeScriptID("pidx");
inline constexpr ScriptID kPageItems = MakeScriptID("pGpI");
inline constexpr ScriptID kWidth = MakeScriptID("wdwh");
inline constexpr ScriptID kHeight = MakeScriptID("hght");
inline constexpr ScriptID kImageFile = MakeScriptID("kfil");
inline constexpr ScriptID kRasterOptions = MakeScriptID("pPar");
inline constexpr ScriptID kCropBox = MakeScriptID("crbx");

}  // namespace script_parameter

namespace script_enum {

inline constexpr ScriptID kMinimumQuality = MakeScriptID("enMn");
inline constexpr ScriptID kLowQuality = MakeScriptID("enLw");
inline constexpr ScriptID kMediumQuality = MakeScriptID("enMd");
inline constexpr ScriptID kHighQuality = MakeScriptID("enHi");
inline constexpr ScriptID kMaximumQuality = MakeScriptID("enMx");

inline constexpr ScriptID kScrollNever = MakeScriptID("eSSn");
inline constexpr ScriptID kScrollPortrait = MakeScriptID("vert");
inline constexpr ScriptID kScrollLandscape = MakeScriptID("horz");
inline constexpr ScriptID kScrollAlways = MakeScriptID("eSSb");

inline constexpr ScriptID kPortrait = MakeScriptID("high");
inline constexpr ScriptID kLandscape = MakeScriptID("wide");
inline constexpr ScriptID kFromArticles = MakeScriptID("atil");
/// Any code but the three above means this.
inline constexpr ScriptID kBothOrientations = MakeScriptID("both");

inline constexpr ScriptID kRightBinding = MakeScriptID("marr");
/// Any code but the one above means this.
inline constexpr ScriptID kLeftBinding = MakeScriptID("marl");

inline constexpr ScriptID kPlugInVersion = MakeScriptID("brpl");
inline constexpr ScriptID kVellumVersion = MakeScriptID("brvv");
inline constexpr ScriptID kPlistVersion = MakeScriptID("brpv");
inline constexpr ScriptID kArticleVersion = MakeScriptID("brAv");
inline constexpr ScriptID kAllVersions = MakeScriptID("all ");

inline constexpr ScriptID kPolicyOff = MakeScriptID("OFF ");
inline constexpr ScriptID kPolicyRecenter = MakeScriptID("LPRc");
inline constexpr ScriptID kPolicyObjectBased = MakeScriptID("LPOB");
inline constexpr ScriptID kPolicyScale = MakeScriptID("LPSc");
inline constexpr ScriptID kPolicyGuideBased = MakeScriptID("LPGB");
inline constexpr ScriptID kPolicyUseParentPage = MakeScriptID("LPUM");

}  // namespace script_enum

}  // namespace brod
