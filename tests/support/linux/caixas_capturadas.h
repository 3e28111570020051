// The boxes of this thread, taken by a message sink instead of standard error.
#pragma once

#include <vector>

#include "message_sink.h"
#include "support/message_capture.h"

namespace brevantor::testing {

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
