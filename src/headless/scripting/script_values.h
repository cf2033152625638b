#pragma once

// Script values as JSON, in both directions; docs/scripts.md describes the forms.

#include <functional>

#include "headless/scripting/script_syntax.h"

namespace headless {

class ScriptValueReader {
 public:
  using Warn = std::function<void(const std::string&)>;

  /// `warn` hears what a document misses when it is opened.
  ScriptValueReader(ScriptContext context, Warn warn)
      : context_(std::move(context)), warn_(std::move(warn)) {}

  const ScriptContext& Context() const { return context_; }

  /// Opens the documents that the value names, and leaves the last of them active. Throws a
  /// `ScriptError` for a malformed value and for a document or item that is not there.
  ScriptData Read(const ScriptPlace& place) const;

 private:
  ScriptData ReadObject(const ScriptPlace& place) const;
  LXFile ReadFile(const ScriptPlace& path) const;
  IDocument& ReadDocument(const ScriptPlace& path) const;
  UIDRef ReadItem(const ScriptPlace& place) const;

  ScriptContext context_;
  Warn warn_;
};

/// On one line. Paths are absolute.
std::string WriteScriptValue(const ScriptData& value);

}  // namespace headless
