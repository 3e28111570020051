// brevantor-tool on Windows: the command line read in UTF-16 and passed on
// in UTF-8; the reports written as the UTF-8 bytes they are (no CRLF added),
// in the UTF-8 code page on a console; the progress bar redrawn in place on
// a console that follows the terminal sequences, plain progress lines on
// one that does not, none elsewhere or when TERM is "dumb".
// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ferramenta.h"

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace {

struct LibertarLocal {
  void operator()(LPWSTR* argumentos) const { LocalFree(argumentos); }
};

std::string Utf8(const wchar_t* texto) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, texto, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return {};
  std::string utf8(static_cast<size_t>(bytes - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, texto, -1, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

std::vector<std::string> Argumentos() {
  int quantos = 0;
  std::unique_ptr<LPWSTR, LibertarLocal> lista(CommandLineToArgvW(GetCommandLineW(), &quantos));
  std::vector<std::string> argumentos;
  for (int i = 1; lista && i < quantos; ++i) argumentos.push_back(Utf8(lista.get()[i]));
  return argumentos;
}

// The console's output code page set to UTF-8 while the tool runs.
class ConsolaUtf8 {
 public:
  ConsolaUtf8() : anterior_(GetConsoleOutputCP()) {
    if (anterior_ != 0) SetConsoleOutputCP(CP_UTF8);
  }
  ~ConsolaUtf8() {
    if (anterior_ != 0) SetConsoleOutputCP(anterior_);
  }
  ConsolaUtf8(const ConsolaUtf8&) = delete;
  ConsolaUtf8& operator=(const ConsolaUtf8&) = delete;

 private:
  UINT anterior_;
};

// The terminal sequences of the progress bar followed on a console while
// the tool runs; not a console (a file, a pipe) or one that cannot follow
// them: not a terminal.
class SequenciasDeTerminal {
 public:
  explicit SequenciasDeTerminal(HANDLE consola) : consola_(consola) {
    consola_existe_ = GetConsoleMode(consola_, &anterior_) != 0;
    activas_ =
        consola_existe_ && SetConsoleMode(consola_, anterior_ | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  }
  ~SequenciasDeTerminal() {
    if (activas_) SetConsoleMode(consola_, anterior_);
  }
  SequenciasDeTerminal(const SequenciasDeTerminal&) = delete;
  SequenciasDeTerminal& operator=(const SequenciasDeTerminal&) = delete;

  brevantor::ferramenta::ModoProgresso Modo() const {
    namespace f = brevantor::ferramenta;
    if (!consola_existe_) return f::ModoProgresso::kNenhum;
    const f::ModoProgresso modo = f::ModoDoTerminal(true, std::getenv("TERM"));
    if (modo == f::ModoProgresso::kNenhum || activas_) return modo;
    return f::ModoProgresso::kLinhas;
  }

 private:
  HANDLE consola_;
  DWORD anterior_ = 0;
  bool consola_existe_ = false;
  bool activas_ = false;
};

}  // namespace

int main() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const ConsolaUtf8 consola;
  const SequenciasDeTerminal sequencias(GetStdHandle(STD_ERROR_HANDLE));
  const int codigo = brevantor::ferramenta::CorrerFerramenta(Argumentos(), std::cout, std::cerr,
                                                             sequencias.Modo());
  std::cout.flush();
  return codigo;
}
