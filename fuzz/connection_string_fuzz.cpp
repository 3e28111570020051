// The connection string of the company database, composed from six random
// texts and read back by the data-access component's parser: it always
// parses, the six values come back exactly, and no value adds or changes a
// keyword, whatever ";", quotes, "=" and blanks it holds.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dal/odbc/connection_string.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_text.h"
#include "dal/odbc/string_ligacao.h"

namespace {

using brevantor::ConnectionString;
using brevantor::Failure;
using brevantor::Text;
using brevantor::ToUtf8;
using brevantor::fuzz::RandomText;
using brevantor::fuzz::Require;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

Text Trimmed(const Text& s) {
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && IsBlank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

Text Lower(Text s) {
  for (char16_t& c : s) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  }
  return s;
}

// Keywords that a value could smuggle in: every "name=" inside a value,
// taken from the ";" before it (or the value's start).
std::vector<Text> SmuggledKeywords(const Text& value) {
  std::vector<Text> keywords;
  for (size_t equals = value.find(u'='); equals != Text::npos;
       equals = value.find(u'=', equals + 1)) {
    const size_t semicolon = value.rfind(u';', equals);
    const size_t begin = semicolon == Text::npos ? 0 : semicolon + 1;
    Text keyword = Lower(Trimmed(value.substr(begin, equals - begin)));
    if (!keyword.empty()) keywords.push_back(std::move(keyword));
  }
  return keywords;
}

// Keywords an attacker would want, beyond those of the string itself.
constexpr std::array<const char16_t*, 10> kForeignKeywords = {u"integrated security",
                                                              u"trusted_connection",
                                                              u"persist security info",
                                                              u"attachdbfilename",
                                                              u"initial file name",
                                                              u"extended properties",
                                                              u"server",
                                                              u"database",
                                                              u"uid",
                                                              u"pwd"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  static constexpr std::u16string_view kAlphabet = u";;==\"\"'' \t\r\nxX1.\\";
  std::array<Text, 6> values;
  for (Text& value : values) {
    // Now and then a value that itself reads like a piece of the string.
    value = input.ConsumeIntegralInRange(0, 7) == 0 ? u"x;Integrated Security=SSPI;User Id=sa"
                                                    : RandomText(input, kAlphabet, 24);
  }
  const auto& [provider, data_provider, server, database, user, password] = values;
  const Text composed =
      brevantor::ComporStringLigacao(provider, data_provider, server, database, user, password);
  const auto details = [&] {
    std::string text = "composed: " + ToUtf8(composed) + "\nvalues:";
    for (const Text& value : values) text += " [" + ToUtf8(value) + "]";
    return text;
  };

  std::optional<ConnectionString> parsed;
  try {
    parsed = ConnectionString::Parse(composed);
  } catch (const Failure&) {
    Require(false, "a composed connection string parses", details);
  }

  const auto value_of = [&](const char16_t* keyword) { return parsed->Value({keyword}); };
  Require(value_of(u"provider") == provider, "the provider comes back", details);
  Require(value_of(u"data provider") == data_provider, "the data provider comes back", details);
  Require(value_of(u"data source") == server, "the server comes back", details);
  Require(value_of(u"initial catalog") == database, "the database comes back", details);
  const bool integrated = user.empty() && password.empty();
  if (integrated) {
    Require(value_of(u"integrated security") == Text(u"SSPI"), "integrated security", details);
    Require(!value_of(u"user id") && !value_of(u"password"), "integrated security has no login",
            details);
  } else {
    Require(value_of(u"user id") == user, "the user comes back", details);
    Require(value_of(u"password") == password, "the password comes back", details);
  }

  std::vector<Text> own = {u"provider", u"data provider", u"data source", u"initial catalog"};
  if (integrated) {
    own.push_back(u"integrated security");
  } else {
    own.push_back(u"user id");
    own.push_back(u"password");
  }
  const auto is_own = [&](const Text& keyword) {
    return std::find(own.begin(), own.end(), keyword) != own.end();
  };
  for (const char16_t* keyword : kForeignKeywords) {
    if (is_own(keyword)) continue;
    Require(!value_of(keyword), "no foreign keyword appears", details);
  }
  for (const Text& value : values) {
    for (const Text& keyword : SmuggledKeywords(value)) {
      if (is_own(keyword)) continue;
      Require(!parsed->Value({keyword.c_str()}), "no value adds a keyword", details);
    }
  }
  return 0;
}
