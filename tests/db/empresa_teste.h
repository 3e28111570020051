// A company of the end-to-end tests: its configuration file in
// a base folder of the test, a plug-in object opened on it through the
// installation's own components (each of which can be told to fail), and the
// means to put documents into its database and read a header row back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "dal/odbc/odbc_dal_ligacao.h"
#include "db/db_environment.h"
#include "platform/dynamic_object.h"
#include "plugin/solucao.h"
#include "support/temp_folder.h"

namespace brevantor::empresa_teste {

using db_test::BaseDados;
using db_test::Motor;

// The operations ("CriarPastaBase", "ObterPasta", "AbrirLigacao",
// "ExecutarComando", ...) that throw a Failure with the description given.
struct Falhas {
  std::set<std::string> nomes;
  Text descricao = u"falhou";
  void Talvez(const std::string& operacao) const;
};

// The installation's own components with the test's base folder, wrapped so
// that any creation or operation named in falhas fails.
class FactoryReal : public ComponentFactory {
 public:
  explicit FactoryReal(Text pasta_base);
  std::shared_ptr<PastaBase> CriarPastaBase() override;
  std::shared_ptr<SistemaFicheiros> CriarSistemaFicheiros() override;
  std::shared_ptr<ConfigLigacao> CriarConfigLigacao() override;
  std::shared_ptr<DalLigacao> CriarDalLigacao() override;

  std::shared_ptr<Falhas> falhas = std::make_shared<Falhas>();
  // The construction of the data-access components (the installation's
  // when empty), e.g. with shorter waits.
  std::optional<DefinicoesOdbc> definicoes;

 private:
  Text pasta_base_;
  std::shared_ptr<ComponentFactory> plataforma_ = ComponentesDaInstalacao();
};

struct Login {
  Text utilizador;
  Text password;
};

// The login of the test server's owner (nothing for SQLite).
Login LoginPorOmissao(Motor motor);

// The four "Ligação" keys of a configuration file, in UTF-8.
struct Ligacao {
  std::string servidor;
  std::string empresa;
  std::string user;
  std::string password;
};
// The keys that open base with login.
Ligacao LigacaoDe(const BaseDados& base, const Login& login);

// The text of a configuration file with these "Ligação" keys.
std::string Configuracao(const Ligacao& ligacao, const std::string& documentos = "NC,1;",
                         const std::string& pesquisa = "FA,1;FT,2;");
// The text of a configuration file whose "Ligação" opens base with login.
std::string Configuracao(const BaseDados& base, const Login& login,
                         const std::string& documentos = "NC,1;",
                         const std::string& pesquisa = "FA,1;FT,2;");

// Writes dorvane/KAVEN.<empresa> under the folder.
void EscreverConfiguracao(const test_support::TempFolder& pasta, const std::string& empresa,
                          const std::string& conteudo);

// Writes the configuration of company "EMP", which opens base with login,
// under the folder, and a plug-in object opened on it (a failure to open
// throws).
std::unique_ptr<Solucao> AbrirEmp(const test_support::TempFolder& pasta, const BaseDados& base,
                                  const Login& login);

struct Cabecalho {
  Variant reference;
  Variant reason;
};

// A header whose REFERENCE is "antiga".
void Documento(const BaseDados& base, const Text& tipo, const Text& serie, int32_t numero,
               int16_t ano, const Text& terceiro, const Text& data,
               const Variant& reason = Variant::String(u""), int16_t nvias = 0);
void Linha(const BaseDados& base, const Text& tipo, const Text& serie, int32_t numero, int16_t ano,
           int32_t ordem, const Text& artigo, int16_t linanu = 0);
// The header row REFERENCE and REASON, read through a connection of its own.
Cabecalho Ler(const BaseDados& base, const Text& tipo, const Text& serie, int32_t numero,
              int16_t ano);

// The invoice FT-2-15-2022 of customer C1 with one line of article A.
void Fatura(const BaseDados& base);
// The credit note NC-1-<numero>-2023 of customer C1, reason "Devolução",
// REFERENCE "antiga", with one line of article A: with the invoice in the
// database a save writes "FT-2-15-2022;".
void NotaDeCredito(const BaseDados& base, int32_t numero);
inline constexpr char16_t kReferenciaNota[] = u"FT-2-15-2022;";

// The host's document object for one document key.
ObjectRef Doc(const Text& tipo, const Text& serie, int32_t numero, int16_t ano,
              const Text& terceiro);
// The sales save event, as the host calls it.
void Gravar(Solucao& solucao, const ObjectRef& doc);
inline void GravarNota(Solucao& solucao, int32_t numero) {
  Gravar(solucao, Doc(u"NC", u"1", numero, 2023, u"C1"));
}

}  // namespace brevantor::empresa_teste
