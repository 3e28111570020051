#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace brevantor {
namespace {

using namespace std::string_literals;

struct CodePageCase {
  const char* what;
  Text text;
  std::string bytes;
};

void PrintTo(const CodePageCase& c, std::ostream* os) { *os << c.what; }

class CodePageBothWays : public testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageBothWays, ConvertsTextAndBytesIntoEachOther) {
  const CodePageCase& c = GetParam();
  EXPECT_EQ(ToAnsi(c.text), c.bytes);
  EXPECT_EQ(FromAnsi(c.bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    CodePage, CodePageBothWays,
    testing::Values(CodePageCase{"empty", u"", ""},
                    CodePageCase{"ascii", u"Servidor=1", "Servidor=1"},
                    CodePageCase{"accented", u"Ligação", "Liga\xE7\xE3o"},
                    CodePageCase{"upper half", u"ÀÿÇ", "\xC0\xFF\xC7"},
                    CodePageCase{"euro and quotes", u"€“”œŸ", "\x80\x93\x94\x9C\x9F"},
                    CodePageCase{"nul kept", u"a\0b\0"s, "a\0b\0"s},
                    CodePageCase{"undefined bytes", u"\u0081\u008D\u008F\u0090\u009D",
                                 "\x81\x8D\x8F\x90\x9D"}),
    [](const testing::TestParamInfo<CodePageCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST(CodePage, ReplacesCharactersOutsideTheCodePageWithQuestionMarks) {
  EXPECT_EQ(ToAnsi(u"Ω"), "?");
  EXPECT_EQ(ToAnsi(u"a中b"), "a?b");
  EXPECT_EQ(ToAnsi(u"x\U0001F600y"), "x?y");                  // a surrogate pair is one character
  EXPECT_EQ(ToAnsi(Text(1, char16_t{0xD800}) + u"z"), "?z");  // a lone surrogate
  EXPECT_EQ(ToAnsi(Text(1, char16_t{0xDC00})), "?");
}

TEST(CodePage, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  Text text = FromAnsi(all);
  ASSERT_EQ(text.size(), 256u);
  EXPECT_EQ(text.find(u'?'), static_cast<size_t>('?'));  // no byte became "?"
  EXPECT_EQ(ToAnsi(text), all);
}

}  // namespace
}  // namespace brevantor
