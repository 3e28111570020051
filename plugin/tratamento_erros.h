// The event handler template: a member's body runs under a handler that
// catches every failure, skips the rest of the body and shows one message
// box "Erro " followed by the failure's description, with the member's
// title. Nothing reaches the host.
#pragma once

#include <exception>
#include <new>

#include "platform/message_box.h"
#include "platform/variant.h"

namespace brevantor {

inline void MostrarErro(const Text& sTitulo, const Text& sDescricao) {
  ShowMessageBox(u"Erro " + sDescricao, sTitulo, kMessageBoxExclamationOk);
}

// Replaces every occurrence of segredo in texto by "***".
Text Mascarar(Text texto, const Text& segredo);

// segredo, when given, is masked in the description shown: a component's
// error may repeat the database password.
template <class Corpo>
void ComTratamentoDeErros(const Text& sTitulo, Corpo&& corpo,
                          const Text* segredo = nullptr) noexcept {
  try {
    try {
      corpo();
    } catch (const Failure& falha) {
      MostrarErro(sTitulo, segredo ? Mascarar(falha.Description(), *segredo) : falha.Description());
    } catch (const std::bad_alloc&) {
      MostrarErro(sTitulo, u"Out of memory");
    } catch (const std::exception& falha) {
      MostrarErro(sTitulo, FromUtf8(falha.what()));
    } catch (...) {
      MostrarErro(sTitulo, Text());
    }
  } catch (...) {
    // The box itself could not be shown; the host still gets a normal return.
  }
}

}  // namespace brevantor
