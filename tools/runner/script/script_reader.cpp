#include "script/script_reader.h"

#include <charconv>
#include <limits>
#include <map>
#include <system_error>

#include "platform/ascii_case.h"
#include "script/lexer.h"

namespace brevantor::script {
namespace {

struct IntegerType {
  const char* keyword;
  VarType type;
  bool is_signed;
  int64_t min;
  uint64_t max;
};

constexpr IntegerType kIntegerTypes[] = {
    {"I1", VarType::I1, true, -128, 127},
    {"I2", VarType::I2, true, -32768, 32767},
    {"I4", VarType::I4, true, -2147483648LL, 2147483647},
    {"I8", VarType::I8, true, std::numeric_limits<int64_t>::min(),
     static_cast<uint64_t>(std::numeric_limits<int64_t>::max())},
    {"UI1", VarType::UI1, false, 0, 255},
    {"UI2", VarType::UI2, false, 0, 65535},
    {"UI4", VarType::UI4, false, 0, 4294967295ULL},
    {"UI8", VarType::UI8, false, 0, std::numeric_limits<uint64_t>::max()},
};

Variant Typed(VarType type) {
  Variant value;
  value.type = type;
  return value;
}

// How deep Array[...], Object{...} and Doc{...} may nest in one value.
constexpr int kMaiorAninhamento = 64;

class LineParser {
 public:
  LineParser(std::vector<Token> tokens, int line) : tokens_(std::move(tokens)), line_(line) {}

  const Token& Peek() const { return tokens_[pos_]; }
  bool AtEnd() const { return Peek().kind == Token::Kind::End; }
  bool PeekPunct(char c) const { return Peek().kind == Token::Kind::Punct && Peek().text[0] == c; }
  bool TakePunct(char c) {
    if (!PeekPunct(c)) return false;
    ++pos_;
    return true;
  }
  void ExpectPunct(char c) {
    if (!TakePunct(c)) Fail(std::string("expected '") + c + "'" + Found());
  }
  std::string ExpectIdentifier(const char* what) {
    if (Peek().kind != Token::Kind::Identifier) Fail(std::string("expected ") + what + Found());
    return tokens_[pos_++].text;
  }
  void ExpectEnd() {
    if (!AtEnd()) Fail("unexpected '" + Peek().text + "' after the end of the statement");
  }
  [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(line_, message); }
  int Line() const { return line_; }

  // Arrays, objects and documents nest; a bound keeps the reader, the
  // players and the transcript writer, which all recurse, off the end of the
  // stack. One lives while the elements of a container are read.
  class Aninhado {
   public:
    explicit Aninhado(LineParser& p) : p_(p) {
      if (++p_.depth_ > kMaiorAninhamento) {
        p_.Fail("values nest more than " + std::to_string(kMaiorAninhamento) + " deep");
      }
    }
    ~Aninhado() { --p_.depth_; }
    Aninhado(const Aninhado&) = delete;
    Aninhado& operator=(const Aninhado&) = delete;

   private:
    LineParser& p_;
  };

  Literal ParseLiteral() {
    const Token& token = Peek();
    if (token.kind == Token::Kind::String) {
      ++pos_;
      Literal literal;
      literal.kind = Literal::Kind::Text;
      literal.text = token.string;
      return literal;
    }
    if (token.kind != Token::Kind::Identifier) Fail("expected a value" + Found());
    std::string keyword = tokens_[pos_++].text;
    Literal literal;
    if (keyword == "Empty") return literal;
    if (keyword == "Null") {
      literal.value = Typed(VarType::Null);
      return literal;
    }
    if (keyword == "Nothing") {
      literal.kind = Literal::Kind::Nothing;
      return literal;
    }
    for (const IntegerType& integer : kIntegerTypes) {
      if (keyword == integer.keyword) {
        literal.value = ParseInteger(integer);
        return literal;
      }
    }
    if (keyword == "R4") {
      float number = 0;
      ParseNumber(number, "R4");
      literal.value = Typed(VarType::R4);
      literal.value.real = number;
    } else if (keyword == "R8" || keyword == "Date") {
      double number = 0;
      ParseNumber(number, keyword);
      literal.value = Typed(keyword == "R8" ? VarType::R8 : VarType::Date);
      literal.value.real = number;
    } else if (keyword == "Cy") {
      literal.value = Typed(VarType::Cy);
      literal.value.integer = ParseCurrency();
    } else if (keyword == "Str") {
      if (Peek().kind != Token::Kind::String) Fail("Str takes a text \"...\"" + Found());
      literal.value = Typed(VarType::Bstr);
      literal.value.text = tokens_[pos_++].string;
    } else if (keyword == "Bool") {
      std::string word = ExpectIdentifier("True or False after Bool");
      if (word != "True" && word != "False") Fail("Bool takes True or False, not " + word);
      literal.value = Typed(VarType::Bool);
      literal.value.integer = word == "True" ? -1 : 0;
    } else if (keyword == "Error") {
      literal.value =
          ParseInteger(IntegerType{"Error", VarType::Error, true, -2147483648LL, 2147483647});
    } else if (keyword == "Array") {
      literal.kind = Literal::Kind::Array;
      Aninhado aninhado(*this);
      ExpectPunct('[');
      if (!TakePunct(']')) {
        do {
          literal.elements.push_back(ParseVariantLiteral("an Array element"));
        } while (TakePunct(','));
        ExpectPunct(']');
      }
    } else if (keyword == "Object") {
      literal.kind = Literal::Kind::Object;
      Aninhado aninhado(*this);
      ExpectPunct('{');
      if (!TakePunct('}')) {
        std::string name = ExpectIdentifier("Default");
        if (name != "Default") Fail("Object{...} takes only Default, not " + name);
        ExpectPunct(':');
        literal.elements.push_back(ParseVariantLiteral("a default value"));
        ExpectPunct('}');
      }
    } else if (keyword == "Doc") {
      literal.kind = Literal::Kind::Doc;
      Aninhado aninhado(*this);
      ExpectPunct('{');
      if (!TakePunct('}')) {
        do {
          Property property;
          property.name = ExpectIdentifier("a property name");
          for (const Property& other : literal.properties) {
            if (SameAsciiLetters(other.name, property.name)) Fail("Doc repeats " + property.name);
          }
          ExpectPunct(':');
          property.value = ParseVariantLiteral("a property value");
          literal.properties.push_back(std::move(property));
        } while (TakePunct(','));
        ExpectPunct('}');
      }
    } else {
      Fail("unknown value " + keyword);
    }
    return literal;
  }

  // A literal that a variant can hold: anything but a plain text.
  Literal ParseVariantLiteral(const char* what) {
    Literal literal = ParseLiteral();
    if (literal.kind == Literal::Kind::Text) {
      Fail(std::string(what) + " is a variant: write Str \"...\"");
    }
    return literal;
  }

 private:
  std::string Found() const {
    return AtEnd() ? ", found the end of the line" : ", found '" + Peek().text + "'";
  }

  const Token& ExpectNumber(const std::string& keyword) {
    if (Peek().kind != Token::Kind::Number) Fail(keyword + " takes a number" + Found());
    return tokens_[pos_++];
  }

  Variant ParseInteger(const IntegerType& integer) {
    const Token& token = ExpectNumber(integer.keyword);
    if (!token.integral) Fail(std::string(integer.keyword) + " takes a whole number");
    Variant value = Typed(integer.type);
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    bool in_range = false;
    if (integer.is_signed) {
      int64_t number = 0;
      auto [end, error] = std::from_chars(first, last, number);
      in_range = error == std::errc() && end == last && number >= integer.min &&
                 (number < 0 || static_cast<uint64_t>(number) <= integer.max);
      value.integer = number;
    } else if (token.text[0] != '-') {
      uint64_t number = 0;
      auto [end, error] = std::from_chars(first, last, number);
      in_range = error == std::errc() && end == last && number <= integer.max;
      value.unsigned_integer = number;
    }
    if (!in_range) Fail(token.text + " is out of the range of " + integer.keyword);
    return value;
  }

  template <typename T>
  void ParseNumber(T& number, const std::string& keyword) {
    const Token& token = ExpectNumber(keyword);
    const char* last = token.text.data() + token.text.size();
    auto [end, error] = std::from_chars(token.text.data(), last, number);
    if (error != std::errc() || end != last)
      Fail(token.text + " is out of the range of " + keyword);
  }

  // A decimal number with at most four places, as ten-thousandths.
  int64_t ParseCurrency() {
    const Token& token = ExpectNumber("Cy");
    const std::string& text = token.text;
    bool negative = text[0] == '-';
    size_t point = text.find('.');
    if (text.find_first_of("eE") != std::string::npos ||
        (point != std::string::npos && text.size() - point - 1 > 4)) {
      Fail("Cy takes a decimal number with at most four places");
    }
    std::string digits =
        text.substr(negative ? 1 : 0,
                    point == std::string::npos ? std::string::npos : point - (negative ? 1 : 0));
    std::string places = point == std::string::npos ? "" : text.substr(point + 1);
    places.append(4 - places.size(), '0');
    // Accumulated as a negative number, which reaches one further than a
    // positive one.
    int64_t value = 0;
    for (char c : digits + places) {
      if (value < (std::numeric_limits<int64_t>::min() + (c - '0')) / 10) {
        Fail(text + " is out of the range of Cy");
      }
      value = value * 10 - (c - '0');
    }
    if (!negative) {
      if (value == std::numeric_limits<int64_t>::min()) Fail(text + " is out of the range of Cy");
      value = -value;
    }
    return value;
  }

  std::vector<Token> tokens_;
  int line_;
  size_t pos_ = 0;
  int depth_ = 0;
};

class ScriptParser {
 public:
  std::vector<Statement> Run(std::string_view script) {
    std::vector<Statement> statements;
    int line = 0;
    size_t start = 0;
    while (start <= script.size()) {
      size_t end = script.find('\n', start);
      if (end == std::string_view::npos) end = script.size();
      ++line;
      LineParser parser(Tokenize(script.substr(start, end - start), line), line);
      if (!parser.AtEnd()) statements.push_back(ParseStatement(parser));
      if (end == script.size()) break;
      start = end + 1;
    }
    return statements;
  }

 private:
  Statement ParseStatement(LineParser& p) {
    Statement statement;
    statement.line = p.Line();
    std::string first = p.ExpectIdentifier("new, release or an object name");
    if (first == "new") {
      statement.kind = Statement::Kind::New;
      std::string class_name = p.ExpectIdentifier("a class name");
      if (!ParseClassName(class_name, statement.class_kind)) {
        p.Fail("unknown class " + class_name + " (Solucao or Result)");
      }
      statement.object = p.ExpectIdentifier("the object's name");
      if (statement.object == "new" || statement.object == "release") {
        p.Fail(statement.object + " cannot name an object");
      }
      p.ExpectEnd();
      if (!objects_.emplace(statement.object, statement.class_kind).second) {
        p.Fail(statement.object + " already names an object");
      }
      return statement;
    }
    if (first == "release") {
      statement.kind = Statement::Kind::Release;
      statement.object = p.ExpectIdentifier("the object's name");
      p.ExpectEnd();
      statement.class_kind = ClassOf(p, statement.object);
      objects_.erase(statement.object);
      return statement;
    }
    statement.object = first;
    statement.class_kind = ClassOf(p, first);
    p.ExpectPunct('.');
    std::string member = p.ExpectIdentifier("a member name");
    if (statement.class_kind == ClassKind::Solucao) {
      ParseCall(p, member, statement);
    } else {
      ParseProperty(p, member, statement);
    }
    p.ExpectEnd();
    return statement;
  }

  void ParseCall(LineParser& p, const std::string& member, Statement& statement) {
    statement.kind = Statement::Kind::Call;
    statement.method = FindSolucaoMethod(member);
    if (statement.method == nullptr) p.Fail("Solucao has no member " + member);
    const Method& method = *statement.method;
    p.ExpectPunct('(');
    if (!p.TakePunct(')')) {
      do {
        statement.arguments.push_back(p.ParseLiteral());
      } while (p.TakePunct(','));
      p.ExpectPunct(')');
    }
    if (statement.arguments.size() != method.params.size()) {
      p.Fail(method.name + " takes " + std::to_string(method.params.size()) + " arguments, not " +
             std::to_string(statement.arguments.size()));
    }
    for (size_t i = 0; i < method.params.size(); ++i) {
      const Param& param = method.params[i];
      Literal::Kind kind = statement.arguments[i].kind;
      std::string which = method.name + " " + param.name;
      switch (param.kind) {
        case ParamKind::TextValue:
          if (kind != Literal::Kind::Text) p.Fail(which + " takes a text \"...\"");
          break;
        case ParamKind::ObjectRef:
          if (kind != Literal::Kind::Nothing && kind != Literal::Kind::Object &&
              kind != Literal::Kind::Doc) {
            p.Fail(which + " takes Nothing, Object{...} or Doc{...}");
          }
          break;
        case ParamKind::VariantRef:
          if (kind == Literal::Kind::Text) p.Fail(which + " is a variant: write Str \"...\"");
          break;
      }
    }
  }

  void ParseProperty(LineParser& p, const std::string& member, Statement& statement) {
    statement.property = FindResultProperty(member);
    if (statement.property == nullptr) p.Fail("Result has no member " + member);
    if (!p.TakePunct('=')) {
      statement.kind = Statement::Kind::Get;
      return;
    }
    statement.kind = Statement::Kind::Put;
    Literal value = p.ParseLiteral();
    bool text = statement.property->type == ResultProperty::Type::Text;
    VarType wanted = text ? VarType::Bstr : VarType::I4;
    if (value.kind != Literal::Kind::Value || value.value.type != wanted) {
      p.Fail(statement.property->name + " takes " + (text ? "Str \"...\"" : "I4 n"));
    }
    statement.arguments.push_back(std::move(value));
  }

  ClassKind ClassOf(const LineParser& p, const std::string& name) const {
    auto found = objects_.find(name);
    if (found == objects_.end()) p.Fail("no object named " + name);
    return found->second;
  }

  std::map<std::string, ClassKind> objects_;
};

}  // namespace

std::vector<Statement> ReadScript(std::string_view script) { return ScriptParser().Run(script); }

Literal ReadLiteral(std::string_view text) {
  LineParser parser(Tokenize(text, 1), 1);
  Literal literal = parser.ParseLiteral();
  parser.ExpectEnd();
  return literal;
}

std::string FormatStatement(const Statement& statement) {
  switch (statement.kind) {
    case Statement::Kind::New:
      return "new " + ClassName(statement.class_kind) + " " + statement.object;
    case Statement::Kind::Release:
      return "release " + statement.object;
    case Statement::Kind::Call: {
      std::string out = statement.object + "." + statement.method->name + "(";
      for (size_t i = 0; i < statement.arguments.size(); ++i) {
        if (i != 0) out += ", ";
        out += FormatLiteral(statement.arguments[i]);
      }
      return out + ")";
    }
    case Statement::Kind::Put:
      return statement.object + "." + statement.property->name + " = " +
             FormatLiteral(statement.arguments.front());
    case Statement::Kind::Get:
      return statement.object + "." + statement.property->name;
  }
  return "";
}

}  // namespace brevantor::script
