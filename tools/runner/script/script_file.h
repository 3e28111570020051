// Reading a host script from a file (or "-" for standard input), as every
// runner does before it plays the script.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "script/script_reader.h"

namespace brevantor::script {

// The exit statuses that every runner shares.
constexpr int kExitScriptError = 1;
constexpr int kExitUsageError = 2;
constexpr int kExitObjectNotCreated = 3;

// The checked statements of the script at path; nothing, after one line on
// errors ("PATH: cannot be read" or "PATH:LINE: message"), when the script
// cannot be read or is refused. A leading byte-order mark is skipped.
std::optional<std::vector<Statement>> ReadScriptFile(const std::string& path, std::ostream& errors);

}  // namespace brevantor::script
