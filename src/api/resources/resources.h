#pragma once

#include "host/plug_in.h"

namespace brod {

/// One factory for each implementation that the host may create.
std::span<const ImplementationFactory> FactoryList();
/// Which implementations make up each class, and which services the class announces.
std::span<const ClassResource> ClassTable();
std::span<const TextResource> TextTable();
std::span<const ErrorTextResource> ErrorTextTable();
/// The methods, properties and enumerations of each script provider.
std::span<const ScriptProviderResource> ScriptNameTable();

}  // namespace brod
