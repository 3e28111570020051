// The four commands run fixed statement texts whose every value is a bound
// parameter, in SQL that SQL Server, PostgreSQL and SQLite all accept; the
// search of HlpDb_DocGcUltReferenceArtigo is worded for the engine it runs
// on (dal/ultima_referencia.h).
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
#include "dal/dal_comandos.h"

#include "dal/motor_base_dados.h"
#include "dal/ultima_referencia.h"

namespace brevantor::DalComandos {
namespace {

// The module data of this thread: goDal, and the component that a living
// ComponenteEmUso puts in its place.
thread_local std::shared_ptr<DalLigacao> goDal;
thread_local std::shared_ptr<DalLigacao> gComponenteEmUso;
thread_local bool gbHaComponenteEmUso = false;

constexpr int32_t kSemComponente = 91;             // an object reference that was never set
constexpr int32_t kSemParesPesquisa = 5;           // an invalid argument
constexpr int32_t kFalhaInesperada = -2147467259;  // any other exception, as E_FAIL

const Text kVazio;

std::shared_ptr<DalLigacao> Componente() {
  std::shared_ptr<DalLigacao> oDal = gbHaComponenteEmUso ? gComponenteEmUso : goDal;
  if (!oDal) {
    throw Failure(kSemComponente, u"DalComandos",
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
    throw Failure(e.Number(), Text(u"Comandos::") + sComando, e.Description());
  } catch (const std::exception& e) {
    throw Failure(kFalhaInesperada, Text(u"Comandos::") + sComando, FromUtf8(e.what()));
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

constexpr char16_t kReferencia[] =
    u"UPDATE DOCGCCAB SET REFERENCE = ?, REASON = ? "
    u"WHERE TPDOC = ? AND NNUMDOC = ? AND SERIE = ? AND ANO = ?";

constexpr char16_t kLinhas[] =
    u"SELECT * FROM DOCGCLIN WHERE TPDOCUM = ? AND NNUMDOC = ? AND SERIE = ? AND ANO = ? "
    u"AND LINANU = 0 ORDER BY ORDENACA";

}  // namespace

void ConnectionSet(std::shared_ptr<DalLigacao> oDal) { goDal = std::move(oDal); }

std::shared_ptr<DalLigacao> ComponenteDaThread() { return goDal; }

ComponenteEmUso::ComponenteEmUso(std::shared_ptr<DalLigacao> oDal)
    : anterior_(std::move(gComponenteEmUso)), tinha_anterior_(gbHaComponenteEmUso) {
  gComponenteEmUso = std::move(oDal);
  gbHaComponenteEmUso = true;
}

ComponenteEmUso::~ComponenteEmUso() {
  gComponenteEmUso = std::move(anterior_);
  gbHaComponenteEmUso = tinha_anterior_;
}

std::shared_ptr<Recordset> HlpDb_DocGcCab(const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie,
                                          int16_t iAno) {
  return ComoComando(u"HlpDb_DocGcCab",
                     [&] { return Consulta(kCabecalho, Chave(sTipoDoc, lNumDoc, sSerie, iAno)); });
}

void HlpDb_DocGcCabReferenceSet(const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie,
                                int16_t iAno, const Text& sReferencia, const Text& sMotivo) {
  ComoComando(u"HlpDb_DocGcCabReferenceSet", [&] {
    std::vector<Variant> aValores{Variant::String(sReferencia), Variant::String(sMotivo)};
    for (Variant& v : Chave(sTipoDoc, lNumDoc, sSerie, iAno)) aValores.push_back(std::move(v));
    Componente()->ExecutarComando(kVazio, kReferencia, aValores);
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
    if (aPares.empty()) {
      throw Failure(kSemParesPesquisa, u"DalComandos",
                    u"The search needs at least one document type and series.");
    }
    std::shared_ptr<DalLigacao> oDal = Componente();
    ultima_referencia::Instrucao busca = ultima_referencia::Montar(
        ultima_referencia::DialetoDoMotor(NomeMotorDe(*oDal)), sTerceiro, sArtigo, aPares);
    std::shared_ptr<Recordset> oRecordset;
    oDal->ExecutarConsulta(kVazio, busca.sConsulta, busca.aValores, oRecordset, -1, 0);
    return oRecordset;
  });
}

}  // namespace brevantor::DalComandos
