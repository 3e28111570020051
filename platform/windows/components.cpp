// The operating system's part of the installation's components on Windows.
#include "platform/components.h"

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <shlobj.h>

#include "platform/windows/failure_from_hresult.h"

namespace brevantor {
namespace {

// The machine's common application data folder.
class PastaBaseWindows : public PastaBase {
 public:
  Text ObterPasta() override {
    wchar_t path[MAX_PATH] = {};
    HRESULT hr = SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path);
    if (FAILED(hr)) throw FailureFromHresult(hr);
    Text folder(reinterpret_cast<const char16_t*>(path));
    while (!folder.empty() && folder.back() == u'\\') folder.pop_back();
    return folder;
  }
};

class SistemaFicheirosWindows : public SistemaFicheiros {
 public:
  bool PastaExiste(const Text& sPasta) override {
    DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(sPasta.c_str()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
};

}  // namespace

std::shared_ptr<PastaBase> PastaBaseDaPlataforma() { return std::make_shared<PastaBaseWindows>(); }

std::shared_ptr<SistemaFicheiros> SistemaFicheirosDaPlataforma() {
  return std::make_shared<SistemaFicheirosWindows>();
}

}  // namespace brevantor
