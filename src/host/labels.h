#pragma once

#include <utility>
#include <vector>

#include "host/error_code.h"
#include "host/session.h"
#include "host/uid.h"
#include "host/wide_string.h"

/// The key under which an object keeps its default label, the designer's free text.
inline constexpr WideView kDefaultLabelKey = u"Label";

/// Keys with their values.
using LabelList = std::vector<std::pair<WideString, WideString>>;

/// The script labels of page items, and of a document through `IDocument::GetRoot`.
class IScriptLabel : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x7703};

  /// False for spreads, pages and states.
  virtual bool CanHaveLabels(UIDRef object) const = 0;

  /// Empty when there is no such label.
  virtual WideString GetLabel(UIDRef object, WideView key) const = 0;
  WideString GetDefaultLabel(UIDRef object) const { return GetLabel(object, kDefaultLabelKey); }
  /// All of them, the default label too, ordered by key.
  virtual LabelList GetLabels(UIDRef object) const = 0;

  /// Sets them in order, as one undoable change. An empty value removes its label.
  virtual ErrorCode SetLabels(UIDRef object, const LabelList& labels) = 0;
  ErrorCode SetLabel(UIDRef object, WideView key, WideView value) {
    return SetLabels(object, {{WideString(key), WideString(value)}});
  }
};

namespace host {

inline IScriptLabel& Labels() { return Service<IScriptLabel>(); }

}  // namespace host
