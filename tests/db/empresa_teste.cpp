#include "db/empresa_teste.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace brevantor::empresa_teste {
namespace {

class PastaFalhada : public PastaBase {
 public:
  PastaFalhada(std::shared_ptr<Falhas> f, Text pasta)
      : f_(std::move(f)), pasta_(std::move(pasta)) {}
  Text ObterPasta() override {
    f_->Talvez("ObterPasta");
    return pasta_;
  }

 private:
  std::shared_ptr<Falhas> f_;
  Text pasta_;
};

class SistemaFalhado : public SistemaFicheiros {
 public:
  SistemaFalhado(std::shared_ptr<Falhas> f, std::shared_ptr<SistemaFicheiros> real)
      : f_(std::move(f)), real_(std::move(real)) {}
  bool PastaExiste(const Text& sPasta) override {
    f_->Talvez("PastaExiste");
    return real_->PastaExiste(sPasta);
  }

 private:
  std::shared_ptr<Falhas> f_;
  std::shared_ptr<SistemaFicheiros> real_;
};

class ConfigFalhada : public ConfigLigacao {
 public:
  ConfigFalhada(std::shared_ptr<Falhas> f, std::shared_ptr<ConfigLigacao> real)
      : f_(std::move(f)), real_(std::move(real)) {}
  void CarregarFicheiro(const Text& s) override {
    f_->Talvez("CarregarFicheiro");
    real_->CarregarFicheiro(s);
  }
  void DefinirModo(bool b) override {
    f_->Talvez("DefinirModo");
    real_->DefinirModo(b);
  }
  void RecolherDefinicoes() override {
    f_->Talvez("RecolherDefinicoes");
    real_->RecolherDefinicoes();
  }
  Text ObterServidor() override {
    f_->Talvez("ObterServidor");
    return real_->ObterServidor();
  }
  Text ObterUtilizador() override {
    f_->Talvez("ObterUtilizador");
    return real_->ObterUtilizador();
  }
  Text ObterPassword() override {
    f_->Talvez("ObterPassword");
    return real_->ObterPassword();
  }
  Text ObterBaseDados() override {
    f_->Talvez("ObterBaseDados");
    return real_->ObterBaseDados();
  }

 private:
  std::shared_ptr<Falhas> f_;
  std::shared_ptr<ConfigLigacao> real_;
};

class DalFalhada : public DalLigacao {
 public:
  DalFalhada(std::shared_ptr<Falhas> f, std::shared_ptr<DalLigacao> real)
      : f_(std::move(f)), real_(std::move(real)) {}
  void FecharLigacao() override {
    f_->Talvez("FecharLigacao");
    real_->FecharLigacao();
  }
  int64_t ExecutarComando(const Text& v, const Text& c, const std::vector<Variant>& p) override {
    f_->Talvez("ExecutarComando");
    return real_->ExecutarComando(v, c, p);
  }
  void ExecutarConsulta(const Text& v, const Text& c, const std::vector<Variant>& p,
                        std::shared_ptr<Recordset>& rs, int32_t cursor, int32_t bloqueio) override {
    f_->Talvez("ExecutarConsulta");
    real_->ExecutarConsulta(v, c, p, rs, cursor, bloqueio);
  }
  bool AbrirLigacao(const Text& s) override {
    f_->Talvez("AbrirLigacao");
    return real_->AbrirLigacao(s);
  }

 private:
  std::shared_ptr<Falhas> f_;
  std::shared_ptr<DalLigacao> real_;
};

}  // namespace

void Falhas::Talvez(const std::string& operacao) const {
  if (nomes.count(operacao) != 0) throw Failure(4321, u"componente", descricao);
}

FactoryReal::FactoryReal(Text pasta_base) : pasta_base_(std::move(pasta_base)) {}

std::shared_ptr<PastaBase> FactoryReal::CriarPastaBase() {
  falhas->Talvez("CriarPastaBase");
  return std::make_shared<PastaFalhada>(falhas, pasta_base_);
}

std::shared_ptr<SistemaFicheiros> FactoryReal::CriarSistemaFicheiros() {
  falhas->Talvez("CriarSistemaFicheiros");
  return std::make_shared<SistemaFalhado>(falhas, plataforma_->CriarSistemaFicheiros());
}

std::shared_ptr<ConfigLigacao> FactoryReal::CriarConfigLigacao() {
  falhas->Talvez("CriarConfigLigacao");
  return std::make_shared<ConfigFalhada>(falhas, plataforma_->CriarConfigLigacao());
}

std::shared_ptr<DalLigacao> FactoryReal::CriarDalLigacao() {
  falhas->Talvez("CriarDalLigacao");
  return std::make_shared<DalFalhada>(
      falhas, definicoes ? CriarDalLigacaoOdbc(*definicoes) : plataforma_->CriarDalLigacao());
}

Login LoginPorOmissao(Motor motor) {
  if (motor == Motor::kSqlite) return {};
  const db_test::ServidorPg* pg = db_test::AmbienteOdbc::Instancia().Postgresql();
  return {pg->user, pg->password};
}

Ligacao LigacaoDe(const BaseDados& base, const Login& login) {
  const Text servidor =
      base.motor() == Motor::kSqlite ? db_test::kDsnSqlite : db_test::kDsnPostgresql;
  return {ToUtf8(servidor), ToUtf8(base.Catalogo()), ToUtf8(login.utilizador),
          ToUtf8(login.password)};
}

std::string Configuracao(const Ligacao& ligacao, const std::string& documentos,
                         const std::string& pesquisa) {
  // "Ligação" in the single-byte code page of the INI layer.
  return "[Liga\xe7\xe3o]\r\nServidor=" + ligacao.servidor + "\r\nEmpresa=" + ligacao.empresa +
         "\r\nUser=" + ligacao.user + "\r\nPassword=" + ligacao.password +
         "\r\n[Retificativos]\r\nDocumentos=" + documentos + "\r\nDocumentosPesquisa=" + pesquisa +
         "\r\n";
}

std::string Configuracao(const BaseDados& base, const Login& login, const std::string& documentos,
                         const std::string& pesquisa) {
  return Configuracao(LigacaoDe(base, login), documentos, pesquisa);
}

void EscreverConfiguracao(const test_support::TempFolder& pasta, const std::string& empresa,
                          const std::string& conteudo) {
  std::filesystem::create_directories(pasta.PathOf("dorvane"));
  pasta.Write("dorvane/KAVEN." + empresa, conteudo);
}

std::unique_ptr<Solucao> AbrirEmp(const test_support::TempFolder& pasta, const BaseDados& base,
                                  const Login& login) {
  EscreverConfiguracao(pasta, "EMP", Configuracao(base, login));
  auto solucao =
      std::make_unique<Solucao>(std::make_shared<FactoryReal>(FromUtf8(pasta.Path().string())));
  if (solucao->ConnectionOpen(u"EMP", u"ana") != kVariantTrue) {
    throw std::runtime_error("the company EMP did not open");
  }
  return solucao;
}

void Documento(const BaseDados& base, const Text& tipo, const Text& serie, int32_t numero,
               int16_t ano, const Text& terceiro, const Text& data, const Variant& reason,
               int16_t nvias) {
  base.Executar(
      u"INSERT INTO DOCGCCAB (TPDOC, SERIE, NNUMDOC, ANO, TERCEIRO, NVIAS, DATA, REFERENCE, "
      u"REASON) VALUES (?, ?, ?, ?, ?, ?, " +
          Text(base.motor() == Motor::kSqlite ? u"?" : u"CAST(? AS DATE)") + u", ?, ?)",
      {Variant::String(tipo), Variant::String(serie), Variant::I4(numero), Variant::I2(ano),
       Variant::String(terceiro), Variant::I2(nvias), Variant::String(data),
       Variant::String(u"antiga"), reason});
}

void Linha(const BaseDados& base, const Text& tipo, const Text& serie, int32_t numero, int16_t ano,
           int32_t ordem, const Text& artigo, int16_t linanu) {
  base.Executar(
      u"INSERT INTO DOCGCLIN (TPDOCUM, SERIE, NNUMDOC, ANO, ORDENACA, ARTIGO, LINANU) "
      u"VALUES (?, ?, ?, ?, ?, ?, ?)",
      {Variant::String(tipo), Variant::String(serie), Variant::I4(numero), Variant::I2(ano),
       Variant::I4(ordem), Variant::String(artigo), Variant::I2(linanu)});
}

Cabecalho Ler(const BaseDados& base, const Text& tipo, const Text& serie, int32_t numero,
              int16_t ano) {
  auto oDal = base.Abrir();
  std::shared_ptr<Recordset> rs;
  oDal->ExecutarConsulta(
      u"",
      u"SELECT REFERENCE, REASON FROM DOCGCCAB WHERE TPDOC = ? AND SERIE = ? AND NNUMDOC = ? "
      u"AND ANO = ?",
      {Variant::String(tipo), Variant::String(serie), Variant::I4(numero), Variant::I2(ano)}, rs,
      -1, 0);
  Cabecalho c;
  if (rs->RecordCount() > 0) c = {rs->Fields(u"REFERENCE"), rs->Fields(u"REASON")};
  oDal->FecharLigacao();
  return c;
}

void NotaDeCredito(const BaseDados& base, int32_t numero) {
  Documento(base, u"NC", u"1", numero, 2023, u"C1", u"2023-02-01", Variant::String(u"Devolução"));
  Linha(base, u"NC", u"1", numero, 2023, 1, u"A");
}

void Fatura(const BaseDados& base) {
  Documento(base, u"FT", u"2", 15, 2022, u"C1", u"2022-03-01");
  Linha(base, u"FT", u"2", 15, 2022, 1, u"A");
}

ObjectRef Doc(const Text& tipo, const Text& serie, int32_t numero, int16_t ano,
              const Text& terceiro) {
  auto cab = std::make_shared<DynamicObject>();
  cab->Set(u"TipoDocumento", Variant::String(tipo))
      .Set(u"Serie", Variant::String(serie))
      .Set(u"NossoNoDocumento", Variant::I4(numero))
      .Set(u"Ano", Variant::I2(ano))
      .Set(u"Terceiro", Variant::String(terceiro));
  auto doc = std::make_shared<DynamicObject>();
  doc->Set(u"Cab", Variant::Object(cab));
  return doc;
}

void Gravar(Solucao& solucao, const ObjectRef& doc) {
  ObjectRef oApi = doc;
  Variant empresa, utilizador;
  solucao.OnVistaVendasGravar(oApi, empresa, utilizador);
}

}  // namespace brevantor::empresa_teste
