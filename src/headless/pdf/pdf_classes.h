#pragma once

#include "headless/objects/object_model.h"

namespace headless {

/// Declares the class that writes a PDF, and the implementations that PDF commands are made of.
void DeclarePdfClasses(ObjectModel& model);

}  // namespace headless
