#include "script/lexer.h"

#include "script/script_error.h"

namespace brevantor::script {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || IsDigit(c); }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

class LineLexer {
 public:
  LineLexer(std::string_view line, int line_number) : line_(line), number_(line_number) {}

  std::vector<Token> Run() {
    std::vector<Token> tokens;
    for (;;) {
      while (pos_ < line_.size() &&
             (line_[pos_] == ' ' || line_[pos_] == '\t' || line_[pos_] == '\r')) {
        ++pos_;
      }
      if (pos_ == line_.size() || line_[pos_] == '#') break;
      tokens.push_back(Next());
    }
    tokens.push_back(Token{});
    return tokens;
  }

 private:
  Token Next() {
    char c = line_[pos_];
    if (IsIdentifierStart(c)) return Identifier();
    if (IsDigit(c) || c == '-') return Number();
    if (c == '"') return String();
    if (std::string_view("()[]{},:.=").find(c) != std::string_view::npos) {
      ++pos_;
      Token token;
      token.kind = Token::Kind::Punct;
      token.text = std::string(1, c);
      return token;
    }
    throw ScriptError(number_, "unexpected character '" + std::string(1, c) + "'");
  }

  Token Identifier() {
    size_t start = pos_;
    while (pos_ < line_.size() && IsIdentifierPart(line_[pos_])) ++pos_;
    Token token;
    token.kind = Token::Kind::Identifier;
    token.text = std::string(line_.substr(start, pos_ - start));
    return token;
  }

  size_t Digits() {
    size_t start = pos_;
    while (pos_ < line_.size() && IsDigit(line_[pos_])) ++pos_;
    return pos_ - start;
  }

  Token Number() {
    size_t start = pos_;
    Token token;
    token.kind = Token::Kind::Number;
    token.integral = true;
    if (line_[pos_] == '-') ++pos_;
    if (Digits() == 0) throw ScriptError(number_, "a number needs digits");
    if (pos_ < line_.size() && line_[pos_] == '.') {
      ++pos_;
      if (Digits() == 0) throw ScriptError(number_, "a number needs digits after its point");
      token.integral = false;
    }
    if (pos_ < line_.size() && (line_[pos_] == 'e' || line_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < line_.size() && (line_[pos_] == '+' || line_[pos_] == '-')) ++pos_;
      if (Digits() == 0) throw ScriptError(number_, "a number needs digits in its exponent");
      token.integral = false;
    }
    if (pos_ < line_.size() && IsIdentifierPart(line_[pos_])) {
      throw ScriptError(number_, "a number may not run into letters");
    }
    token.text = std::string(line_.substr(start, pos_ - start));
    return token;
  }

  Token String() {
    Token token;
    token.kind = Token::Kind::String;
    size_t start = ++pos_;
    std::string plain;  // UTF-8 not yet converted
    auto flush = [&] {
      token.string += FromUtf8(plain);
      plain.clear();
    };
    for (;;) {
      if (pos_ >= line_.size()) throw ScriptError(number_, "a text is not closed");
      char c = line_[pos_++];
      if (c == '"') break;
      if (c != '\\') {
        plain += c;
        continue;
      }
      if (pos_ >= line_.size()) throw ScriptError(number_, "a text is not closed");
      char escape = line_[pos_++];
      char16_t unit = 0;
      switch (escape) {
        case '"':
          unit = u'"';
          break;
        case '\\':
          unit = u'\\';
          break;
        case 'r':
          unit = u'\r';
          break;
        case 'n':
          unit = u'\n';
          break;
        case 't':
          unit = u'\t';
          break;
        case '0':
          unit = u'\0';
          break;
        case 'u': {
          uint32_t value = 0;
          for (int i = 0; i < 4; ++i) {
            int digit = pos_ < line_.size() ? HexValue(line_[pos_]) : -1;
            if (digit < 0) throw ScriptError(number_, "\\u takes four hexadecimal digits");
            value = value * 16 + static_cast<uint32_t>(digit);
            ++pos_;
          }
          unit = static_cast<char16_t>(value);
          break;
        }
        default:
          throw ScriptError(number_, "unknown escape \\" + std::string(1, escape));
      }
      flush();
      token.string += unit;
    }
    flush();
    token.text = std::string(line_.substr(start, pos_ - 1 - start));
    return token;
  }

  std::string_view line_;
  int number_;
  size_t pos_ = 0;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view line, int line_number) {
  return LineLexer(line, line_number).Run();
}

}  // namespace brevantor::script
