// The sales save hook: a corrective document gets the reference of the
// documents it corrects and its reason written into its header row.
#include "dal/comandos/dal_comandos.h"
#include "platform/automation_errors.h"
#include "platform/coercion.h"
#include "plugin/gravacao_referencia.h"
#include "plugin/listas_documentos.h"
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

}  // namespace

Gravacao GravacaoDoCabecalho(const Recordset& cabecalho,
                             const std::function<Text()>& construir_referencia) {
  const Text motivo = CoerceToText(cabecalho.Fields(u"REASON"));
  const Text referencia = construir_referencia();
  return {OuAsterisco(referencia), OuAsterisco(motivo)};
}

bool Solucao::pDocumentoRetificativo(const Text& sTipoDoc, const Text& sSerie) const {
  return DocumentoNaLista(estado_->msDocumentos, sTipoDoc, sSerie);
}

void Solucao::OnVistaVendasGravar(ObjectRef& oApi, Variant&, Variant&) {
  SobTratamentoDeErros(
      u"OnVistaVendasGravar",
      [&] {
        if (!oApi) return;
        const Text tipo = CoerceToText(LerCabecalho(oApi, u"TipoDocumento"));
        const Text serie = CoerceToText(LerCabecalho(oApi, u"Serie"));
        if (!pDocumentoRetificativo(tipo, serie)) return;
        // The commands of this save reach this object's own database, also when
        // another object on this thread was opened after it.
        DalComandos::ConnectionSet(estado_->moDal);

        struct Chave {
          Text tipo;
          int32_t numero;
          Text serie;
          int16_t ano;
        };
        auto ler_chave = [&] {
          Chave chave;
          chave.tipo = CoerceToText(LerCabecalho(oApi, u"TipoDocumento"));
          chave.numero = CoerceToInt32(LerCabecalho(oApi, u"NossoNoDocumento"));
          chave.serie = CoerceToText(LerCabecalho(oApi, u"Serie"));
          chave.ano = CoerceToInt16(LerCabecalho(oApi, u"Ano"));
          return chave;
        };

        Chave chave = ler_chave();
        auto cabecalho =
            DalComandos::HlpDb_DocGcCab(chave.tipo, chave.numero, chave.serie, chave.ano);
        if (cabecalho->RecordCount() <= 0) return;
        const Gravacao gravacao = GravacaoDoCabecalho(*cabecalho, [&] {
          const Text terceiro = CoerceToText(LerCabecalho(oApi, u"Terceiro"));
          chave = ler_chave();
          return pReferenciaDocumento(terceiro, chave.tipo, chave.numero, chave.serie, chave.ano);
        });
        DalComandos::HlpDb_DocGcCabReferenceSet(chave.tipo, chave.numero, chave.serie, chave.ano,
                                                gravacao.referencia, gravacao.motivo);
      },
      &estado_->msPasswordBD);
}

}  // namespace brevantor
