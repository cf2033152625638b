#pragma once

#include "headless/document/model.h"
#include "headless/text/text_layout.h"

namespace headless {

/// Tells, as a notice (`IAlerts::ShowNotice`, which shows one text once), of a text frame on a page
/// that has no room for all of its text, which a designer would otherwise learn of only by looking:
/// "tides.lecd: page 2: the text frame "Lede" has no room for 120 characters, which are left out".
/// Nothing for a frame whose text fits, or that is on no page.
///
/// It is told when the frame is first laid out, as it is drawn or asked about, so that a document
/// costs no layout of its own to be checked.
void NoticeOverflowingText(const Node& frame, const TextLayout& layout);

}  // namespace headless
