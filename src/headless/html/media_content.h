#pragma once

#include "headless/html/article.h"

namespace headless {

HtmlMediaFormat MediaFormatOf(const Node& item);

/// The movie or sound that `frame` shows, or null.
const Node* MediaIn(const Node& frame);

/// The same, but null too for one whose format no viewer plays.
const Node* PlayableMediaIn(const Node& frame);

/// One in a state that does not show at rest stays silent.
bool PlaysOnLoad(const Node& media);

/// Appends the poster and the player to the content of the frame, and copies the media's file.
void AddMedia(HtmlArticle& article, const Node& media, CHTMLNode& content);

}  // namespace headless
