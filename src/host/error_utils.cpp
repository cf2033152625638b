/*
 * Answers from the plug-in's error texts by linear search, the first match winning.
 */
#include "host/error_utils.h"

bool CErrorStringService::HasUserErrorString(ErrorCode code) const {
  // An entry whose text is empty counts as missing.
  return !GetUserErrorString(code).empty();
}

TWString CErrorStringService::GetUserErrorString(ErrorCode code) const {
  if (const IPlugIn* plugIn = host::PlugIns().Find(plugIn_)) {
    for (const ErrorTextResource& entry : plugIn->Resources().errorTexts) {
      if (entry.code == code) return TWString(entry.text);
    }
  }
  return {};
}
