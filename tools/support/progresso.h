// How far a long run is: on a terminal one line redrawn in place (documents
// done of the total, rate, time left), on a terminal that cannot redraw a
// plain line at every tenth of the work and at least every ten seconds.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace brevantor::ferramenta {

enum class ModoProgresso {
  kNenhum,     // nothing is written
  kLinhas,     // plain lines
  kRedesenho,  // one line redrawn in place
};

class Progresso {
 public:
  using Relogio = std::function<std::chrono::steady_clock::time_point()>;

  Progresso(std::ostream& destino, ModoProgresso modo,
            Relogio relogio = std::chrono::steady_clock::now);

  void Comecar(size_t total);
  // After each document.
  void Avancar(size_t feitos);
  // Takes the redrawn line away, before other output goes to the terminal;
  // the next Avancar draws it again.
  void Limpar();
  void Terminar();

  // "done/total, rate, time left" for a run that has taken `segundos`.
  static std::string Estado(size_t feitos, size_t total, double segundos);

 private:
  void Desenhar(size_t feitos);

  std::ostream& destino_;
  bool terminal_;
  bool mostrar_;
  Relogio relogio_;
  std::chrono::steady_clock::time_point inicio_;
  std::chrono::steady_clock::time_point ultima_;
  size_t total_ = 0;
  size_t feitos_ = 0;
  size_t ultima_decima_ = 0;
  bool desenhada_ = false;
};

}  // namespace brevantor::ferramenta
