/*
 * Hands out the plug-in object through an exported, unmangled symbol.
 */
#include "api/plug_in.h"

extern "C" [[gnu::visibility("default")]] IPlugIn* GetPlugIn() { return &brod::ThePlugIn(); }
