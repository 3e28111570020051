// Writes the rows of a company's sales documents as SQL, for a database that
// already holds the tables of db/<dialect>/schema.sql:
//
//   gerar_empresa [--dialeto sqlite|postgresql] [--documentos N]
//                 [--linhas M] [--semente S] [--pesado P] | sqlite3 empresa.db
//
// N documents (default 1000) with 1 to 2M-1 lines each (M, the mean,
// default 10), dated in order from 2019 to 2023: invoices of the types FA,
// FT and FS in a few series, and credit notes NC and NCA, numbered from 1
// in every type, series and year. About 5% of the headers have NVIAS -1
// and 3% of the lines are voided (LINANU 1). Customers and articles grow
// with N; a few articles sell far more than the rest. P per thousand of
// the headers (default 0) go to one heavy customer, C00000, which so has
// thousands of documents in a large company. The same arguments always
// give the same rows.
#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/civil_date.h"

using brevantor::CivilDate;
using brevantor::CivilFromDays;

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

std::string Texto(const CivilDate& d) {
  char s[40];
  std::snprintf(s, sizeof s, "%04d-%02u-%02u", static_cast<int>(d.year), d.month, d.day);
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

constexpr char kUso[] =
    "usage: gerar_empresa [--dialeto sqlite|postgresql] [--documentos N] [--linhas M]\n"
    "                     [--semente S] [--pesado P]\n";

constexpr char kAjuda[] =
    "Writes the rows of a generated company's sales documents (DOCGCCAB and\n"
    "DOCGCLIN) as SQL on standard output, for a database that already holds the\n"
    "tables of db/<dialect>/schema.sql.\n"
    "\n"
    "  --dialeto D     sqlite (INSERTs in one transaction, the default) or\n"
    "                  postgresql (COPY)\n"
    "  --documentos N  number of documents (default 1000)\n"
    "  --linhas M      mean number of lines of a document (default 10)\n"
    "  --semente S     seed of the pseudo-random choices (default 1)\n"
    "  --pesado P      per thousand of the headers given to customer C00000\n"
    "                  (0 to 1000, default 0)\n"
    "  -h, --help      this text\n"
    "  -V, --version   the version\n"
    "\n"
    "The same arguments always give the same rows.\n";

struct Opcoes {
  bool postgresql = false;
  int64_t documentos = 1000;
  int64_t media = 10;
  uint64_t semente = 1;
  int64_t pesado = 0;
};

int ErroDeUso(const char* mensagem, const char* valor) {
  std::fprintf(stderr, "gerar_empresa: %s%s\n%s", mensagem, valor, kUso);
  return 2;
}

// A whole decimal number in [minimo, maximo].
bool Numero(const char* texto, int64_t minimo, int64_t maximo, int64_t& valor) {
  char* fim = nullptr;
  errno = 0;
  const long long n = std::strtoll(texto, &fim, 10);
  if (errno != 0 || fim == texto || *fim != '\0' || n < minimo || n > maximo) return false;
  valor = n;
  return true;
}

// Reads the command line into `opcoes`; -1 to go on, or the exit code.
int LerOpcoes(int argc, char** argv, Opcoes& opcoes) {
  static const option kOpcoes[] = {
      {"dialeto", required_argument, nullptr, 'd'}, {"documentos", required_argument, nullptr, 'n'},
      {"linhas", required_argument, nullptr, 'l'},  {"semente", required_argument, nullptr, 's'},
      {"pesado", required_argument, nullptr, 'p'},  {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},       {nullptr, 0, nullptr, 0}};
  opterr = 0;
  int c;
  while ((c = getopt_long(argc, argv, ":hV", kOpcoes, nullptr)) != -1) {
    int64_t n = 0;
    switch (c) {
      case 'd':
        if (std::strcmp(optarg, "sqlite") != 0 && std::strcmp(optarg, "postgresql") != 0) {
          return ErroDeUso("--dialeto must be sqlite or postgresql, not ", optarg);
        }
        opcoes.postgresql = std::strcmp(optarg, "postgresql") == 0;
        break;
      case 'n':
        if (!Numero(optarg, 1, 100000000, opcoes.documentos)) {
          return ErroDeUso("--documentos must be a number from 1 to 100000000, not ", optarg);
        }
        break;
      case 'l':
        if (!Numero(optarg, 1, 1000, opcoes.media)) {
          return ErroDeUso("--linhas must be a number from 1 to 1000, not ", optarg);
        }
        break;
      case 's':
        if (!Numero(optarg, 0, INT64_MAX, n)) {
          return ErroDeUso("--semente must be a number of 0 or more, not ", optarg);
        }
        opcoes.semente = static_cast<uint64_t>(n);
        break;
      case 'p':
        if (!Numero(optarg, 0, 1000, opcoes.pesado)) {
          return ErroDeUso("--pesado must be a number from 0 to 1000, not ", optarg);
        }
        break;
      case 'h':
        std::fputs(kUso, stdout);
        std::fputs(kAjuda, stdout);
        return 0;
      case 'V':
        std::printf("gerar_empresa %s\n", BREVANTOR_VERSION);
        return 0;
      case ':':
        return ErroDeUso("a value is missing after ", argv[optind - 1]);
      default:
        return ErroDeUso("unknown option ", argv[optind - 1]);
    }
  }
  if (optind < argc) return ErroDeUso("unexpected argument ", argv[optind]);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  Opcoes opcoes;
  if (int saida = LerOpcoes(argc, argv, opcoes); saida >= 0) return saida;
  const int64_t documentos = opcoes.documentos;
  const int64_t media = opcoes.media;
  Aleatorio aleatorio(opcoes.semente);
  const int64_t clientes = std::max<int64_t>(10, documentos / 50);
  const int64_t artigos = std::max<int64_t>(20, documentos / 10);

  const int64_t inicio = 17897;  // 2019-01-01
  const int64_t dias = 1826;     // to 2023-12-31
  std::map<std::tuple<const Tipo*, int16_t>, int32_t> numeros;
  std::vector<Documento> lista;
  lista.reserve(static_cast<size_t>(documentos));
  for (int64_t i = 0; i < documentos; ++i) {
    CivilDate data = CivilFromDays(inicio + i * dias / documentos);
    int64_t sorte = aleatorio.Ate(1000);
    const Tipo* tipo = &kTipos[0];
    for (const Tipo& t : kTipos) {
      tipo = &t;
      if (sorte < t.peso) break;
      sorte -= t.peso;
    }
    Documento d;
    d.tipo = tipo;
    d.ano = static_cast<int16_t>(data.year);
    d.numero = ++numeros[{tipo, d.ano}];
    d.data = Texto(data);
    const bool pesado = opcoes.pesado > 0 && aleatorio.Chance(static_cast<int>(opcoes.pesado));
    d.terceiro = Codigo('C', pesado ? 0 : 1 + aleatorio.Ate(clientes), 5);
    d.vias = aleatorio.Chance(50) ? -1 : 1 + static_cast<int>(aleatorio.Ate(3));
    d.linhas = 1 + static_cast<int>(aleatorio.Ate(2 * media - 1));
    lista.push_back(std::move(d));
  }

  const bool postgresql = opcoes.postgresql;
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
