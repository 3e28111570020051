// The sales save hook: a corrective document gets the reference of the
// documents it corrects and its reason written into its header row, along
// the company's route (plugin/ligacao_da_empresa.h).
#include "platform/automation_errors.h"
#include "platform/coercion.h"
#include "plugin/ligacao_da_empresa.h"
#include "plugin/solucao.h"
#include "plugin/tratamento_erros.h"

namespace brevantor {
namespace {

// oApi.Cab.<sPropriedade>, looked up anew at every read as the host's
// object may change between reads.
Variant LerCabecalho(const ObjectRef& oApi, const Text& sPropriedade) {
  Variant cab = oApi->Get(u"Cab");
  // An IUnknown that is also an object is called as one.
  if ((cab.type != VarType::Dispatch && cab.type != VarType::Unknown) || !cab.object) {
    throw AutomationFailure(error_number::kObjectRequired);
  }
  return cab.object->Get(sPropriedade);
}

ChaveDocumento LerChave(const ObjectRef& oApi) {
  ChaveDocumento chave;
  chave.tipo = CoerceToText(LerCabecalho(oApi, u"TipoDocumento"));
  chave.numero = CoerceToInt32(LerCabecalho(oApi, u"NossoNoDocumento"));
  chave.serie = CoerceToText(LerCabecalho(oApi, u"Serie"));
  chave.ano = CoerceToInt16(LerCabecalho(oApi, u"Ano"));
  return chave;
}

}  // namespace

void Solucao::OnVistaVendasGravar(ObjectRef& oApi, Variant&, Variant&) {
  LigacaoDaEmpresa& empresa = *empresa_;
  SobTratamentoDeErros(
      kTituloGravacao,
      [&] {
        if (!oApi) return;
        const Text tipo = CoerceToText(LerCabecalho(oApi, u"TipoDocumento"));
        const Text serie = CoerceToText(LerCabecalho(oApi, u"Serie"));
        if (!empresa.DocumentoRetificativo(tipo, serie)) return;
        ChaveDocumento chave = LerChave(oApi);
        auto cabecalho = empresa.LerCabecalho(chave);
        if (!cabecalho) return;
        const Text motivo = LigacaoDaEmpresa::MotivoLido(*cabecalho);
        const Text terceiro = CoerceToText(LerCabecalho(oApi, u"Terceiro"));
        chave = LerChave(oApi);
        empresa.Gravar(chave, empresa.ComoGravar(chave, terceiro, motivo));
      },
      &empresa.EstadoAtual().msPasswordBD);
}

}  // namespace brevantor
