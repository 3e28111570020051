// An INI file's bytes as the profile functions find them, for a reader that
// must see the file the way they do (the support tool's warnings).
#pragma once

#include <string>

#include "platform/variant.h"

namespace brevantor {

enum class ProfileFileState {
  kRead,     // the profile functions read this file; bytes holds it whole
  kMissing,  // there is no file of that name
  kNotRead,  // there is something of that name that they do not read (a
             // folder, a device, or a file larger than they take)
};

struct ProfileFileBytes {
  ProfileFileState state = ProfileFileState::kMissing;
  std::string bytes;
};

// The file named as the plug-in names it to the profile functions: its name
// in the system's ANSI code page.
ProfileFileBytes ReadProfileFileBytes(const Text& file_name);

}  // namespace brevantor
