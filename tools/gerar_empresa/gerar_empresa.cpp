// Writes the rows of a company's sales documents as SQL, for a database that
// already holds the tables of db/<dialect>/schema.sql:
//
//   gerar_empresa [--dialeto sqlite|postgresql] [--documentos N]
//                 [--linhas M] [--semente S] | sqlite3 empresa.db
//
// N documents (default 1000) with 1 to 2M-1 lines each (M, the mean,
// default 10), dated in order from 2019 to 2023: invoices of the types FA,
// FT and FS in a few series, and credit notes NC and NCA, numbered from 1
// in every type, series and year. About 5% of the headers have NVIAS -1
// and 3% of the lines are voided (LINANU 1). Customers and articles grow
// with N; a few articles sell far more than the rest. The same arguments
// always give the same rows.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// splitmix64: the same sequence on every platform and library.
class Aleatorio {
 public:
  explicit Aleatorio(uint64_t semente) : estado_(semente) {}
  uint64_t Proximo() {
    uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  int64_t Ate(int64_t n) { return static_cast<int64_t>(Proximo() % static_cast<uint64_t>(n)); }
  bool Chance(int por_mil) { return Ate(1000) < por_mil; }

 private:
  uint64_t estado_;
};

struct Data {
  int ano;
  unsigned mes;
  unsigned dia;
};

// The calendar date of a count of days from 1 January 1970.
Data DeDias(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

std::string Texto(const Data& d) {
  char s[40];
  std::snprintf(s, sizeof s, "%04d-%02u-%02u", d.ano, d.mes, d.dia);
  return s;
}

std::string Codigo(char prefixo, int64_t n, int largura) {
  char s[32];
  std::snprintf(s, sizeof s, "%c%0*lld", prefixo, largura, static_cast<long long>(n));
  return s;
}

// A value of a row: text (possibly NULL) or a number written as it is.
struct Valor {
  std::string texto;
  bool numero = false;
  bool nulo = false;
};
Valor T(std::string s) { return {std::move(s), false, false}; }
Valor N(std::string s) { return {std::move(s), true, false}; }
Valor Nulo() { return {"", false, true}; }

// Writes rows in the chosen dialect: COPY for PostgreSQL, INSERTs of many
// rows inside one transaction for SQLite.
class Saida {
 public:
  explicit Saida(bool postgresql) : postgresql_(postgresql) {}
  ~Saida() { Fechar(); }

  void Tabela(const char* nome, const char* colunas) {
    Fechar();
    tabela_ = nome;
    colunas_ = colunas;
    if (postgresql_) std::printf("COPY %s (%s) FROM stdin;\n", nome, colunas);
  }

  void Linha(const std::vector<Valor>& valores) {
    if (postgresql_) {
      for (size_t i = 0; i < valores.size(); ++i) {
        if (i) std::fputc('\t', stdout);
        if (valores[i].nulo) {
          std::fputs("\\N", stdout);
        } else {
          for (char c : valores[i].texto) {
            if (c == '\\' || c == '\t' || c == '\n') std::fputc('\\', stdout);
            std::fputc(c == '\t' ? 't' : c == '\n' ? 'n' : c, stdout);
          }
        }
      }
      std::fputc('\n', stdout);
      return;
    }
    std::printf(linhas_ == 0 ? "INSERT INTO %s (%s) VALUES\n(" : ",\n(", tabela_.c_str(),
                colunas_.c_str());
    for (size_t i = 0; i < valores.size(); ++i) {
      if (i) std::fputc(',', stdout);
      if (valores[i].nulo) {
        std::fputs("NULL", stdout);
      } else if (valores[i].numero) {
        std::fputs(valores[i].texto.c_str(), stdout);
      } else {
        std::fputc('\'', stdout);
        for (char c : valores[i].texto) {
          if (c == '\'') std::fputc('\'', stdout);
          std::fputc(c, stdout);
        }
        std::fputc('\'', stdout);
      }
    }
    std::fputc(')', stdout);
    if (++linhas_ == 500) FecharInsert();
  }

  void Fechar() {
    if (tabela_.empty()) return;
    if (postgresql_) {
      std::puts("\\.");
    } else {
      FecharInsert();
    }
    tabela_.clear();
  }

 private:
  void FecharInsert() {
    if (linhas_ > 0) std::puts(";");
    linhas_ = 0;
  }
  bool postgresql_;
  std::string tabela_;
  std::string colunas_;
  int linhas_ = 0;
};

struct Tipo {
  const char* tipo;
  const char* serie;
  int peso;  // per thousand
  bool retificativo;
};

constexpr Tipo kTipos[] = {{"FA", "1", 250, false}, {"FA", "2", 100, false},
                           {"FT", "1", 200, false}, {"FT", "2", 200, false},
                           {"FS", "1", 100, false}, {"NC", "1", 100, false},
                           {"NCA", "2", 50, true}};

struct Documento {
  const Tipo* tipo;
  int32_t numero;
  int16_t ano;
  std::string data;
  std::string terceiro;
  int vias;
  int linhas;
};

const char* Argumento(int argc, char** argv, const char* nome, const char* omissao) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], nome) == 0) return argv[i + 1];
  }
  return omissao;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dialeto = Argumento(argc, argv, "--dialeto", "sqlite");
  if (dialeto != "sqlite" && dialeto != "postgresql") {
    std::fprintf(stderr, "--dialeto sqlite|postgresql\n");
    return 2;
  }
  const int64_t documentos = std::atoll(Argumento(argc, argv, "--documentos", "1000"));
  const int64_t media = std::atoll(Argumento(argc, argv, "--linhas", "10"));
  Aleatorio aleatorio(std::strtoull(Argumento(argc, argv, "--semente", "1"), nullptr, 10));
  if (documentos < 1 || media < 1) {
    std::fprintf(stderr, "--documentos and --linhas must be at least 1\n");
    return 2;
  }
  const int64_t clientes = std::max<int64_t>(10, documentos / 50);
  const int64_t artigos = std::max<int64_t>(20, documentos / 10);

  const int64_t inicio = 17897;  // 2019-01-01
  const int64_t dias = 1826;     // to 2023-12-31
  std::map<std::tuple<const Tipo*, int16_t>, int32_t> numeros;
  std::vector<Documento> lista;
  lista.reserve(static_cast<size_t>(documentos));
  for (int64_t i = 0; i < documentos; ++i) {
    Data data = DeDias(inicio + i * dias / documentos);
    int64_t sorte = aleatorio.Ate(1000);
    const Tipo* tipo = &kTipos[0];
    for (const Tipo& t : kTipos) {
      tipo = &t;
      if (sorte < t.peso) break;
      sorte -= t.peso;
    }
    Documento d;
    d.tipo = tipo;
    d.ano = static_cast<int16_t>(data.ano);
    d.numero = ++numeros[{tipo, d.ano}];
    d.data = Texto(data);
    d.terceiro = Codigo('C', 1 + aleatorio.Ate(clientes), 5);
    d.vias = aleatorio.Chance(50) ? -1 : 1 + static_cast<int>(aleatorio.Ate(3));
    d.linhas = 1 + static_cast<int>(aleatorio.Ate(2 * media - 1));
    lista.push_back(std::move(d));
  }

  const bool postgresql = dialeto == "postgresql";
  if (!postgresql) std::puts("BEGIN;");
  {
    Saida saida(postgresql);
    saida.Tabela("DOCGCCAB",
                 "TPDOC, SERIE, NNUMDOC, ANO, TERCEIRO, NOME, NVIAS, DATA, MOEDA, TOTAL, "
                 "REFERENCE, REASON");
    for (const Documento& d : lista) {
      Valor motivo = d.tipo->retificativo || std::strcmp(d.tipo->tipo, "NC") == 0
                         ? T("Devolução de mercadoria 'danificada'")
                         : Nulo();
      saida.Linha({T(d.tipo->tipo), T(d.tipo->serie), N(std::to_string(d.numero)),
                   N(std::to_string(d.ano)), T(d.terceiro), T("Cliente " + d.terceiro),
                   N(std::to_string(d.vias)), T(d.data), T("EUR"),
                   N(std::to_string(d.linhas * 10) + ".50"), Nulo(), motivo});
    }
    saida.Tabela("DOCGCLIN",
                 "TPDOCUM, SERIE, NNUMDOC, ANO, ORDENACA, ARTIGO, DESCRICAO, QUANTIDADE, PRECO, "
                 "LINANU");
    for (const Documento& d : lista) {
      for (int l = 1; l <= d.linhas; ++l) {
        // A tenth of the articles take half of the lines.
        const int64_t artigo =
            aleatorio.Chance(500) ? 1 + aleatorio.Ate(artigos / 10) : 1 + aleatorio.Ate(artigos);
        saida.Linha({T(d.tipo->tipo), T(d.tipo->serie), N(std::to_string(d.numero)),
                     N(std::to_string(d.ano)), N(std::to_string(l)), T(Codigo('A', artigo, 6)),
                     T("Artigo " + std::to_string(artigo)),
                     N(std::to_string(1 + aleatorio.Ate(20))), N("10.0000"),
                     N(aleatorio.Chance(30) ? "1" : "0")});
      }
    }
  }
  if (!postgresql) std::puts("COMMIT;");
  return 0;
}
