#include "headless/session/plug_in_module.h"

#include <dlfcn.h>

namespace headless {

PlugInModule::PlugInModule(const LXFile& file)
    : handle_(dlopen(file.Native().c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (void* entryPoint = handle_ ? dlsym(handle_, kPlugInEntryPoint) : nullptr) {
    plugIn_ = reinterpret_cast<PlugInEntryPoint>(entryPoint)();
  } else {
    problem_ = dlerror();
  }
}

PlugInModule::~PlugInModule() {
  if (handle_) dlclose(handle_);
}

}  // namespace headless
