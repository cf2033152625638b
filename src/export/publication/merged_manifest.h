#pragma once

#include "export/publication/article_check.h"

namespace brod {

/// The title and the number, joined by "_", without the characters that an ID must not have.
WideString MakeVellumId(const Metadata& metadata);

/// Writes the document that describes the publication and lists its articles. The job must have
/// passed both checks. An earlier file is replaced only on success.
ErrorCode WriteMergedManifest(const LXFile& manifestFile, const VellumJob& job,
                              const ArticleCheckResult& checked);

}  // namespace brod
