/*
 * Puts a checking buffer between an ostream and its real destination, so that the reason for the
 * first failure outlives later calls. Writes arrive through xsputn or overflow and flushes through
 * sync; each clears errno first, so that a stale value is not taken for the cause. After a failure
 * they refuse all work, which makes the stream turn bad.
 */
#include "saida_verificada.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace brevantor::ferramenta {

void EscritaVerificada::Falhou(int erro) {
  if (falha_) return;
  falha_ =
      erro == 0 ? std::string("the system gave no reason") : std::generic_category().message(erro);
}

EscritaVerificada::int_type EscritaVerificada::overflow(int_type c) {
  if (falha_) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  errno = 0;
  if (traits_type::eq_int_type(destino_->sputc(traits_type::to_char_type(c)), traits_type::eof())) {
    Falhou(errno);
    return traits_type::eof();
  }
  return c;
}

std::streamsize EscritaVerificada::xsputn(const char* s, std::streamsize n) {
  if (falha_) return 0;
  errno = 0;
  const std::streamsize escritos = destino_->sputn(s, n);
  // A short write counts as a failure, even if part of the text was accepted.
  if (escritos < n) Falhou(errno);
  return escritos;
}

int EscritaVerificada::sync() {
  if (falha_) return -1;
  errno = 0;
  if (destino_->pubsync() != 0) {
    Falhou(errno);
    return -1;
  }
  return 0;
}

SaidaVerificada::SaidaVerificada(std::streambuf* destino)
    : std::ostream(nullptr), escrita_(destino) {
  // The base is constructed before escrita_, so the buffer can only be attached here; this also
  // clears the badbit that a null buffer sets.
  rdbuf(&escrita_);
}

std::optional<std::string> SaidaVerificada::Falha() {
  flush();
  return escrita_.Falha();
}

FicheiroVerificado::FicheiroVerificado(const std::string& nome)
    : std::ostream(nullptr), escrita_(&ficheiro_) {
  rdbuf(&escrita_);
  // A path from a UTF-8 name is a wide one on Windows.
  const std::u8string nome_utf8(nome.begin(), nome.end());
  errno = 0;
  if (!ficheiro_.open(std::filesystem::path(nome_utf8),
                      std::ios::out | std::ios::binary | std::ios::trunc)) {
    escrita_.Falhou(errno);
    setstate(std::ios::badbit);
  }
}

std::optional<std::string> FicheiroVerificado::Falha() {
  flush();
  return escrita_.Falha();
}

std::optional<std::string> FicheiroVerificado::Fechar() {
  flush();
  if (ficheiro_.is_open()) {
    errno = 0;
    // Closed even after an earlier failure, whose reason Falhou then keeps.
    if (!ficheiro_.close()) escrita_.Falhou(errno);
  }
  return escrita_.Falha();
}

}  // namespace brevantor::ferramenta
