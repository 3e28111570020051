// Creation of the plug-in object and its connection members.
#include "plugin/solucao.h"

#include "plugin/ligacao_da_empresa.h"
#include "plugin/tratamento_erros.h"

namespace brevantor {

Solucao::Solucao(std::shared_ptr<ComponentFactory> factory)
    : factory_(std::move(factory)), empresa_(std::make_unique<LigacaoDaEmpresa>(*factory_)) {}

// The component is released without being closed: the command module may
// still refer to it.
Solucao::~Solucao() { empresa_->EstadoAtual().moDal.reset(); }

const Solucao::Estado& Solucao::EstadoAtual() const { return empresa_->EstadoAtual(); }

VariantBool Solucao::ConnectionOpen(const Text& sEmpresa, const Text& sUserLogin) {
  bool resultado = false;
  SobTratamentoDeErros(
      kTituloAbertura, [&] { empresa_->Abrir(*factory_, sEmpresa, sUserLogin, resultado); },
      &empresa_->EstadoAtual().msPasswordBD);
  return ToVariantBool(resultado);
}

VariantBool Solucao::ConnectionClose() { return ToVariantBool(empresa_->Fechar()); }

VariantBool Solucao::ConnectionValidate(const Text& sEmpresa, const Text& sUserLogin) {
  const Text titulo = u"Validação da ligação ao Servidor";
  bool resultado = false;
  SobTratamentoDeErros(titulo, [&] {
    if (empresa_->EstadoAtual().msEmpresa == sEmpresa) {
      resultado = true;
      return;
    }
    ConnectionClose();
    if (ConnectionOpen(sEmpresa, sUserLogin) != kVariantFalse) {
      resultado = true;
    } else {
      ShowMessageBox(u"Erro. Não foi possivel estabelecer a ligação à empresa " + sEmpresa +
                         u".\r\nA Solução vai ser desactivada.",
                     titulo, kMessageBoxExclamationOk);
    }
  });
  return ToVariantBool(resultado);
}

}  // namespace brevantor
