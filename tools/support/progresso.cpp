/*
 * Shows progress from one set of counters, either as a bar redrawn in place or as plain lines,
 * both held back so that a fast run does not flood the output. Comecar sets the total, the start
 * time and the marks that Avancar compares against, so it has to come first. Avancar then decides
 * whether anything is due, and Terminar leaves the final bar on a line of its own.
 */
#include "progresso.h"

#include <cstdio>

namespace brevantor::ferramenta {
namespace {

constexpr auto kRedesenho = std::chrono::milliseconds(100);
constexpr auto kLinhaSimples = std::chrono::seconds(10);
constexpr size_t kLarguraBarra = 30;

// Rounds to the nearest second before splitting, so 59.6 gives 01:00 and not 00:60.
std::string Duracao(double segundos) {
  const long total = static_cast<long>(segundos + 0.5);
  char texto[32];
  if (total >= 3600) {
    std::snprintf(texto, sizeof texto, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60,
                  total % 60);
  } else {
    std::snprintf(texto, sizeof texto, "%02ld:%02ld", total / 60, total % 60);
  }
  return texto;
}

}  // namespace

Progresso::Progresso(std::ostream& destino, ModoProgresso modo, Relogio relogio)
    : destino_(destino),
      terminal_(modo == ModoProgresso::kRedesenho),
      mostrar_(modo != ModoProgresso::kNenhum),
      relogio_(std::move(relogio)) {}

std::string Progresso::Estado(size_t feitos, size_t total, double segundos) {
  std::string texto = std::to_string(feitos) + "/" + std::to_string(total) + " documents";
  // Avoids dividing by zero in the rate and the time left. For 20 of 50 in 10 seconds the rate is
  // 2.0, and the 30 left take 00:15.
  if (segundos <= 0 || feitos == 0) return texto;
  const double ritmo = static_cast<double>(feitos) / segundos;
  char numero[32];
  std::snprintf(numero, sizeof numero, "%.1f", ritmo);
  texto += ", " + std::string(numero) + " documents/s";
  if (feitos < total)
    texto += ", " + Duracao(static_cast<double>(total - feitos) / ritmo) + " left";
  return texto;
}

void Progresso::Comecar(size_t total) {
  total_ = total;
  feitos_ = 0;
  ultima_decima_ = 0;
  inicio_ = ultima_ = relogio_();
  if (!mostrar_) return;
  if (terminal_) {
    Desenhar(0);
  } else {
    destino_ << "progress: " << Estado(0, total_, 0) << "\n" << std::flush;
  }
}

void Progresso::Desenhar(size_t feitos) {
  const auto agora = relogio_();
  const double segundos = std::chrono::duration<double>(agora - inicio_).count();
  // Whole cells only: 7 of 20 fills 7 * 30 / 20 = 10. An empty run shows a full bar. feitos must
  // not exceed total_, or the unsigned subtraction below would wrap.
  const size_t cheios = total_ == 0 ? kLarguraBarra : feitos * kLarguraBarra / total_;
  destino_ << "\r[" << std::string(cheios, '#') << std::string(kLarguraBarra - cheios, '-') << "] "
           << Estado(feitos, total_, segundos) << "\033[K" << std::flush;
  desenhada_ = true;
  ultima_ = agora;
}

void Progresso::Avancar(size_t feitos) {
  feitos_ = feitos;
  if (!mostrar_) return;
  const auto agora = relogio_();
  if (terminal_) {
    // The last document is drawn however recent the previous drawing was, and so is the first call
    // after Limpar.
    if (!desenhada_ || agora - ultima_ >= kRedesenho || feitos == total_) Desenhar(feitos);
    return;
  }
  // With 25 documents the fifth reaches 5 * 10 / 25 = 2. A jump over several tenths prints one
  // line.
  const size_t decima = total_ == 0 ? 10 : feitos * 10 / total_;
  if (decima > ultima_decima_ || agora - ultima_ >= kLinhaSimples) {
    ultima_decima_ = decima;
    ultima_ = agora;
    destino_ << "progress: "
             << Estado(feitos, total_, std::chrono::duration<double>(agora - inicio_).count())
             << "\n"
             << std::flush;
  }
}

void Progresso::Limpar() {
  if (terminal_ && desenhada_) {
    destino_ << "\r\033[K" << std::flush;
    desenhada_ = false;
  }
}

void Progresso::Terminar() {
  if (!terminal_ || !mostrar_) return;
  Desenhar(feitos_);
  destino_ << "\n" << std::flush;
  desenhada_ = false;
}

}  // namespace brevantor::ferramenta
