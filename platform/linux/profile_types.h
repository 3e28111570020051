// The Windows types of the profile functions' signatures.
#pragma once

#include <cstdint>

using DWORD = uint32_t;
using BOOL = int;
using LPCSTR = const char*;
using LPSTR = char*;
