// The two profile functions through which INI files are read and written,
// with their Windows signatures. profile_types.h comes from the folder of the
// platform being built: the Windows headers there, our own definitions
// elsewhere.
#pragma once

#include "profile_types.h"

#ifndef BREVANTOR_PROFILE_FUNCTIONS_DECLARED
DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                               LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                LPCSTR lpFileName);
#endif
