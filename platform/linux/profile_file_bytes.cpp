#include "platform/profile_file_bytes.h"

#include "platform/code_page.h"
#include "profile_file.h"

namespace brevantor {

ProfileFileBytes ReadProfileFileBytes(const Text& file_name) {
  profile::FileContents file = profile::ReadWholeFile(profile::PathFrom1252(ToAnsi(file_name)));
  switch (file.status) {
    case profile::ReadStatus::kRead:
      return {ProfileFileState::kRead, std::move(file.bytes)};
    case profile::ReadStatus::kMissing:
      return {ProfileFileState::kMissing, {}};
    case profile::ReadStatus::kFailed:
      break;
  }
  return {ProfileFileState::kNotRead, {}};
}

}  // namespace brevantor
