// Where the tests find the server: the DLL named by BREVANTOR_DLL (a
// Windows path), and whether it should be registered now
// (BREVANTOR_REGISTRY=present or absent; unset skips the registry cases).
#pragma once

#include <string>

namespace brevantor::wine_tests {

std::wstring ServerPath();

enum class Registry { Unknown, Present, Absent };
Registry ExpectedRegistry();

}  // namespace brevantor::wine_tests
