// The readers of the kinds that play or open something that a URL or a file names.

#include "host/error_utils.h"
#include "host/uri.h"
#include "overlays/asset_list_reader.h"
#include "shared/error_codes.h"
#include "shared/file_names.h"
#include "shared/text_utilities.h"

namespace brod {
namespace {

// Attaches the path to the error, so that whoever reports it can tell which file is meant.
ErrorCode MissingFile(const LXFile& file) {
  return ErrorUtils::TWFailWithSubject(kAssetNotFoundErr, file.Path());
}

// A "URL" takes precedence, and "File" is looked at only without one. One of them is required, and
// a file from either must exist.
ErrorCode ReadMediaSource(MediaSource& media, const Appearance& appearance) {
  const std::optional<WideString> url = GetDictString(appearance.description, u"URL");
  if (!url) {
    if (!appearance.Read(u"File", media.file)) return kInvalidArgumentErr;
    // The overlay would play or show nothing, while the article still says that it has it.
    return media.file.IsFile() ? kSuccess : MissingFile(media.file);
  }

  // A URL that leads to a local file is stored as that file, not as a URL, so the existence check
  // applies to it as well.
  if (const std::optional<LXFile> file = URIToFile(*url)) {
    if (!file->IsFile()) return MissingFile(*file);
    media.file = *file;
  } else if (URI::VerifyURI(*url)) {
    media.url = *url;
  } else {
    return kAssetUnreadableErr;
  }
  return kSuccess;
}

// Schemes do not depend on case, so "MAILTO:" has to compare equal to "mailto". A URL that cannot
// be parsed, or has no scheme, gives an empty word, which matches none of the schemes that
// ReadHyperlinkOverlay tests for.
WideString LowerCaseScheme(WideView url) {
  const std::optional<URI> uri = URI::Parse(url);
  return uri && uri->scheme ? ToLower(*uri->scheme) : WideString();
}

}  // namespace

ErrorCode ReadAudioOverlay(AudioOverlay& audio, const Appearance& appearance) {
  // The source comes first, so that a missing file or bad URL ends the reading before any other
  // key changes the overlay.
  BROD_TRY(ReadMediaSource(audio.media, appearance));
  appearance.Read(u"AutoStart", audio.autoStart);
  appearance.Read(u"AutoStartDelay", audio.autoStartDelay);
  appearance.Read(u"ContinuePlayingInBackground", audio.continuePlayingInBackground);
  return ReadAssetList(audio, appearance, {.tagRequired = true});
}

ErrorCode ReadVideoOverlay(VideoOverlay& video, const Appearance& appearance) {
  BROD_TRY(ReadMediaSource(video.media, appearance));
  appearance.Read(u"PlayInline", video.playInline);
  appearance.Read(u"ShowControlsByDefault", video.showControlsByDefault);
  appearance.Read(u"AllowPause", video.allowPause);
  appearance.Read(u"HideWhenFinishedPlaying", video.hideWhenFinishedPlaying);
  appearance.Read(u"AutoStart", video.autoStart);
  appearance.Read(u"AutoStartDelay", video.autoStartDelay);
  const auto renditions = ReadResolutionKeyedAssets(appearance.description);
  // Only a failed read is an error; an empty list of renditions is accepted.
  if (!renditions) return kInvalidArgumentErr;
  for (const ResolutionKeyedAsset& entry : *renditions) {
    // Keyed by resolution: a second entry for the same one replaces the first, while renditions
    // that an earlier description gave for other resolutions stay.
    video.renditions[entry.resolution] = {entry.file, entry.path, entry.resolutionPath};
  }
  return kSuccess;
}

ErrorCode ReadWebViewOverlay(WebViewOverlay& webView, const Appearance& appearance) {
  BROD_TRY(ReadMediaSource(webView.media, appearance));
  appearance.Read(u"HasSoftBottom", webView.hasSoftBottom);
  appearance.Read(u"ScaleContentToFit", webView.scaleContentToFit);
  appearance.Read(u"UseTransparentBackground", webView.useTransparentBackground);
  appearance.Read(u"UserInteractionEnabled", webView.userInteractionEnabled);
  appearance.Read(u"AutoStart", webView.autoStart);
  appearance.Read(u"AutoStartDelay", webView.autoStartDelay);
  appearance.Read(u"IsTrustedContent", webView.isTrustedContent);
  // The list may be absent, and measuring is switched off for its assets.
  return ReadAssetList(webView, appearance, {.listRequired = false, .measure = false});
}

ErrorCode ReadHyperlinkOverlay(HyperlinkOverlay& link, const Appearance& appearance) {
  const std::optional<WideString> url = GetDictString(appearance.description, u"URL");
  // Tested before anything is stored, so a refused link leaves a known overlay as it was.
  if (!url || !IsAllowedLinkUri(*url)) return kAssetUnreadableErr;
  const WideString scheme = LowerCaseScheme(*url);

  // Only mail links are encoded here; any other URL is stored just as the description gives it.
  link.url = scheme == u"mailto" ? EncodeUtf8ForUri(*url) : *url;
  appearance.Read(u"RequireNavigationConfirmation", link.requireNavigationConfirmation);
  appearance.Read(u"UpStateImage", link.upStateImage);
  appearance.Read(u"DownStateImage", link.downStateImage);
  // For these schemes the description's "OpenInApplication" is not even read, so a true there has
  // no effect.
  if (scheme == u"mailto" || scheme == u"sms" || scheme == u"tel") {
    // Only the device's own apps can send a message or make a call.
    link.openInApplication = false;
  } else {
    appearance.Read(u"OpenInApplication", link.openInApplication);
  }
  return kSuccess;
}

ErrorCode ReadAdOverlay(AdOverlay& ad, const Appearance& appearance) {
  appearance.Read(u"Slotname", ad.slotname);
  appearance.Read(u"Slotsize", ad.slotsize);
  appearance.Read(u"Keywords", ad.keywords);
  appearance.Read(u"BlockingKeywords", ad.blockingKeywords);
  appearance.Read(u"KeyValuePairs", ad.keyValuePairs);
  return ReadAssetList(ad, appearance, {.listRequired = false});
}

}  // namespace brod
