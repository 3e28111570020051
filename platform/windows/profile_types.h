#pragma once

#include <windows.h>

// KERNEL32 declares both functions.
#define BREVANTOR_PROFILE_FUNCTIONS_DECLARED 1
