// Creation of the plug-in object and its connection members.
#include "plugin/solucao.h"

#include "dal/comandos/dal_comandos.h"
#include "plugin/tratamento_erros.h"

namespace brevantor {

Solucao::Solucao(std::shared_ptr<ComponentFactory> factory)
    : factory_(std::move(factory)), estado_(std::make_unique<Estado>()) {
  estado_->moDal = factory_->CriarDalLigacao();
}

// The component is released without being closed: the command module may
// still refer to it.
Solucao::~Solucao() { estado_->moDal.reset(); }

const Solucao::Estado& Solucao::EstadoAtual() const { return *estado_; }

VariantBool Solucao::ConnectionOpen(const Text& sEmpresa, const Text& sUserLogin) {
  bool resultado = false;
  SobTratamentoDeErros(
      u"Ligação ao Servidor",
      [&] {
        estado_->msUserLogin = sUserLogin;
        estado_->msEmpresa = sEmpresa;
        pLerConfiguracao();
        if (pLigarBaseDados()) {
          DalComandos::ConnectionSet(estado_->moDal);
          resultado = true;
        }
        pCompatibilizarBaseDados();
      },
      &estado_->msPasswordBD);
  return ToVariantBool(resultado);
}

VariantBool Solucao::ConnectionClose() { return ToVariantBool(pDesligarBaseDados()); }

VariantBool Solucao::ConnectionValidate(const Text& sEmpresa, const Text& sUserLogin) {
  const Text titulo = u"Validação da ligação ao Servidor";
  bool resultado = false;
  SobTratamentoDeErros(titulo, [&] {
    if (estado_->msEmpresa == sEmpresa) {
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

// The place where the company database is brought up to what the plug-in
// needs; it needs nothing yet.
void Solucao::pCompatibilizarBaseDados() {
  try {
  } catch (const Failure& falha) {
    throw Failure(falha.Number(), u"pCompatibilizarBaseDados", falha.Description(),
                  falha.SqlState());
  }
}

}  // namespace brevantor
