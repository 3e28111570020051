// Records the message boxes shown on this thread while it lives.
#pragma once

#include <string>
#include <vector>

#include "message_sink.h"

namespace brevantor::testing {

struct Caixa {
  std::string titulo;
  std::string texto;
  uint32_t estilo;
};

class CaixasCapturadas {
 public:
  CaixasCapturadas()
      : scope_([this](const Text& texto, const Text& titulo, uint32_t estilo) {
          caixas.push_back({ToUtf8(titulo), ToUtf8(texto), estilo});
        }) {}
  std::vector<Caixa> caixas;

 private:
  MessageSinkScope scope_;
};

}  // namespace brevantor::testing
