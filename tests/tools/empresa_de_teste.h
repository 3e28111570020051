// A company for the tool's tests: a fresh database with the host tables, its
// configuration file in a base folder of its own, and the tool run on it as
// a library call.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "db_environment.h"
#include "fixture_rows.h"
#include "support/temp_folder.h"

namespace brevantor::ferramenta_test {

using db_test::BaseDados;
using db_test::Motor;

struct Colunas {
  std::optional<Text> reference;
  std::optional<Text> reason;
  bool operator==(const Colunas&) const = default;
};

struct Corrida {
  int codigo = 0;
  std::string saida;
  std::string erros;
};

class EmpresaDeTeste {
 public:
  explicit EmpresaDeTeste(Motor motor, const std::string& documentos = "NC,1;NCA,2;",
                          const std::string& pesquisa = "FA,1;FT,2;");

  const BaseDados& db() const { return db_; }
  std::string PastaBase() const { return pasta_.Path().string(); }
  std::string Caminho(const std::string& nome) const { return pasta_.PathOf(nome); }
  // Rewrites the configuration file with these settings; a catalog given
  // replaces the database's own.
  void Configurar(const std::string& documentos, const std::string& pesquisa,
                  const std::string& catalogo = "");

  // A header and its live lines (one per article), in ORDENACA order.
  void Documento(const Text& tipo, const Text& serie, int32_t numero, int16_t ano,
                 const Text& terceiro, const Text& data, const std::vector<Text>& artigos,
                 const Variant& reference = Variant::String(u""),
                 const Variant& reason = Variant::String(u""));
  // The invoices of customers C1 and C2 that the credit notes refer to.
  void Historia();

  Colunas Ler(const Text& tipo, const Text& serie, int32_t numero, int16_t ano) const;
  // Every header as (key, REFERENCE, REASON), in key order.
  std::vector<std::pair<std::string, Colunas>> Todos() const;

  // brevantor-tool with these arguments, the company's base folder given.
  Corrida Correr(std::vector<std::string> argumentos) const;
  // The same, writing to these streams; the exit code.
  int Correr(std::vector<std::string> argumentos, std::ostream& saida, std::ostream& erros) const;

 private:
  BaseDados db_;
  test_support::TempFolder pasta_;
};

// What jq's filter gives of a JSON document, compact (-c), one result a
// line; a document that jq cannot read fails the test.
std::string Jq(const std::string& documento, const std::string& filtro);

// The whole content of a file, as bytes.
std::string LerFicheiro(const std::string& caminho);

}  // namespace brevantor::ferramenta_test
