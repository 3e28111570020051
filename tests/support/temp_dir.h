// A temporary folder removed with everything in it at the end of its life.
#pragma once

#include <filesystem>
#include <string>

namespace brevantor::testing {

class PastaTemporaria {
 public:
  PastaTemporaria();
  ~PastaTemporaria();
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;

  const std::filesystem::path& caminho() const { return caminho_; }
  // Writes bytes to a file below the folder, making the folders on its way.
  std::filesystem::path Escrever(const std::string& relativo, const std::string& bytes) const;

 private:
  std::filesystem::path caminho_;
};

}  // namespace brevantor::testing
