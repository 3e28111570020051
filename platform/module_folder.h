#pragma once

#include "platform/variant.h"

namespace brevantor {

// The folder that holds the plug-in's own library file, without a separator
// at its end.
Text ModuleFolder();

// The platform's path separator: "\" on Windows, "/" elsewhere.
Text PathSeparator();

}  // namespace brevantor
