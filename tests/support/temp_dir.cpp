#include "support/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace brevantor::testing {

PastaTemporaria::PastaTemporaria() {
  std::string modelo = (std::filesystem::temp_directory_path() / "brevantor-XXXXXX").string();
  if (mkdtemp(modelo.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  caminho_ = modelo;
}

PastaTemporaria::~PastaTemporaria() {
  std::error_code ignorado;
  std::filesystem::remove_all(caminho_, ignorado);
}

std::filesystem::path PastaTemporaria::Escrever(const std::string& relativo,
                                                const std::string& bytes) const {
  auto destino = caminho_ / relativo;
  std::filesystem::create_directories(destino.parent_path());
  std::ofstream(destino, std::ios::binary) << bytes;
  return destino;
}

}  // namespace brevantor::testing
