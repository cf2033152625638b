#pragma once

#include <string>

#include "host/plug_in.h"

namespace headless {

/// A plug-in's module, loaded for as long as this lives.
class PlugInModule : Pinned {
 public:
  explicit PlugInModule(const LXFile& file);
  ~PlugInModule();

  /// Null when the file is no plug-in; `Problem` then says why.
  IPlugIn* PlugIn() const { return plugIn_; }
  const std::string& Problem() const { return problem_; }

 private:
  void* handle_;
  IPlugIn* plugIn_ = nullptr;
  std::string problem_;
};

}  // namespace headless
