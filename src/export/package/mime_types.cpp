/*
 * Finds the MIME type that belongs to a file extension. The rows are grouped by type, which is
 * easy to edit but slow to search, so the first lookup turns them into a map from extension to
 * type, and that map answers this and later lookups. To support another extension, add it to a
 * row; nothing else here has to change.
 */
#include "export/package/mime_types.h"

#include <map>

namespace brod {
namespace {

// Both views point to string literals, which last for the whole run, so a view of a name can be
// copied into the map and handed to callers without copying its text.
struct MimeType {
  WideView name;
  /// Separated by spaces.
  WideView extensions;
};

// Some rows differ from today's registrations, "mpg" and "m4v" among them. Viewers rely on these.
constexpr MimeType kMimeTypes[] = {
    {u"application/excel", u"xl xla xlb xlc xld xlk xll xlm xls xlt xlv xlw"},
    {u"application/msword", u"doc dot word"},
    {u"application/mswrite", u"wri"},
    {u"application/pdf", u"pdf"},
    {u"application/postscript", u"eps ps"},
    {u"application/streamingmedia", u"ssm"},
    {u"application/vnd.ms-opentype", u"otf"},
    {u"application/vnd.rn-realmedia", u"rm"},
    {u"application/wordperfect", u"wp wp5 wp6 wpd"},
    {u"application/x-director", u"dir"},
    {u"application/x-dvi", u"dvi"},
    {u"application/x-font-ttf", u"ttc ttf"},
    {u"application/x-gzip", u"gz gzip"},
    {u"application/x-java-commerce", u"jcm"},
    {u"application/x-ksh", u"ksh"},
    {u"application/x-latex", u"latex"},
    {u"application/x-perl", u"pl"},
    {u"application/x-project", u"mpc"},
    {u"application/x-python", u"py"},
    {u"application/x-shockwave-flash", u"swf"},
    {u"application/x-tar", u"tar"},
    {u"application/x-tex", u"tex"},
    {u"application/x-texinfo", u"texi texinfo"},
    {u"application/x-troff", u"roff t tr"},
    {u"application/zip", u"zip"},
    {u"audio/aiff", u"aif aifc aiff"},
    {u"audio/basic", u"au snd"},
    {u"audio/it", u"it"},
    {u"audio/make", u"my pfunk"},
    {u"audio/mid", u"rmi"},
    {u"audio/midi", u"kar mid midi"},
    {u"audio/mod", u"mod"},
    {u"audio/mp4", u"mp4a"},
    {u"audio/mpeg", u"m2a m4a mp2 mp3 mpa mpg mpga"},
    {u"audio/nspaudio", u"la"},
    {u"audio/ogg", u"ogg"},
    {u"audio/tsp-audio", u"tsi"},
    {u"audio/tsplayer", u"tsp"},
    {u"audio/voc", u"voc"},
    {u"audio/voxware", u"vox"},
    {u"audio/wav", u"wav"},
    {u"audio/x-gsm", u"gsd gsm"},
    {u"audio/x-jam", u"jam"},
    {u"audio/x-liveaudio", u"lam"},
    {u"audio/x-pn-realaudio", u"ram rmm rmp"},
    {u"audio/x-psid", u"sid"},
    {u"audio/x-realaudio", u"ra"},
    {u"audio/x-twinvq", u"vqf"},
    {u"audio/x-twinvq-plugin", u"vqe vql"},
    {u"audio/xm", u"xm"},
    {u"image/bmp", u"bm bmp"},
    {u"image/cmu-raster", u"ras rast"},
    {u"image/fif", u"fif"},
    {u"image/gif", u"gif"},
    {u"image/ief", u"ief iefs"},
    {u"image/jpeg", u"jfif jfif-tbnl jpe jpeg jpg"},
    {u"image/jutvision", u"jut"},
    {u"image/pict", u"pic pict"},
    {u"image/png", u"png x-png"},
    {u"image/svg+xml", u"svg"},
    {u"image/tiff", u"tif tiff"},
    {u"image/vnd.rn-realflash", u"rf"},
    {u"image/x-dwg", u"svf"},
    {u"image/x-icon", u"ico"},
    {u"image/x-jps", u"jps"},
    {u"image/x-pcx", u"pcx"},
    {u"image/x-pict", u"pct"},
    {u"image/x-quicktime", u"qif qti qtif"},
    {u"image/x-rgb", u"rgb"},
    {u"image/x-xwd", u"xwd"},
    {u"image/xbm", u"xbm"},
    {u"image/xpm", u"xpm"},
    {u"text/css", u"css"},
    {u"text/csv", u"csv"},
    {u"text/html", u"htm html htmls htx shtml"},
    {u"text/javascript", u"js"},
    {u"text/json", u"json"},
    {u"text/plain", u"conf cxx def idc ini jav java sdml text txt"},
    {u"text/richtext", u"rt rtf rtx"},
    {u"text/webviewhtml", u"htt"},
    {u"text/x-speech", u"talk"},
    {u"text/xml", u"xml"},
    {u"video/animaflex", u"afl"},
    {u"video/avs-video", u"avs"},
    {u"video/dl", u"dl"},
    {u"video/fli", u"fli"},
    {u"video/gl", u"gl"},
    {u"video/mp4", u"mp4"},
    {u"video/mpeg", u"m1v m2v m4v mpe mpeg"},
    {u"video/quicktime", u"moov mov qt"},
    {u"video/vdo", u"vdo"},
    {u"video/vivo", u"viv vivo"},
    {u"video/vnd.rn-realvideo", u"rv"},
    {u"video/vosaic", u"vos"},
    {u"video/x-amt-showrun", u"xsr"},
    {u"video/x-dv", u"dif dv"},
    {u"video/x-flv", u"flv"},
    {u"video/x-ms-asf", u"asf"},
    {u"video/x-msvideo", u"avi"},
    {u"video/x-qtc", u"qtc"},
    {u"video/x-scm", u"scm"},
    {u"video/x-sgi-movie", u"movie mv"},
    {u"www/mime", u"mime"},
    {u"x-world/x-svr", u"svr"},
    {u"xgl/movie", u"xmz"},
};

using MimeTable = std::map<WideString, WideView, std::less<>>;

// Enters each extension of a row under its own key: the row "audio/aiff" yields "aif", "aifc" and
// "aiff", all with that type. emplace keeps an entry that is already there, so an extension listed
// in two rows would silently keep the type of the upper one. To give an extension another type,
// move it to the other row instead of repeating it further down.
MimeTable BuildMimeTable() {
  MimeTable table;
  for (const auto& [name, extensions] : kMimeTypes) {
    // The vector from Split lives as long as the loop, so its strings can be moved into the keys.
    // Two spaces in a row in the table could yield an empty extension as a key, so keep them
    // single.
    for (WideString& extension : Split(extensions, u' ')) table.emplace(std::move(extension), name);
  }
  return table;
}

}  // namespace

// The match is exact: "jpg" finds image/jpeg, while "JPG" and ".jpg" find nothing. The caller
// chooses what to use for an unknown extension.
std::optional<WideView> LookupMimeType(WideView extension) {
  // Built once, by the first call; the language makes other threads wait until that is done. It is
  // const from then on, so lookups need no lock.
  static const MimeTable kTable = BuildMimeTable();
  // std::less<> in the map's type lets find compare the view with the keys directly, without first
  // making a WideString of it.
  const auto found = kTable.find(extension);
  return found != kTable.end() ? std::optional(found->second) : std::nullopt;
}

}  // namespace brod
