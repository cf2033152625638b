#pragma once

#include "api/facade.h"
#include "host/script_data.h"

namespace brod {

/// A publication that is being put together through the facade.
struct PublicationDraft {
  Facade::IBroadsheetFacade& facade;
  VellumJob* job;
  Metadata* metadata;
};

/// Applies a script's record to the job and its metadata; docs/scripts.md lists the keys.
ErrorCode ParseVellumPropertiesRecord(const ScriptContext& context, const ScriptList& record,
                                      const PublicationDraft& draft);

}  // namespace brod
