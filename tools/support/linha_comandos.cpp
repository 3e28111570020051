/*
 * Turns the arguments into one Pedido: a request for a command, a help text, the version or a
 * usage error. LerLinhaComandos picks the reader by the first argument; each reader gives its
 * option table and a callback to LerOpcoes, which runs getopt_long and returns the positional
 * arguments. Resultado then either passes an error or help on or lets the reader check those
 * arguments and complete the request. getopt_long keeps its state in globals, so two readings must
 * not run at the same time.
 */
#include "linha_comandos.h"

#include <getopt.h>

#include <charconv>
#include <functional>

#include "texto_seguro.h"

namespace brevantor::ferramenta {
namespace {

// Accepts a text only when the whole of it is a number that fits the type. from_chars skips no
// spaces and takes no "+", and it stops at the first character that does not belong: "12a" leaves
// "a" unread and gives nothing. As int16_t, "40000" is out of range and gives nothing too, while
// "-5" is read.
template <typename Inteiro>
std::optional<Inteiro> LerInteiro(const std::string& texto) {
  Inteiro valor{};
  const char* fim = texto.data() + texto.size();
  auto [ponteiro, erro] = std::from_chars(texto.data(), fim, valor);
  if (texto.empty() || erro != std::errc() || ponteiro != fim) return std::nullopt;
  return valor;
}

// Options with only a long name start at 256, above every character code, so they cannot be
// confused with a short option or with the '?' and ':' that getopt_long returns. Help is 'h' so
// that -h and --help arrive as the same value.
enum Opcao : int {
  kAjuda = 'h',
  kPastaBase = 256,
  kJson,
  kQualquerData,
  kDe,
  kAte,
  kAplicar,
  kSobrepor,
  kRelatorio,
  kSeparador,
  kMarca,
  kSilencioso,
};

constexpr char kUsoExplicar[] =
    "usage: brevantor-tool explain [OPTIONS] COMPANY TYPE NUMBER SERIES YEAR\n"
    "What the sales save hook does for one document, step by step; writes nothing.\n"
    "  --pasta-base DIR  the base folder (the configuration is DIR/dorvane/KAVEN.COMPANY)\n"
    "  --json            the report for scripts\n"
    "  --any-date        search documents of any date (the save hook's search run today);\n"
    "                    by default only those dated on or before the document, itself excluded\n"
    "  -h, --help        this text\n"
    "A NUMBER below 0 goes after \"--\".\n";

constexpr char kUsoVerificar[] =
    "usage: brevantor-tool check [OPTIONS] COMPANY\n"
    "Whether the company's installation is ready for the plug-in: its configuration file,\n"
    "the connection, the tables, columns and indexes, and the time of one search.\n"
    "Exit 0 only when all is well.\n"
    "  --pasta-base DIR  the base folder (the configuration is DIR/dorvane/KAVEN.COMPANY)\n"
    "  --json            the report for scripts\n"
    "  -h, --help        this text\n";

constexpr char kUsoPreencher[] =
    "usage: brevantor-tool backfill [OPTIONS] COMPANY --from YYYY-MM-DD --to YYYY-MM-DD\n"
    "The reference and reason the save hook would have written, for the corrective\n"
    "documents dated within the range (both days included). A dry run unless --apply.\n"
    "  --pasta-base DIR  the base folder (the configuration is DIR/dorvane/KAVEN.COMPANY)\n"
    "  --apply           write the headers\n"
    "  --json            the log for scripts: one JSON document\n"
    "  --overwrite       write over references typed by hand\n"
    "  --any-date        search documents of any date (the save hook's search run today);\n"
    "                    by default only those dated on or before each credit note\n"
    "  --report FILE     a CSV report, one record per header\n"
    "  --separator C     the report's field separator: \",\" (the default), \";\" or \"tab\"\n"
    "  --bom             the report begins with a UTF-8 byte-order mark\n"
    "  --quiet           no progress on standard error\n"
    "  -h, --help        this text\n";

// Reads the options of one command with getopt_long; each option found is
// given to aceitar, which answers an error, if any. The positional
// arguments are returned in order.
std::variant<std::vector<std::string>, ErroDeUso, PedidoAjuda> LerOpcoes(
    const std::vector<std::string>& a, const option* opcoes, const char* uso,
    const std::function<std::optional<std::string>(int, const char*)>& aceitar) {
  // getopt_long wants writable strings and may reorder the pointers, so it works on a copy and the
  // caller's arguments stay as they were. The pointers in argv, and optarg with them, reach into
  // copia, which must not change size while they are in use.
  std::vector<std::string> copia(a);
  std::vector<char*> argv;
  for (std::string& argumento : copia) argv.push_back(argumento.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copia.size());
  optind = 0;  // every reading starts anew
  opterr = 0;  // the errors are told here, on the tool's own stream
  for (;;) {
    // The leading ':' makes a missing value come back as ':' instead of '?', which lets the two
    // errors be told apart. Entry 0, here the command's name, is skipped as a program name would
    // be.
    const int opcao = getopt_long(argc, argv.data(), ":h", opcoes, nullptr);
    if (opcao == -1) break;
    // optind has moved past the argument just read, so the one before it is the option to name in
    // an error.
    const std::string nome = optind > 0 && optind <= argc ? argv[optind - 1] : "";
    if (opcao == '?') return ErroDeUso{"unknown option " + AspasUtf8(nome)};
    if (opcao == ':') return ErroDeUso{"option " + AspasUtf8(nome) + " needs a value"};
    if (opcao == kAjuda) return PedidoAjuda{uso};
    // The first error ends the reading, so later options are not looked at.
    if (auto erro = aceitar(opcao, optarg)) return ErroDeUso{*erro};
  }
  // By now the options have been moved ahead of the positional arguments, which run from optind up
  // to the closing null pointer. They become strings here because copia ends with this function.
  return std::vector<std::string>(argv.begin() + optind, argv.end() - 1);
}

// Help and errors go out before pedido_de is called, so "explain --help" gives the help text and
// not a complaint about the five missing arguments.
template <typename PedidoDe>
Pedido Resultado(std::variant<std::vector<std::string>, ErroDeUso, PedidoAjuda>&& lido,
                 PedidoDe&& pedido_de) {
  if (auto* erro = std::get_if<ErroDeUso>(&lido)) return *erro;
  if (auto* ajuda = std::get_if<PedidoAjuda>(&lido)) return *ajuda;
  return pedido_de(std::get<std::vector<std::string>>(lido));
}

Pedido LerExplicar(const std::vector<std::string>& a) {
  // With a null flag, getopt_long returns the last member of the entry. The row of zeros ends the
  // table and must stay last.
  static const option kOpcoes[] = {
      {"pasta-base", required_argument, nullptr, kPastaBase},
      {"json", no_argument, nullptr, kJson},
      {"any-date", no_argument, nullptr, kQualquerData},
      {"help", no_argument, nullptr, kAjuda},
      {nullptr, 0, nullptr, 0},
  };
  // Filled in two steps through references: the options while LerOpcoes runs, then the positional
  // arguments. An option that is not given leaves the default in place.
  PedidoExplicar pedido;
  auto lido = LerOpcoes(a, kOpcoes, kUsoExplicar,
                        [&](int opcao, const char* valor) -> std::optional<std::string> {
                          if (opcao == kPastaBase) pedido.pasta_base = FromUtf8(valor);
                          if (opcao == kJson) pedido.json = true;
                          if (opcao == kQualquerData) pedido.pesquisa = Pesquisa::kQualquerData;
                          return std::nullopt;
                        });
  return Resultado(std::move(lido), [&](const std::vector<std::string>& p) -> Pedido {
    if (p.size() != 5) return ErroDeUso{"explain needs COMPANY TYPE NUMBER SERIES YEAR"};
    const auto numero = LerInteiro<int32_t>(p[2]);
    if (!numero) return ErroDeUso{"NUMBER must be a 32-bit integer: " + AspasUtf8(p[2])};
    // The year has a narrower type than the number: 32767 is the highest accepted, and 40000 is a
    // usage error, not a wrapped value.
    const auto ano = LerInteiro<int16_t>(p[4]);
    if (!ano) return ErroDeUso{"YEAR must be a 16-bit integer: " + AspasUtf8(p[4])};
    pedido.empresa = FromUtf8(p[0]);
    pedido.chave = {FromUtf8(p[1]), *numero, FromUtf8(p[3]), *ano};
    return pedido;
  });
}

Pedido LerVerificar(const std::vector<std::string>& a) {
  static const option kOpcoes[] = {
      {"pasta-base", required_argument, nullptr, kPastaBase},
      {"json", no_argument, nullptr, kJson},
      {"help", no_argument, nullptr, kAjuda},
      {nullptr, 0, nullptr, 0},
  };
  PedidoVerificar pedido;
  auto lido = LerOpcoes(a, kOpcoes, kUsoVerificar,
                        [&](int opcao, const char* valor) -> std::optional<std::string> {
                          if (opcao == kPastaBase) pedido.pasta_base = FromUtf8(valor);
                          if (opcao == kJson) pedido.json = true;
                          return std::nullopt;
                        });
  return Resultado(std::move(lido), [&](const std::vector<std::string>& p) -> Pedido {
    // An absent company and a second one give the same error.
    if (p.size() != 1) return ErroDeUso{"check needs one COMPANY"};
    pedido.empresa = FromUtf8(p[0]);
    return pedido;
  });
}

// The whole text must match, so ",;" gives nothing. A real tab character is taken as well as the
// word.
std::optional<char> LerSeparador(const std::string& texto) {
  if (texto == "," || texto == ";") return texto[0];
  if (texto == "tab" || texto == "\t") return '\t';
  return std::nullopt;
}

Pedido LerPreencher(const std::vector<std::string>& a) {
  static const option kOpcoes[] = {
      {"pasta-base", required_argument, nullptr, kPastaBase},
      {"from", required_argument, nullptr, kDe},
      {"to", required_argument, nullptr, kAte},
      {"apply", no_argument, nullptr, kAplicar},
      {"json", no_argument, nullptr, kJson},
      {"overwrite", no_argument, nullptr, kSobrepor},
      {"any-date", no_argument, nullptr, kQualquerData},
      {"report", required_argument, nullptr, kRelatorio},
      {"separator", required_argument, nullptr, kSeparador},
      {"bom", no_argument, nullptr, kMarca},
      {"quiet", no_argument, nullptr, kSilencioso},
      {"help", no_argument, nullptr, kAjuda},
      {nullptr, 0, nullptr, 0},
  };
  PedidoPreencher pedido;
  // A reference into pedido, so what is set through it is part of the request returned.
  OpcoesPreencher& o = pedido.opcoes;
  // Kept outside the options until both are known, so that an option left out can be told from a
  // date. When one is repeated, the last valid date stands.
  std::optional<Data> de, ate;
  auto lido = LerOpcoes(
      a, kOpcoes, kUsoPreencher, [&](int opcao, const char* valor) -> std::optional<std::string> {
        switch (opcao) {
          case kPastaBase:
            pedido.pasta_base = FromUtf8(valor);
            break;
          case kDe:
          case kAte: {
            const std::optional<Data> data = LerData(valor);
            // Both dates share this branch, so opcao decides which option the message names and
            // which variable is set.
            if (!data)
              return std::string(opcao == kDe ? "--from" : "--to") + " needs a date " +
                     "YYYY-MM-DD of the calendar: " + AspasUtf8(valor);
            (opcao == kDe ? de : ate) = data;
            break;
          }
          case kAplicar:
            o.aplicar = true;
            break;
          case kJson:
            o.json = true;
            break;
          case kSobrepor:
            o.sobrepor = true;
            break;
          case kQualquerData:
            o.pesquisa = Pesquisa::kQualquerData;
            break;
          case kRelatorio:
            o.relatorio = valor;
            break;
          case kSeparador: {
            const std::optional<char> separador = LerSeparador(valor);
            if (!separador)
              return "--separator must be \",\", \";\" or \"tab\": " + AspasUtf8(valor);
            o.separador = *separador;
            break;
          }
          case kMarca:
            o.marca_utf8 = true;
            break;
          case kSilencioso:
            pedido.silencioso = true;
            break;
        }
        return std::nullopt;
      });
  return Resultado(std::move(lido), [&](const std::vector<std::string>& p) -> Pedido {
    if (p.empty()) return ErroDeUso{"backfill needs a COMPANY"};
    if (p.size() > 1) return ErroDeUso{"backfill takes one COMPANY"};
    if (!de || !ate) return ErroDeUso{"backfill needs --from and --to"};
    // Equal dates pass: --from 2024-03-01 --to 2024-03-01 covers that single day.
    if (*ate < *de) return ErroDeUso{"--to is before --from"};
    o.empresa = FromUtf8(p[0]);
    o.de = *de;
    o.ate = *ate;
    return pedido;
  });
}

}  // namespace

const char kUso[] =
    "usage: brevantor-tool explain [OPTIONS] COMPANY TYPE NUMBER SERIES YEAR\n"
    "       brevantor-tool backfill [OPTIONS] COMPANY --from YYYY-MM-DD --to YYYY-MM-DD\n"
    "       brevantor-tool check [OPTIONS] COMPANY\n"
    "       brevantor-tool --help | --version\n"
    "\"brevantor-tool COMMAND --help\" tells a command's options.\n";

// The command must come first: "--json check" is an unknown command. The arguments are handed on
// whole, command included, because getopt_long begins at entry 1.
Pedido LerLinhaComandos(const std::vector<std::string>& argumentos) {
  if (argumentos.empty()) return ErroDeUso{"a command is needed"};
  const std::string& comando = argumentos[0];
  // Only a help request in first place gives the general text; after a command, that command's
  // reader answers it.
  if (comando == "--help" || comando == "-h" || comando == "help") return PedidoAjuda{kUso};
  if (comando == "--version") return PedidoVersao{};
  if (comando == "explain") return LerExplicar(argumentos);
  if (comando == "backfill") return LerPreencher(argumentos);
  if (comando == "check") return LerVerificar(argumentos);
  return ErroDeUso{"unknown command " + AspasUtf8(comando)};
}

}  // namespace brevantor::ferramenta
