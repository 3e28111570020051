// Reading a text value of the registry, in the view of this library's
// bitness.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <optional>

#include "platform/variant.h"

namespace brevantor {

// The REG_SZ value `name` (nullptr: the key's default value) of
// `root`\`subkey`; nothing when the key or the value is missing, of another
// type or larger than 64 KiB.
std::optional<Text> RegistryText(HKEY root, const Text& subkey, const wchar_t* name);

}  // namespace brevantor
