// Output that tells when it was not written: a stream over the buffer of
// standard output or of a file that keeps the system's reason (its errno
// text) for the first write, flush or close that failed, taken at the
// failure itself, before anything else can change errno. Once a write has
// failed the stream is bad and writes nothing more.
#pragma once

#include <fstream>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace brevantor::ferramenta {

// Passes everything on to destino unbuffered (destino buffers), keeping the
// reason of its first failure.
class EscritaVerificada : public std::streambuf {
 public:
  explicit EscritaVerificada(std::streambuf* destino) : destino_(destino) {}

  const std::optional<std::string>& Falha() const { return falha_; }
  // Keeps the reason for a failure that the caller saw (a close), as the
  // first one if there was none before.
  void Falhou(int erro);

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  std::streambuf* destino_;
  std::optional<std::string> falha_;
};

// An output stream over another stream's buffer (standard output's).
class SaidaVerificada : public std::ostream {
 public:
  explicit SaidaVerificada(std::streambuf* destino);

  // What was written pushed on to the destination; the reason of the first
  // failure, if any.
  std::optional<std::string> Falha();

 private:
  EscritaVerificada escrita_;
};

// A file created (or emptied) for writing; its name is UTF-8.
class FicheiroVerificado : public std::ostream {
 public:
  explicit FicheiroVerificado(const std::string& nome);

  // What was written pushed on to the file; the reason of the first failure
  // (the open's included), if any.
  std::optional<std::string> Falha();
  // The file flushed and closed; the reason of the first failure, if any.
  std::optional<std::string> Fechar();

 private:
  std::filebuf ficheiro_;
  EscritaVerificada escrita_;
};

}  // namespace brevantor::ferramenta
