#pragma once

// Each of these writes a picture, and appends its element to the content of the item's box.

#include "headless/html/article.h"

namespace headless {

/// A placed image, or the poster of a movie or sound, whose box is its frame's.
void AddPlacedImage(HtmlArticle& article, const Node& item, CHTMLNode& content);

/// The fill or the stroke of a frame whose shape CSS cannot draw.
void AddShapeFill(HtmlArticle& article, const Node& frame, CHTMLNode& content);
void AddShapeStroke(HtmlArticle& article, const Node& frame, CHTMLNode& content);

/// The item with all that it holds, and with its opacity.
void AddWholeItem(HtmlArticle& article, const Node& item, CHTMLNode& content);

}  // namespace headless
