#pragma once

// What happens when a page opens.

#include "html/export_callback.h"

namespace brod {

/// Settles which member of each effect group shows first: of a reversed slideshow, the last. Both
/// answer the members that the page is to set when it opens. The first takes the markers out of the
/// groups; the second moves them.
std::vector<WideString> CollectBangInitials(const Loom::CHTMLNode& page, IDataBase& database);
std::vector<WideString> MarkReversedInitials(const Loom::CHTMLNode& page, IDataBase& database);

/// Replaces the page's initial effect by triggers for the events that a viewer fires, and adds the
/// effects that those need.
void BuildInitialAndAutoplayTriggers(Loom::CHTMLNode& styleSheet, Loom::CHTMLNode& page,
                                     IDataBase& database, const brod_loom::ILoomCallback& callback,
                                     const std::vector<WideString>& initialMembers);

}  // namespace brod
