/*
 * Cuts a connection string into pairs with one forward pass and looks values up in them. Parse
 * repeats three Reader steps until the text ends: skip separators, read a keyword, read a value.
 * Each step leaves the cursor where the next expects it, so their order matters. Malformed input
 * ends in Invalid, which throws.
 */
#include "dal/odbc/connection_string.h"

#include "platform/ascii_case.h"

namespace brevantor {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

Text Trim(const Text& s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

[[noreturn]] void Invalid(const char16_t* what) {
  throw Failure(kConnectionStringInvalid, u"DalLigacao",
                Text(u"The connection string is not well formed: ") + what + u".");
}

// Reads the text from `pos` on, the cursor at its end.
class Reader {
 public:
  // Keeps a reference, so the text must outlive the Reader.
  explicit Reader(const Text& s) : s_(s) {}

  bool AtEnd() const { return pos_ >= s_.size(); }
  void SkipSeparators() {
    while (!AtEnd() && (IsBlank(s_[pos_]) || s_[pos_] == u';')) ++pos_;
  }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(s_[pos_])) ++pos_;
  }

  Text Keyword() {
    Text keyword;
    while (true) {
      if (AtEnd() || s_[pos_] == u';') Invalid(u"a keyword without \"=\"");
      if (s_[pos_] == u'=') {
        // Looking one character ahead tells an escaped "=" from the end of the keyword: "a==b=c"
        // gives the keyword "a=b" and the value "c".
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == u'=') {
          keyword += u'=';
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      keyword += s_[pos_++];
    }
    keyword = Trim(keyword);
    if (keyword.empty()) Invalid(u"an empty keyword");
    return AsciiLower(keyword);
  }

  Text Value() {
    SkipBlanks();
    if (!AtEnd() && (s_[pos_] == u'"' || s_[pos_] == u'\'')) return Quoted();
    size_t start = pos_;
    while (!AtEnd() && s_[pos_] != u';') ++pos_;
    return Trim(s_.substr(start, pos_ - start));
  }

 private:
  Text Quoted() {
    const char16_t quote = s_[pos_++];
    Text value;
    while (true) {
      if (AtEnd()) Invalid(u"a quoted value without its closing quote");
      char16_t c = s_[pos_++];
      if (c != quote) {
        // A ";" is plain text in here, and 'it''s' yields it's.
        value += c;
      } else if (!AtEnd() && s_[pos_] == quote) {
        value += quote;
        ++pos_;
      } else {
        break;
      }
    }
    SkipBlanks();
    if (!AtEnd() && s_[pos_] != u';') Invalid(u"text after a quoted value");
    return value;
  }

  const Text& s_;
  size_t pos_ = 0;
};

}  // namespace

ConnectionString ConnectionString::Parse(const Text& sLigacao) {
  ConnectionString result;
  Reader reader(sLigacao);
  while (true) {
    reader.SkipSeparators();
    if (reader.AtEnd()) break;
    Text keyword = reader.Keyword();
    Text value = reader.Value();
    bool replaced = false;
    // A repeated keyword overwrites the value in place, so pairs_ holds a keyword once at most.
    for (auto& [k, v] : result.pairs_) {
      if (k == keyword) {
        v = value;
        replaced = true;
      }
    }
    if (!replaced) result.pairs_.emplace_back(std::move(keyword), std::move(value));
  }
  return result;
}

// The order of the arguments decides, not the order in the string. Keywords must be given in lower
// case, as pairs_ stores them. A keyword present with an empty value counts as found.
std::optional<Text> ConnectionString::Value(std::initializer_list<const char16_t*> keywords) const {
  for (const char16_t* keyword : keywords) {
    for (const auto& [k, v] : pairs_) {
      if (k == keyword) return v;
    }
  }
  return std::nullopt;
}

Text ConnectionString::ValueOr(std::initializer_list<const char16_t*> keywords) const {
  return Value(keywords).value_or(Text());
}

}  // namespace brevantor
