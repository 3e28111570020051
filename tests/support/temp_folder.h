// A folder of its own under the system's temporary folder for one test, with
// helpers to put files into it and read them back byte for byte. The folder
// and everything in it are removed when the object goes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brevantor::test_support {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of an entry of the folder (which need not exist).
  std::string PathOf(std::string_view name) const;
  // Creates or overwrites the file with exactly these bytes.
  void Write(std::string_view name, std::string_view bytes) const;
  // The file's bytes; nothing when it does not exist.
  std::optional<std::string> Read(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace brevantor::test_support
