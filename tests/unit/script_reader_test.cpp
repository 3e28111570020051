/*
 * Pins down the script language from both sides: text is read into literals and statements, then
 * printed again and compared with one canonical spelling. Malformed input has to surface as a
 * ScriptError, of which the tests check the line and a fragment of the message. Tables of cases
 * carry much of the work, with SCOPED_TRACE naming the case that failed. The last two tests cover
 * the look-up of members by name and the transcript, which prints a statement and the parts of its
 * call, one line for each.
 */
#include "script/script_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "script/transcript.h"

namespace brevantor::script {
namespace {

using ::testing::HasSubstr;

TEST(ScriptLiteralTest, CanonicalLiteralsReadAndPrintBackUnchanged) {
  // These texts are already canonical, so one comparison checks reader and printer together. The
  // whole numbers at the top sit at the edges of their types, where a narrowing or a lost sign
  // would show. The largest Cy is 2^63 - 1 ten-thousandths, which is 922337203685477.5807.
  const char* cases[] = {
      "Empty",
      "Null",
      "Nothing",
      "I1 -128",
      "I2 32767",
      "I4 -2147483648",
      "I8 -9223372036854775808",
      "UI1 255",
      "UI2 65535",
      "UI4 4294967295",
      "UI8 18446744073709551615",
      "R4 0.1",
      "R8 0.1",
      "R8 32767.5",
      "R8 100000000000000000000",
      "R8 0.000001",
      "R8 -0",
      "Cy 0",
      "Cy 1.5",
      "Cy -0.0001",
      "Cy 922337203685477.5807",
      "Cy -922337203685477.5808",
      "Date 44927.25",
      R"(Str "")",
      R"(Str "a\"b\\c\r\n\t\0\u0001\u007Fé€")",
      R"(Str "\uD800 lone")",
      "Bool True",
      "Bool False",
      "Error -2147352572",
      "Array[]",
      R"(Array[I4 1, Array[Str "x"], Object{}, Nothing])",
      "Object{}",
      "Object{Default: I4 5}",
      "Object{Default: Object{Default: Null}}",
      "Doc{}",
      R"(Doc{TipoDocumento: Str "NC", Serie: Str " 1 ", Ano: I2 2022, Terceiro: Object{}})",
      R"("plain text")",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(FormatLiteral(ReadLiteral(text)), text);
  }
}

TEST(ScriptLiteralTest, OtherSpellingsPrintInTheirCanonicalForm) {
  // Trailing zeros, exponents, escapes, spacing and comments may vary in what is written but not
  // in what is printed. R4 3.4028235e38 comes out as the exact decimal value of the largest float,
  // 39 digits without an exponent.
  struct Case {
    const char* written;
    const char* printed;
  } cases[] = {
      {"Cy 1.2300", "Cy 1.23"},
      {"Cy -7", "Cy -7"},
      {"R8 1.50", "R8 1.5"},
      {"R8 1E5", "R8 100000"},
      {"R8 1e+20", "R8 100000000000000000000"},
      {"R4 3.4028235e38", "R4 340282346638528859811704183484516925440"},
      {"Date 2e-1", "Date 0.2"},
      {R"(Str "\u00e9\u20AC")", R"(Str "é€")"},
      {R"(Str "\uD83D\uDE00")", "Str \"\xF0\x9F\x98\x80\""},
      {"Array[ I4 1 ,I4 2 ]", "Array[I4 1, I4 2]"},
      {"Doc{ Ano:I2 1 }  # a comment", "Doc{Ano: I2 1}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(FormatLiteral(ReadLiteral(c.written)), c.printed);
  }
}

TEST(ScriptLiteralTest, LiteralsHoldTheVariantTheyName) {
  // A Cy is held as a whole count of ten-thousandths, so -12.3456 becomes -12.3456 * 10000 =
  // -123456.
  Literal cy = ReadLiteral("Cy -12.3456");
  EXPECT_EQ(cy.value.type, VarType::Cy);
  EXPECT_EQ(cy.value.integer, -123456);

  // Text is held in UTF-16. The two escapes are the halves of one surrogate pair and together make
  // U+1F600; with CR and LF that is four code units.
  Literal text = ReadLiteral(R"(Str "\uD83D\uDE00\r\n")");
  EXPECT_EQ(text.value.type, VarType::Bstr);
  EXPECT_EQ(text.value.text, u"\U0001F600\r\n");

  // True is held as -1, the value of VARIANT_TRUE, and not as 1.
  Literal boolean = ReadLiteral("Bool True");
  EXPECT_EQ(boolean.value.type, VarType::Bool);
  EXPECT_EQ(boolean.value.integer, -1);

  Literal doc = ReadLiteral(R"(Doc{Serie: Str "1", Ano: I2 2022})");
  ASSERT_EQ(doc.kind, Literal::Kind::Doc);
  // A fatal check, because index 1 is read next. Properties keep the order in which they are
  // written, so Ano comes second.
  ASSERT_EQ(doc.properties.size(), 2u);
  EXPECT_EQ(doc.properties[1].name, "Ano");
  EXPECT_EQ(doc.properties[1].value.value.type, VarType::I2);
  EXPECT_EQ(doc.properties[1].value.value.integer, 2022);

  // A Default that is Empty still counts as a default; HasDefault tells a missing one from one
  // without a value.
  EXPECT_FALSE(ReadLiteral("Object{}").HasDefault());
  EXPECT_TRUE(ReadLiteral("Object{Default: Empty}").HasDefault());
}

TEST(ScriptLiteralTest, MalformedLiteralsAreScriptErrors) {
  // The message column is a fragment of the full text. Limits are tried one step outside: 32768 is
  // one more than I2 holds, and Cy 922337203685477.5808 is refused although the same figure with a
  // minus sign is the lowest valid Cy.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"I2 32768", "out of the range of I2"},
      {"I1 -129", "out of the range of I1"},
      {"UI1 -1", "out of the range of UI1"},
      {"I8 9223372036854775808", "out of the range of I8"},
      {"I4 1.5", "whole number"},
      {"I4 1e3", "whole number"},
      {"I4", "takes a number"},
      {"R4 1e39", "out of the range of R4"},
      {"Cy 1.23456", "at most four places"},
      {"Cy 922337203685477.5808", "out of the range of Cy"},
      {"Bool Yes", "True or False"},
      {"Str x", "takes a text"},
      {R"(Str "abc)", "not closed"},
      {R"(Str "\q")", "unknown escape"},
      {R"(Str "\u12")", "four hexadecimal digits"},
      {"Foo", "unknown value Foo"},
      {"empty", "unknown value empty"},
      {"Object{Value: I4 1}", "only Default"},
      {"Doc{A: I4 1, a: I4 2}", "repeats a"},
      {R"(Array["x"])", "write Str"},
      {"Array[I4 1", "expected ']'"},
      {"I4 12abc", "run into letters"},
      {"I4 1 I4 2", "after the end"},
      {"$", "unexpected character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ReadLiteral(c.text);
      // Reached only when nothing was thrown. The failure is recorded without leaving the test, so
      // the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.Line(), 1);
      EXPECT_THAT(error.Message(), HasSubstr(c.message));
    }
  }
}

TEST(ScriptReaderTest, ReadsStatementsWithTheirLinesAndEchoesThemCanonically) {
  std::vector<Statement> statements = ReadScript(
      "# a session\r\n"
      "\r\n"
      "new Solucao s1\r\n"
      "  s1.connectionopen( \"DEMO\",\"ana\" )   # opens\r\n"
      "s1.ESP_CONNECTDISCONNECTAPINEXT()\n"
      "new Result r1\n"
      "r1.tipo = I4 7\n"
      "r1.Mensagem\n"
      "release s1");
  // The loop below indexes expected by the number of statements read, so a wrong count has to stop
  // the test here.
  ASSERT_EQ(statements.size(), 7u);
  struct Expected {
    Statement::Kind kind;
    int line;
    const char* echo;
  } expected[] = {
      {Statement::Kind::New, 3, "new Solucao s1"},
      {Statement::Kind::Call, 4, R"(s1.ConnectionOpen("DEMO", "ana"))"},
      {Statement::Kind::Call, 5, "s1.Esp_ConnectDisconnectApiNext()"},
      {Statement::Kind::New, 6, "new Result r1"},
      {Statement::Kind::Put, 7, "r1.Tipo = I4 7"},
      {Statement::Kind::Get, 8, "r1.Mensagem"},
      {Statement::Kind::Release, 9, "release s1"},
  };
  for (size_t i = 0; i < statements.size(); ++i) {
    SCOPED_TRACE(expected[i].echo);
    EXPECT_EQ(statements[i].kind, expected[i].kind);
    EXPECT_EQ(statements[i].line, expected[i].line);
    EXPECT_EQ(FormatStatement(statements[i]), expected[i].echo);
  }
  // A call carries the description of its method, parameter names included, and a property put
  // carries the class of the object it acts on.
  EXPECT_EQ(statements[1].method->params[1].name, "sUserLogin");
  EXPECT_EQ(statements[4].class_kind, ClassKind::Result);
}

TEST(ScriptReaderTest, ScriptErrorsNameTheirLine) {
  struct Case {
    const char* script;
    int line;
    const char* message;
  } cases[] = {
      {"new Solucao s1\n\ns1.Foo()", 3, "Solucao has no member Foo"},
      {"new Solucao s1\ns1.ConnectionOpen(\"A\")", 2, "takes 2 arguments, not 1"},
      {"new Solucao s1\ns1.ConnectionClose(Empty)", 2, "takes 0 arguments, not 1"},
      {"new Solucao s1\ns1.ConnectionClose", 2, "expected '('"},
      {"s1.ConnectionClose()", 1, "no object named s1"},
      {"new Solucao s1\nrelease s1\ns1.ConnectionClose()", 3, "no object named s1"},
      {"new Solucao s1\nnew Result s1", 2, "already names an object"},
      {"new Widget w", 1, "unknown class Widget"},
      {"new Solucao s1 extra", 1, "after the end"},
      {"new Solucao s1\ns1.ConnectionOpen(Str \"A\", \"b\")", 2, "sEmpresa takes a text"},
      {"new Solucao s1\ns1.OnVistaVendasGravar(Empty, Empty, Empty)", 2,
       "oApi takes Nothing, Object{...} or Doc{...}"},
      {"new Solucao s1\ns1.Operacoes(\"x\", Empty, Empty)", 2, "vPai is a variant"},
      {"new Result r\nr.Tipo = Str \"x\"", 2, "Tipo takes I4 n"},
      {"new Result r\nr.Mensagem = \"x\"", 2, "Mensagem takes Str"},
      {"new Result r\nr.Foo", 2, "Result has no member Foo"},
      {"new Result r\nr.Tipo()", 2, "after the end"},
      {"# c\n  \nnew Solucao s1\ns1.ConnectionClose() junk", 4, "after the end"},
      {"new Solucao s1\ns1.Operacoes(Null, I2 99999, Empty)", 2, "out of the range of I2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    try {
      ReadScript(c.script);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.Line(), c.line);
      EXPECT_THAT(error.Message(), HasSubstr(c.message));
    }
  }
}

// Values nested far deeper than any script needs are a script error, not a
// stack overflow; 64 levels still read.
TEST(ScriptReaderTest, DeeplyNestedValuesAreAScriptError) {
  auto nested = [](int depth) {
    std::string value;
    for (int i = 0; i < depth; ++i) value += "Array[";
    value += "Empty";
    for (int i = 0; i < depth; ++i) value += "]";
    return "new Solucao s1\ns1.Operacoes(Null, " + value + ", Empty)";
  };
  EXPECT_NO_THROW(ReadScript(nested(64)));
  // 65 is the first depth past the limit; 10000 shows that the reader gives up on the way down
  // instead of recursing to the bottom.
  for (int depth : {65, 10000}) {
    SCOPED_TRACE(depth);
    try {
      ReadScript(nested(depth));
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.Line(), 2);
      EXPECT_THAT(error.Message(), HasSubstr("nest more than 64 deep"));
    }
  }
}

TEST(ScriptMembersTest, EveryMemberIsFoundByItsNameInAnyCase) {
  // Adding or removing a method has to change this count as well.
  ASSERT_EQ(SolucaoMethods().size(), 35u);
  for (const Method& method : SolucaoMethods()) {
    std::string lower;
    for (char c : method.name) lower += static_cast<char>(std::tolower(c));
    // Addresses are compared, not names: the look-up must return the very entry of the table, so
    // the table has to stay in one place between calls.
    EXPECT_EQ(FindSolucaoMethod(lower), &method) << method.name;
  }
  // The beginning of a name is not a match, and a failed look-up gives a null pointer.
  EXPECT_EQ(FindSolucaoMethod("ConnectionOpe"), nullptr);
  EXPECT_EQ(FindResultProperty("ERRONUM")->put_param, "lErroNum");
}

TEST(TranscriptTest, WritesOneLineForEachPartOfACall) {
  std::ostringstream out;
  Transcript transcript(out);
  // The vector returned by ReadScript lives until the end of this whole expression, so the
  // reference from front() is good for the call.
  transcript.Statement(ReadScript("new Solucao s1").front());
  // The line break and the quotes inside the text must come out escaped, or the box would spill
  // over more than one line of the transcript.
  transcript.Box(u"Validação", 48, u"a.\r\nb \"c\"");
  Variant yes;
  yes.type = VarType::Bool;
  yes.integer = -1;
  transcript.Result(yes);
  transcript.Argument("vPai", Variant{});
  transcript.ObjectArgument("oApi", false);
  transcript.Failure(13, u"Type mismatch");
  EXPECT_EQ(out.str(),
            "> new Solucao s1\n"
            "  box \"Validação\" 48 \"a.\\r\\nb \\\"c\\\"\"\n"
            "  = Bool True\n"
            "  vPai = Empty\n"
            "  oApi = Nothing\n"
            "  failure 13 \"Type mismatch\"\n");
}

}  // namespace
}  // namespace brevantor::script
