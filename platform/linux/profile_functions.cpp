// Placeholder until the INI layer lands.
#include "platform/profile_functions.h"

DWORD GetPrivateProfileStringA(LPCSTR, LPCSTR, LPCSTR, LPSTR buffer, DWORD size, LPCSTR) {
  if (size > 0) buffer[0] = 0;
  return 0;
}
BOOL WritePrivateProfileStringA(LPCSTR, LPCSTR, LPCSTR, LPCSTR) { return 0; }
