// The texts the tool writes and reads on its own: CSV fields, JSON texts,
// dates and the command line.
#include <gtest/gtest.h>

#include "csv.h"
#include "datas.h"
#include "json.h"
#include "linha_comandos.h"
#include "texto_seguro.h"

namespace brevantor::ferramenta {
namespace {

// Two steps act on a field. One that looks like a formula first gets an apostrophe, then the
// result is quoted if it holds a separator, a quote or a line break, or begins with a space. So "
// =1" becomes "'  =1" without quotes, as it no longer begins with a space, while " espaço" is
// quoted. Minus is judged by what follows: -15 is a number and stays, -1+2 does not.
TEST(CsvTest, FieldsThatWouldBreakTheRecordAreQuoted) {
  struct Caso {
    const char* campo;
    const char* escrito;
  } casos[] = {
      {"", ""},
      {"FT-2-15-2022;", "FT-2-15-2022;"},
      {"a,b", "\"a,b\""},
      {"diz \"sim\"", "\"diz \"\"sim\"\"\""},
      {"duas\nlinhas", "\"duas\nlinhas\""},
      {"cr\r", "\"cr\r\""},
      {" espaço", "\" espaço\""},
      // What a spreadsheet would take for a formula is text; numbers stay.
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"+1", "'+1"},
      {"-1+2", "'-1+2"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"  =1", "'  =1"},
      {"\t=1", "'\t=1"},
      {"-15", "-15"},
      {"-", "'-"},
      {"a=b", "a=b"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(CampoCsv(caso.campo), caso.escrito) << caso.campo;
  // An empty field is written as nothing between two separators, and the record ends in CRLF.
  EXPECT_EQ(RegistoCsv({"a", "", "b,c"}), "a,,\"b,c\"\r\n");
  // Quoting follows the separator in use: with a semicolon, "a,b" needs no quotes and "c;d" does.
  EXPECT_EQ(RegistoCsv({"a,b", "c;d"}, ';'), "a,b;\"c;d\"\r\n");
}

TEST(TextoSeguroTest, NothingATerminalWouldActOnPassesAndKeysReadAsArguments) {
  EXPECT_EQ(Aspas(u"Devolução"), "\"Devolução\"");
  EXPECT_EQ(Aspas(u"a\"b\\c\r\n\t"), "\"a\\\"b\\\\c\\r\\n\\t\"");
  // The escape character, its one-character form U+009B and the marks that change text direction
  // are written as codes, so a terminal shows them instead of obeying them. Printable accented
  // letters pass unchanged, as the first line shows.
  EXPECT_EQ(Aspas(u"\x1b[31m\u009b1m\u202eabc\u2066"), "\"\\u001B[31m\\u009B1m\\u202Eabc\\u2066\"");
  // Written without quotes, so a missing value cannot be mistaken for the text "NULL".
  EXPECT_EQ(AspasOuNull(std::nullopt), "NULL");
  // The parts come in command-line order: type, number, series, year. A part that a shell would
  // split or lose, such as a series beginning with a space, is quoted.
  EXPECT_EQ(TextoDaChave({u"NC", -3, u"1", 2023}), "NC -3 1 2023");
  EXPECT_EQ(TextoDaChave({u"NC", 7, u" 1", 2023}), "NC 7 \" 1\" 2023");
}

TEST(JsonTest, TextsAreEscaped) {
  EXPECT_EQ(JsonTexto(u"Devolução"), "\"Devolução\"");
  EXPECT_EQ(JsonTexto(u"a\"b\\c\nd\te"), "\"a\\\"b\\\\c\\nd\\te\"");
  // What the text reports escape, JSON escapes too; a lone surrogate keeps
  // its unit, a pair is one UTF-8 character.
  EXPECT_EQ(JsonTexto(Text(u"\x01\0\x7f", 3)), "\"\\u0001\\u0000\\u007F\"");
  EXPECT_EQ(JsonTexto(u"\x1b[31m\u009b1m\u202eabc\u2066"),
            "\"\\u001B[31m\\u009B1m\\u202Eabc\\u2066\"");
  // Held in an array because a string literal cannot contain a lone surrogate. It has no
  // terminator, so the length 4 is passed along with it. Neither unit has its partner beside it:
  // the letter b stands between them.
  const char16_t sozinhos[] = {u'a', 0xD800, u'b', 0xDC00};
  EXPECT_EQ(JsonTexto(Text(sozinhos, 4)), "\"a\\uD800b\\uDC00\"");
  // In UTF-16 this character is the pair D83D DE00. The two units must be joined before encoding,
  // which gives the four bytes F0 9F 98 80.
  EXPECT_EQ(JsonTexto(u"\U0001F600"), "\"\xF0\x9F\x98\x80\"");
}

TEST(DatasTest, OnlyRealCalendarDaysAreRead) {
  EXPECT_EQ(LerData("2024-02-29"), (Data{2024, 2, 29}));
  // 1900 divides by 100 but not by 400, so it had no 29 February. The other texts fail on a month
  // out of range, a one-digit month, trailing characters, missing dashes, no text and the year
  // zero.
  for (const char* errada : {"2023-02-29", "1900-02-29", "2023-13-01", "2023-00-10", "2023-1-01",
                             "2023-01-01x", "20230101", "", "0000-01-01"}) {
    EXPECT_FALSE(LerData(errada)) << errada;
  }
  // The step carries over the month and the year, and the next case shows that it knows leap
  // years.
  EXPECT_EQ(DiaSeguinte({2023, 12, 31}), (Data{2024, 1, 1}));
  EXPECT_EQ(DiaSeguinte({2024, 2, 28}), (Data{2024, 2, 29}));
  EXPECT_EQ(TextoDaData({2023, 3, 1}), "2023-03-01");
}

TEST(LinhaComandosTest, BadCommandLinesAreUsageErrors) {
  // The numbers are the first that do not fit: 2147483648 is one above the largest 32-bit integer,
  // and 32768 one above the largest 16-bit one. The other lines lack a company, a date or an
  // option's value, name an unknown option, give one company too many, or end the period before it
  // starts.
  for (const std::vector<std::string>& argumentos : std::vector<std::vector<std::string>>{
           {},
           {"explain", "EMP", "NC", "1", "1"},
           {"explain", "EMP", "NC", "x", "1", "2023"},
           {"explain", "EMP", "NC", "2147483648", "1", "2023"},
           {"explain", "EMP", "NC", "1", "1", "32768"},
           {"explain", "--pasta-base"},
           {"explain", "--yaml", "EMP", "NC", "1", "1", "2023"},
           {"backfill", "EMP", "--from", "2023-01-01"},
           {"backfill", "--from", "2023-01-01", "--to", "2023-01-02"},
           {"backfill", "EMP", "--from", "2023-02-01", "--to", "2023-01-31"},
           {"backfill", "EMP", "OTHER", "--from", "2023-01-01", "--to", "2023-01-02"},
           {"backfill", "EMP", "--from", "2023-01-01", "--to", "2023-01-02", "--report"},
       }) {
    // The message takes the last argument only when there is one, because back() on an empty list
    // is undefined.
    EXPECT_TRUE(std::holds_alternative<ErroDeUso>(LerLinhaComandos(argumentos)))
        << (argumentos.empty() ? "" : argumentos.back());
  }
  // These are errors of form: a separator that is not accepted, a switch given a value, a year of
  // five digits, and a negative number that reads as an option because no "--" comes before it.
  for (const std::vector<std::string>& argumentos : std::vector<std::vector<std::string>>{
           {"backfill", "EMP", "--from", "2023-01-01", "--to", "2023-01-02", "--separator", "|"},
           {"backfill", "EMP", "--from=2023-01-01", "--to=2023-01-02", "--apply=yes"},
           {"backfill", "EMP", "--from", "9999-12-31", "--to", "10000-01-01"},
           {"explain", "EMP", "NC", "-3", "1", "2023"},
       }) {
    EXPECT_TRUE(std::holds_alternative<ErroDeUso>(LerLinhaComandos(argumentos)))
        << argumentos.back();
  }
  // Options may stand before or after the company and take their value after a space or an equals
  // sign. Both dates are the same day, so a period of one day is valid.
  auto pedido = LerLinhaComandos({"backfill", "--pasta-base=/b", "EMP", "--to", "2023-01-31",
                                  "--from=2023-01-31", "--apply", "--report", "r.csv",
                                  "--separator=;", "--bom", "--quiet", "--any-date"});
  // Needed before std::get, which throws when the variant holds another type.
  ASSERT_TRUE(std::holds_alternative<PedidoPreencher>(pedido));
  const auto& p = std::get<PedidoPreencher>(pedido);
  EXPECT_EQ(p.pasta_base, u"/b");
  EXPECT_TRUE(p.opcoes.aplicar);
  EXPECT_FALSE(p.opcoes.sobrepor);
  EXPECT_EQ(p.opcoes.relatorio, "r.csv");
  EXPECT_EQ(p.opcoes.separador, ';');
  EXPECT_TRUE(p.opcoes.marca_utf8);
  EXPECT_TRUE(p.silencioso);
  EXPECT_EQ(p.opcoes.pesquisa, Pesquisa::kQualquerData);
  // Help wins over missing arguments: "backfill EMP -h" gives no dates and is still not an error.
  for (const std::vector<std::string>& argumentos : std::vector<std::vector<std::string>>{
           {"--help"}, {"explain", "--help"}, {"backfill", "EMP", "-h"}}) {
    EXPECT_TRUE(std::holds_alternative<PedidoAjuda>(LerLinhaComandos(argumentos)));
  }
  EXPECT_TRUE(std::holds_alternative<PedidoVersao>(LerLinhaComandos({"--version"})));
  // After "--" nothing is read as an option, so -3 is taken as the number. The leading space of
  // the series is kept, since it is part of the key.
  auto explicar = LerLinhaComandos({"explain", "EMP", "NC", "--", "-3", " 1", "2023"});
  ASSERT_TRUE(std::holds_alternative<PedidoExplicar>(explicar));
  EXPECT_EQ(std::get<PedidoExplicar>(explicar).chave.numero, -3);
  EXPECT_EQ(std::get<PedidoExplicar>(explicar).chave.serie, u" 1");
}

}  // namespace
}  // namespace brevantor::ferramenta
