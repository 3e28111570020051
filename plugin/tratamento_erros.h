// The event handler template: a member's body runs under a handler that
// catches every failure, skips the rest of the body and shows one message
// box "Erro " followed by the failure's description, with the member's
// title. Nothing reaches the host.
#pragma once

#include <exception>
#include <new>

#include "platform/message_box.h"
#include "platform/variant.h"
#include "platform/withheld_message.h"

namespace brevantor {

// The text of the box: "Erro " followed by the failure's description.
inline Text TextoDoErro(const Text& sDescricao) { return u"Erro " + sDescricao; }

inline void MostrarErro(const Text& sTitulo, const Text& sDescricao) {
  ShowMessageBox(TextoDoErro(sDescricao), sTitulo, kMessageBoxExclamationOk);
}

// sPassword, when given, is the database password: a description that
// holds it is withheld, as a component's error may repeat it.
template <class Corpo>
void SobTratamentoDeErros(const Text& sTitulo, Corpo&& corpo,
                          const Text* sPassword = nullptr) noexcept {
  const auto mostrar = [&](const Text& sDescricao) {
    MostrarErro(sTitulo, sPassword ? WithholdSecrets(sDescricao, *sPassword) : sDescricao);
  };
  try {
    try {
      corpo();
    } catch (const Failure& falha) {
      mostrar(falha.Description());
    } catch (const std::bad_alloc&) {
      MostrarErro(sTitulo, u"Out of memory");
    } catch (const std::exception& falha) {
      mostrar(FromUtf8(falha.what()));
    } catch (...) {
      MostrarErro(sTitulo, Text());
    }
  } catch (...) {
    // The box itself could not be shown; the host still gets a normal return.
  }
}

}  // namespace brevantor
