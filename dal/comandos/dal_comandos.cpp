// The four commands run fixed statement texts whose every value is a bound
// parameter, in SQL that SQL Server, PostgreSQL and SQLite all accept; the
// search of HlpDb_DocGcUltReferenceArtigo is worded for the engine it runs
// on (dal/comandos/ultima_referencia.h).
//
// Text parameters are bound as wide texts (SQL_WVARCHAR). On a SQL Server
// whose columns are VARCHAR, an NVARCHAR parameter makes the server convert
// the column side of the comparison; under a SQL collation that turns an
// index seek into a scan. A deployment keeps its seeks either with NVARCHAR
// key columns (TPDOC, SERIE, TERCEIRO, ARTIGO) or by binding the texts as
// SQL_VARCHAR, which converts them to the server's code page and so loses
// every character the code page lacks. The component binds wide texts, so
// that no text is ever altered; NVARCHAR columns (or a Windows collation,
// under which the conversion still seeks) are what such a host should use.
#include "dal/comandos/dal_comandos.h"

#include "dal/comandos/consulta_preparada.h"
#include "dal/comandos/motor_base_dados.h"
#include "dal/comandos/ultima_referencia.h"
#include "platform/error_numbers.h"

namespace brevantor::DalComandos {
namespace {

// The module data of this thread: goDal.
thread_local std::shared_ptr<DalLigacao> goDal;

const Text kVazio;

std::shared_ptr<DalLigacao> Componente() {
  std::shared_ptr<DalLigacao> oDal = goDal;
  if (!oDal) {
    throw Failure(error_number::kObjectVariableNotSet, u"DalComandos",
                  u"There is no data-access component: the database was not opened.");
  }
  return oDal;
}

// Runs `body` and re-raises any failure with the command's own source.
template <typename Body>
auto ComoComando(const char16_t* sComando, Body body) {
  try {
    return body();
  } catch (const Failure& e) {
    throw Failure(e.Number(), Text(u"Comandos::") + sComando, e.Description(), e.SqlState());
  } catch (const std::exception& e) {
    throw Failure(error_number::kUnspecifiedFailure, Text(u"Comandos::") + sComando,
                  FromUtf8(e.what()));
  }
}

std::vector<Variant> Chave(const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie,
                           int16_t iAno) {
  return {Variant::String(sTipoDoc), Variant::I4(lNumDoc), Variant::String(sSerie),
          Variant::I2(iAno)};
}

std::shared_ptr<Recordset> Consulta(const Text& sConsulta, const std::vector<Variant>& aValores) {
  std::shared_ptr<Recordset> oRecordset;
  Componente()->ExecutarConsulta(kVazio, sConsulta, aValores, oRecordset, -1, 0);
  return oRecordset;
}

constexpr char16_t kCabecalho[] =
    u"SELECT * FROM DOCGCCAB WHERE TPDOC = ? AND NNUMDOC = ? AND SERIE = ? AND ANO = ?";

// The update writes only over the reason it writes back: the stored REASON
// equal to the one given, or, when "*" is given, also an empty or NULL one.
// A reason that was not read exactly (SQLite hands "A<NUL>B" over as "A"
// and a BLOB as the text X'4142') compares unequal, so no row changes.
constexpr char16_t kReferencia[] =
    u"UPDATE DOCGCCAB SET REFERENCE = ?, REASON = ? "
    u"WHERE TPDOC = ? AND NNUMDOC = ? AND SERIE = ? AND ANO = ? AND ";
constexpr char16_t kReferenciaMotivoIgual[] = u"REASON = ?";
constexpr char16_t kReferenciaMotivoVazio[] = u"(REASON = ? OR REASON IS NULL OR REASON = '')";
constexpr char16_t kAsterisco[] = u"*";  // what the save writes for an empty reason

constexpr char16_t kLinhas[] =
    u"SELECT * FROM DOCGCLIN WHERE TPDOCUM = ? AND NNUMDOC = ? AND SERIE = ? AND ANO = ? "
    u"AND LINANU = 0 ORDER BY ORDENACA";

// The headers of a range of dates, the upper bound left out for a range
// that runs to the last day of the calendar (there is no day after it).
constexpr char16_t kPeriodo[] =
    u"SELECT TPDOC, SERIE, NNUMDOC, ANO, TERCEIRO, DATA, REFERENCE, REASON FROM DOCGCCAB "
    u"WHERE DATA >= ?";
constexpr char16_t kPeriodoAte[] = u" AND DATA < ?";
constexpr char16_t kPeriodoOrdem[] = u" ORDER BY DATA, TPDOC, SERIE, NNUMDOC, ANO";

// The update of the back-fill, which changes the row only while REFERENCE
// and REASON hold what was read: a NULL read is matched by IS NULL.
constexpr char16_t kReferenciaSeIgual[] =
    u"UPDATE DOCGCCAB SET REFERENCE = ?, REASON = ? "
    u"WHERE TPDOC = ? AND NNUMDOC = ? AND SERIE = ? AND ANO = ?";
constexpr char16_t kReferenciaIgual[] = u" AND REFERENCE = ?";
constexpr char16_t kReferenciaNula[] = u" AND REFERENCE IS NULL";
constexpr char16_t kMotivoIgual[] = u" AND REASON = ?";
constexpr char16_t kMotivoNulo[] = u" AND REASON IS NULL";

constexpr char16_t kArtigoDeAmostra[] =
    u"SELECT MAX(C.TERCEIRO) AS TERCEIRO, L.ARTIGO AS ARTIGO FROM DOCGCLIN L "
    u"INNER JOIN DOCGCCAB C ON L.TPDOCUM = C.TPDOC AND L.SERIE = C.SERIE "
    u"AND L.NNUMDOC = C.NNUMDOC AND L.ANO = C.ANO "
    u"WHERE L.LINANU = 0 AND L.ARTIGO = (SELECT MAX(ARTIGO) FROM DOCGCLIN WHERE LINANU = 0) "
    u"GROUP BY L.ARTIGO";

// A search with no pair condition is refused.
void ExigirPares(const std::vector<ParPesquisa>& aPares) {
  if (aPares.empty()) {
    throw Failure(error_number::kInvalidProcedureCall, u"DalComandos",
                  u"The search needs at least one document type and series.");
  }
}

ultima_referencia::Instrucao PesquisaUltimo(const Text& sTerceiro, const Text& sArtigo,
                                            const std::vector<ParPesquisa>& aPares) {
  ExigirPares(aPares);
  return ultima_referencia::Montar(ultima_referencia::DialetoDoMotor(NomeMotorDe(*Componente())),
                                   sTerceiro, sArtigo, aPares);
}

ultima_referencia::Instrucao PesquisaUltimoAte(const Text& sTerceiro, const Text& sArtigo,
                                               const std::vector<ParPesquisa>& aPares,
                                               const std::vector<Variant>& aChave) {
  ExigirPares(aPares);
  return ultima_referencia::MontarAteDocumento(sTerceiro, sArtigo, aPares, aChave);
}

// A column's condition on the value read: equal to it, or NULL.
void CondicaoDoLido(const Variant& vLido, const char16_t* sIgual, const char16_t* sNulo,
                    Text& sComando, std::vector<Variant>& aValores) {
  if (vLido.type == VarType::Null) {
    sComando += sNulo;
  } else {
    sComando += sIgual;
    aValores.push_back(vLido);
  }
}

}  // namespace

void ConnectionSet(std::shared_ptr<DalLigacao> oDal) { goDal = std::move(oDal); }

std::shared_ptr<DalLigacao> ComponenteDaThread() { return goDal; }

std::shared_ptr<Recordset> HlpDb_DocGcCab(const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie,
                                          int16_t iAno) {
  return ComoComando(u"HlpDb_DocGcCab",
                     [&] { return Consulta(kCabecalho, Chave(sTipoDoc, lNumDoc, sSerie, iAno)); });
}

const char16_t kCabecalhoNaoGravado[] =
    u"The header row was not written: it is gone, or its REASON is not exactly the text read from "
    u"it, so writing that back would change it.";

void HlpDb_DocGcCabReferenceSet(const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie,
                                int16_t iAno, const Text& sReferencia, const Text& sMotivo) {
  ComoComando(u"HlpDb_DocGcCabReferenceSet", [&] {
    std::vector<Variant> aValores{Variant::String(sReferencia), Variant::String(sMotivo)};
    for (Variant& v : Chave(sTipoDoc, lNumDoc, sSerie, iAno)) aValores.push_back(std::move(v));
    aValores.push_back(Variant::String(sMotivo));
    const Text sComando =
        kReferencia + Text(sMotivo == kAsterisco ? kReferenciaMotivoVazio : kReferenciaMotivoIgual);
    const int64_t lLinhas = Componente()->ExecutarComando(kVazio, sComando, aValores);
    // A driver that does not count (-1: SQL Server with NOCOUNT ON) cannot
    // tell; the condition in the statement still keeps a stored reason that
    // was not read exactly from being changed.
    if (lLinhas == 0) {
      throw Failure(error_number::kRowCannotBeLocated, u"DalComandos", kCabecalhoNaoGravado);
    }
  });
}

std::shared_ptr<Recordset> HlpDb_DocGcLin(const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie,
                                          int16_t iAno) {
  return ComoComando(u"HlpDb_DocGcLin",
                     [&] { return Consulta(kLinhas, Chave(sTipoDoc, lNumDoc, sSerie, iAno)); });
}

std::shared_ptr<Recordset> HlpDb_DocGcUltReferenceArtigo(const Text& sTerceiro, const Text& sArtigo,
                                                         const std::vector<ParPesquisa>& aPares) {
  return ComoComando(u"HlpDb_DocGcUltReferenceArtigo", [&] {
    const ultima_referencia::Instrucao busca = PesquisaUltimo(sTerceiro, sArtigo, aPares);
    return Consulta(busca.sConsulta, busca.aValores);
  });
}

std::shared_ptr<Recordset> HlpDb_DocGcUltReferenceArtigoAte(const Text& sTerceiro,
                                                            const Text& sArtigo,
                                                            const std::vector<ParPesquisa>& aPares,
                                                            const Text& sTipoDoc, int32_t lNumDoc,
                                                            const Text& sSerie, int16_t iAno) {
  return ComoComando(u"HlpDb_DocGcUltReferenceArtigoAte", [&] {
    const ultima_referencia::Instrucao busca =
        PesquisaUltimoAte(sTerceiro, sArtigo, aPares, Chave(sTipoDoc, lNumDoc, sSerie, iAno));
    return Consulta(busca.sConsulta, busca.aValores);
  });
}

// The statement prepared by the first search, and its text: a search of
// another text (other pairs) prepares its own.
struct PesquisasDoDocumento::Preparada {
  Text sConsulta;
  std::unique_ptr<ConsultaPreparada> oConsulta;

  std::shared_ptr<Recordset> Executar(const ultima_referencia::Instrucao& busca) {
    if (!oConsulta || sConsulta != busca.sConsulta) {
      oConsulta = PrepararConsultaEm(Componente(), busca.sConsulta);
      sConsulta = busca.sConsulta;
    }
    return oConsulta->Executar(busca.aValores);
  }
};

PesquisasDoDocumento::PesquisasDoDocumento() : preparada_(std::make_unique<Preparada>()) {}
PesquisasDoDocumento::~PesquisasDoDocumento() = default;

std::shared_ptr<Recordset> PesquisasDoDocumento::HlpDb_DocGcUltReferenceArtigo(
    const Text& sTerceiro, const Text& sArtigo, const std::vector<ParPesquisa>& aPares) {
  return ComoComando(u"HlpDb_DocGcUltReferenceArtigo", [&] {
    return preparada_->Executar(PesquisaUltimo(sTerceiro, sArtigo, aPares));
  });
}

std::shared_ptr<Recordset> PesquisasDoDocumento::HlpDb_DocGcUltReferenceArtigoAte(
    const Text& sTerceiro, const Text& sArtigo, const std::vector<ParPesquisa>& aPares,
    const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie, int16_t iAno) {
  return ComoComando(u"HlpDb_DocGcUltReferenceArtigoAte", [&] {
    return preparada_->Executar(
        PesquisaUltimoAte(sTerceiro, sArtigo, aPares, Chave(sTipoDoc, lNumDoc, sSerie, iAno)));
  });
}

std::shared_ptr<Recordset> HlpDb_DocGcCabPeriodo(const Variant& vDe, const Variant& vAntesDe) {
  return ComoComando(u"HlpDb_DocGcCabPeriodo", [&] {
    Text sConsulta = kPeriodo;
    std::vector<Variant> aValores{vDe};
    if (vAntesDe.type != VarType::Empty) {
      sConsulta += kPeriodoAte;
      aValores.push_back(vAntesDe);
    }
    sConsulta += kPeriodoOrdem;
    return Consulta(sConsulta, aValores);
  });
}

void HlpDb_DocGcCabReferenceSetSeIgual(const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie,
                                       int16_t iAno, const Text& sReferencia, const Text& sMotivo,
                                       const Variant& vReferenciaLida, const Variant& vMotivoLido) {
  ComoComando(u"HlpDb_DocGcCabReferenceSetSeIgual", [&] {
    Text sComando = kReferenciaSeIgual;
    std::vector<Variant> aValores{Variant::String(sReferencia), Variant::String(sMotivo)};
    for (Variant& v : Chave(sTipoDoc, lNumDoc, sSerie, iAno)) aValores.push_back(std::move(v));
    CondicaoDoLido(vReferenciaLida, kReferenciaIgual, kReferenciaNula, sComando, aValores);
    CondicaoDoLido(vMotivoLido, kMotivoIgual, kMotivoNulo, sComando, aValores);
    Componente()->ExecutarComando(kVazio, sComando, aValores);
  });
}

std::shared_ptr<Recordset> HlpDb_DocGcLinArtigoDeAmostra() {
  return ComoComando(u"HlpDb_DocGcLinArtigoDeAmostra",
                     [&] { return Consulta(kArtigoDeAmostra, {}); });
}

namespace {

constexpr char16_t kIgualAoLido[] = u"SELECT REFERENCE, REASON";
constexpr char16_t kReferenciaIgualAoLido[] =
    u", CASE WHEN REFERENCE = ? THEN 1 ELSE 0 END AS REFERENCE_IGUAL";
constexpr char16_t kReferenciaNulaAoLido[] =
    u", CASE WHEN REFERENCE IS NULL THEN 1 ELSE 0 END AS REFERENCE_IGUAL";
constexpr char16_t kMotivoIgualAoLido[] =
    u", CASE WHEN REASON = ? THEN 1 ELSE 0 END AS REASON_IGUAL";
constexpr char16_t kMotivoNuloAoLido[] =
    u", CASE WHEN REASON IS NULL THEN 1 ELSE 0 END AS REASON_IGUAL";
constexpr char16_t kIgualAoLidoCabecalho[] =
    u" FROM DOCGCCAB WHERE TPDOC = ? AND NNUMDOC = ? AND SERIE = ? AND ANO = ?";

}  // namespace

std::shared_ptr<Recordset> HlpDb_DocGcCabIgualAoLido(const Text& sTipoDoc, int32_t lNumDoc,
                                                     const Text& sSerie, int16_t iAno,
                                                     const Variant& vReferenciaLida,
                                                     const Variant& vMotivoLido) {
  return ComoComando(u"HlpDb_DocGcCabIgualAoLido", [&] {
    Text sConsulta = kIgualAoLido;
    std::vector<Variant> aValores;
    CondicaoDoLido(vReferenciaLida, kReferenciaIgualAoLido, kReferenciaNulaAoLido, sConsulta,
                   aValores);
    CondicaoDoLido(vMotivoLido, kMotivoIgualAoLido, kMotivoNuloAoLido, sConsulta, aValores);
    sConsulta += kIgualAoLidoCabecalho;
    for (Variant& v : Chave(sTipoDoc, lNumDoc, sSerie, iAno)) aValores.push_back(std::move(v));
    return Consulta(sConsulta, aValores);
  });
}

}  // namespace brevantor::DalComandos
