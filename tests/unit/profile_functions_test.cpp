// The Linux profile functions against the behaviour of the Windows ones:
// file bytes in, one call, the buffer, result and file bytes out.
#include "platform/profile_functions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"

namespace brevantor {
namespace {

using namespace std::string_literals;
using test_support::TempFolder;

// The filler must be a byte that no expected result ends with, because Read takes trailing fillers
// for untouched space. A form feed occurs in none of the tables below; a row whose output ended in
// one would lose that byte and fail.
constexpr char kSentinel = '\x0C';

// What a read left in the buffer: the bytes up to the first one it did not
// write (the buffer is filled with a sentinel first).
struct ReadOutcome {
  // Holds embedded and terminating NULs as well as text, so a list result can be compared byte for
  // byte.
  std::string bytes;
  // Kept apart from the length of the bytes because the two differ: the call does not count the
  // last NUL, and for a cut list it does not count the last two.
  DWORD result;
};

// Runs one call on a buffer larger than the capacity it reports, then works out from the fillers
// how far the call wrote. This checks the terminators and the limit as well as the text, which a
// plain C string comparison would not do.
ReadOutcome Read(const TempFolder& folder, const char* section, const char* key,
                 const char* default_text, DWORD capacity, const char* file = "test.ini") {
  // The 16 spare bytes lie beyond the capacity given to the call. With a capacity of 4 the buffer
  // has 20 bytes, so a write at index 4 stays inside the vector, shows up in the outcome and fails
  // the comparison.
  std::vector<char> buffer(capacity + 16, kSentinel);
  const std::string path = folder.PathOf(file);
  // The call gets the capacity of the case, not the size of the vector; passing the latter would
  // make the rows about cut values meaningless.
  const DWORD result =
      GetPrivateProfileStringA(section, key, default_text, buffer.data(), capacity, path.c_str());
  // The search runs from the end because a list has NULs in its middle: stopping at the first NUL
  // would reduce "name1\0name2\0\0" to "name1". If nothing was written it reaches 0 and the
  // outcome is empty.
  size_t written = buffer.size();
  while (written > 0 && buffer[written - 1] == kSentinel) --written;
  // The explicit length keeps the NULs; building the string from the pointer alone would end it at
  // the first one.
  return {std::string(buffer.data(), written), result};
}

// One row of the read tables. The rows are aggregates filled by position, so a field added or
// moved here changes the meaning of each row below.
struct ReadCase {
  // Also becomes the last part of the test's name through the lambda of each table. GoogleTest
  // therefore needs it to be unique within its table and made of letters, digits and underscores.
  const char* name;
  // Optional, so that a file that does not exist can be told from one that exists and is empty.
  std::optional<std::string> file;  // nothing: no file
  // Null asks for the list of section names and takes precedence over the key: the row
  // "SectionNames" passes the key "name1" and still expects the sections. An empty string is a
  // real name that matches "[]", not the keys ahead of the first header.
  const char* section;
  // Null asks for the names of the section's keys. An empty string is again a real name, matching
  // a line such as "=v".
  const char* key;
  // Null acts as an empty text. Trailing blanks are dropped and leading ones kept, so "  x  "
  // gives "  x". The list of key names falls back on it when there are no keys, while the list of
  // section names ignores it.
  const char* default_text;
  // Counts the terminators. A value is cut to capacity - 1 characters and one NUL, a list to
  // capacity - 2 characters and two NULs. With 5 bytes, the names "ab" and "cd" give "ab\0" plus
  // two NULs, and the result is 3.
  DWORD capacity;
  // Rows with a NUL need the s suffix on the literal. Without it the conversion stops at the first
  // NUL, so "\0" would become an empty string and would claim that nothing was written instead of
  // one terminator.
  std::string expected;  // every byte written, terminating NULs included
  // Excludes the final NUL: "val1" gives 4, and three names of five letters give 3 * 6 = 18. A
  // list that just fills its buffer counts as cut: three names of eight letters need 27 + 1 = 28
  // bytes, and a capacity of 28 gives 26, although every byte of the list is there.
  DWORD result;
};

// GoogleTest finds this overload through the namespace of the type. Without it a failure would
// print the raw bytes of the row, including pointers that change from run to run.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// Carries no state; the tables "Value", "Quotes" and "Lists" all feed the one test body below, so
// a change there affects each of them.
class ProfileReadTest : public ::testing::TestWithParam<ReadCase> {};

// Each row gets a folder of its own, so no row can see a file that another one wrote.
TEST_P(ProfileReadTest, FillsBufferAsWindows) {
  const ReadCase& c = GetParam();
  TempFolder folder;
  // Skipping the write leaves the folder empty, which is how the rows without a file test a
  // missing one.
  if (c.file) folder.Write("test.ini", *c.file);
  const ReadOutcome outcome = Read(folder, c.section, c.key, c.default_text, c.capacity);
  // Compares every byte written, so a missing second NUL after a list or a byte past the capacity
  // fails here even when the result is right.
  EXPECT_EQ(outcome.bytes, c.expected);
  EXPECT_EQ(outcome.result, c.result);
}

// The bytes of a UTF-16 little-endian file with its byte-order mark.
std::string Utf16LittleEndianFile(std::u16string_view text) {
  // The byte-order mark FF FE comes first and marks the text after it as UTF-16 with the low byte
  // first.
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    // Low byte, then high byte. The euro sign U+20AC becomes AC 20 in the file, and the row that
    // reads it expects the single Windows-1252 byte 80.
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// Several tables count on its details: "name2" is quoted, "name3" has no equals sign and so is no
// key, and "section2" has no keys at all. The key list is therefore name1, name2 and name4, 18
// bytes with their NULs; changing the sample changes those numbers.
const std::string kWindowsSample =
    "[section1]\r\nname1=val1\r\nname2=\"val2\"\r\nname3\r\nname4=a\r\n[section2]\r\n";

// One value.
INSTANTIATE_TEST_SUITE_P(
    Value, ProfileReadTest,
    ::testing::Values(
        ReadCase{"Found", kWindowsSample, "section1", "name1", "D", 260, "val1\0"s, 4},
        ReadCase{"LetterCase", kWindowsSample, "SECTION1", "NaMe1", "D", 260, "val1\0"s, 4},
        ReadCase{"Cp1252LetterCase", "[LIGA\xC7\xC3O]\r\n\xC9TAT=x\r\n"s, "Liga\xE7\xE3o",
                 "\xE9tat", "D", 260, "x\0"s, 1},
        ReadCase{"Cp1252CaronAndDiaeresisPairs", "[\x9F\x8A\x8C\x8E]\r\nk=v\r\n"s,
                 "\xFF\x9A\x9C\x9E", "k", "D", 260, "v\0"s, 1},
        ReadCase{"DivisionSignIsNoLetter", "[\xD7]\r\nk=v\r\n"s, "\xF7", "k", "D", 260, "D\0"s, 1},
        ReadCase{"BlanksAroundNamesAndValue",
                 "[ \tLiga\xE7\xE3o \t]\r\n \t Servidor \t = \t SRV 01 \t \r\n"s, "Liga\xE7\xE3o",
                 "Servidor", "D", 260, "SRV 01\0"s, 6},
        ReadCase{"BlanksAroundArguments", "[s]\r\nk=v\r\n", " s\t", "\tk ", "D", 260, "v\0"s, 1},
        ReadCase{"CommentIsNoKey", "[s]\r\n;k=hidden\r\n  ;j=1\r\nk=v\r\n", "s", ";k", "D", 260,
                 "D\0"s, 1},
        ReadCase{"KeyAfterComments", "[s]\r\n;k=hidden\r\n  ;j=1\r\nk=v\r\n", "s", "k", "D", 260,
                 "v\0"s, 1},
        ReadCase{"LineWithoutEqualsIsNoKey", kWindowsSample, "section1", "name3", "D", 260, "D\0"s,
                 1},
        ReadCase{"EmptyValueIsNoDefault", "[s]\r\nk=\r\n", "s", "k", "D", 260, "\0"s, 0},
        ReadCase{"ValueHoldsEquals", "[s]\r\nk=a=b\r\n", "s", "k", "D", 260, "a=b\0"s, 3},
        ReadCase{"SemicolonInValueKept", "[s]\r\nk=diet   ;gag\r\n", "s", "k", "D", 260,
                 "diet   ;gag\0"s, 11},
        ReadCase{"FirstOfDuplicateSections", "[s]\r\nk=1\r\n[t]\r\n[S]\r\nk=2\r\nj=3\r\n", "s", "k",
                 "D", 260, "1\0"s, 1},
        ReadCase{"SecondOfDuplicateSectionsNotSearched",
                 "[s]\r\nk=1\r\n[t]\r\n[S]\r\nk=2\r\nj=3\r\n", "s", "j", "D", 260, "D\0"s, 1},
        ReadCase{"FirstOfDuplicateKeys", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "D", 260, "1\0"s, 1},
        ReadCase{"KeysBeforeFirstSectionInNoSection", "k=0\r\n[s]\r\nj=1\r\n", "", "k", "D", 260,
                 "D\0"s, 1},
        ReadCase{"EmptySectionName", "k=0\r\n[]\r\nk=1\r\n", "", "k", "D", 260, "1\0"s, 1},
        ReadCase{"EmptyKeyName", "[s]\r\n=v\r\n", "s", "", "D", 260, "v\0"s, 1},
        ReadCase{"EmptyKeyNameMissing", kWindowsSample, "section1", "", "D", 260, "D\0"s, 1},
        ReadCase{"TextAfterHeader", "[s] junk\r\nk=v\r\n", "s", "k", "D", 260, "v\0"s, 1},
        ReadCase{"HeaderWithoutBracketIsNoSection", "[s\r\nk=v\r\n", "s", "k", "D", 260, "D\0"s, 1},
        ReadCase{"LfLineBreaks", "[a]\nk=1\n[s]\nk=v\n", "s", "k", "D", 260, "v\0"s, 1},
        ReadCase{"CrLineBreaks", "[a]\rk=1\r[s]\rk=v\r", "s", "k", "D", 260, "v\0"s, 1},
        ReadCase{"MixedLineBreaksNoFinalBreak", "[a]\nk=1\r\n[s]\rk=v", "s", "k", "D", 260, "v\0"s,
                 1},
        ReadCase{"ValueCut", kWindowsSample, "section1", "name1", "D", 4, "val\0"s, 3},
        ReadCase{"ValueFitsExactly", kWindowsSample, "section1", "name1", "D", 5, "val1\0"s, 4},
        ReadCase{"CapacityOne", kWindowsSample, "section1", "name4", "D", 1, "\0"s, 0},
        ReadCase{"MissingKey", kWindowsSample, "section1", "none", "default", 260, "default\0"s, 7},
        ReadCase{"MissingSection", kWindowsSample, "none", "name1", "default", 260, "default\0"s,
                 7},
        ReadCase{"SectionWithoutKeys", kWindowsSample, "section2", "none", "", 260, "\0"s, 0},
        ReadCase{"MissingFile", std::nullopt, "section1", "name1", "default", 260, "default\0"s, 7},
        ReadCase{"NullDefault", kWindowsSample, "section1", "none", nullptr, 260, "\0"s, 0},
        ReadCase{"DefaultTrailingBlanks", std::nullopt, "s", "k", "default \t ", 260, "default\0"s,
                 7},
        ReadCase{"DefaultLeadingBlanksKept", std::nullopt, "s", "k", "  x  ", 260, "  x\0"s, 3},
        ReadCase{"DefaultInnerBlanksKept", std::nullopt, "s", "k", "one two  ", 260, "one two\0"s,
                 7},
        ReadCase{"DefaultCut", std::nullopt, "s", "k", "default", 4, "def\0"s, 3},
        ReadCase{"DefaultQuotesKept", std::nullopt, "s", "k", "\"q\"", 260, "\"q\"\0"s, 3},
        // A Unicode file reads in the ANSI code page.
        ReadCase{"Utf16LittleEndianFile",
                 Utf16LittleEndianFile(u"[Liga\u00E7\u00E3o]\r\n Servidor = Ol\u00E1 \u20AC\r\n"),
                 "Liga\xE7\xE3o", "Servidor", "D", 260, "Ol\xE1 \x80\0"s, 5},
        ReadCase{"Utf16LittleEndianMissingKey", Utf16LittleEndianFile(u"[s]\r\nk=v\r\n"), "s", "j",
                 "D", 260, "D\0"s, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Quotation marks around a value.
INSTANTIATE_TEST_SUITE_P(
    Quotes, ProfileReadTest,
    ::testing::Values(
        ReadCase{"DoubleQuotes", kWindowsSample, "section1", "name2", "D", 260, "val2\0"s, 4},
        ReadCase{"SingleQuotes", "[s]\r\nk='v'\r\n", "s", "k", "D", 260, "v\0"s, 1},
        ReadCase{"BlanksInsideQuotesKept", "[s]\r\nk = \" a \" \r\n", "s", "k", "D", 260, " a \0"s,
                 3},
        ReadCase{"DoubledQuotesKeepOnePair", "[s]\r\nk=\"\"x\"\"\r\n", "s", "k", "D", 260,
                 "\"x\"\0"s, 3},
        ReadCase{"UnmatchedQuotesKept", "[s]\r\nk=\"v'\r\n", "s", "k", "D", 260, "\"v'\0"s, 3},
        ReadCase{"LoneQuoteKept", "[s]\r\nk=\"\r\n", "s", "k", "D", 260, "\"\0"s, 1},
        ReadCase{"EmptyQuotes", "[s]\r\nk=\"\"\r\n", "s", "k", "D", 260, "\0"s, 0},
        ReadCase{"QuoteOnlyAtStartKept", "[s]\r\nk=\"a b\r\n", "s", "k", "D", 260, "\"a b\0"s, 4},
        ReadCase{"QuotedValueCut", "[s]\r\nk=\"abcdef\"\r\n", "s", "k", "D", 4, "abc\0"s, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The lists of key names (absent key) and of section names (absent section).
INSTANTIATE_TEST_SUITE_P(
    Lists, ProfileReadTest,
    ::testing::Values(
        ReadCase{"KeyNames", kWindowsSample, "section1", nullptr, "D", 260,
                 "name1\0name2\0name4\0\0"s, 18},
        ReadCase{"KeyNamesCut", kWindowsSample, "section1", nullptr, "D", 16,
                 "name1\0name2\0na\0\0"s, 14},
        ReadCase{"SectionNames", kWindowsSample, nullptr, "name1", "D", 260,
                 "section1\0section2\0\0"s, 18},
        ReadCase{"SectionNamesCut", kWindowsSample, nullptr, nullptr, "D", 16,
                 "section1\0secti\0\0"s, 14},
        ReadCase{"SectionNamesRoomToSpare", "[section1]\r\n[section2]\r\n[section3]\r\n", nullptr,
                 nullptr, "", 29, "section1\0section2\0section3\0\0"s, 27},
        // Windows counts a list that fills the buffer to its last byte as cut.
        ReadCase{"SectionNamesFillingBuffer", "[section1]\r\n[section2]\r\n[section3]\r\n", nullptr,
                 nullptr, "", 28, "section1\0section2\0section3\0\0"s, 26},
        ReadCase{"SectionNamesOneShort", "[section1]\r\n[section2]\r\n[section3]\r\n", nullptr,
                 nullptr, "", 27, "section1\0section2\0section\0\0"s, 25},
        ReadCase{"CutRightAfterName", "[ab]\r\n[cd]\r\n", nullptr, nullptr, "", 5, "ab\0\0\0"s, 3},
        ReadCase{"ListCapacityTwo", "[ab]\r\n", nullptr, nullptr, "", 2, "\0\0"s, 0},
        ReadCase{"ListCapacityOne", "[ab]\r\n", nullptr, nullptr, "", 1, "\0"s, 0},
        ReadCase{"SectionNamesTrimmed", "[ section1 ]\r\n[\tsection2]\r\n", nullptr, nullptr, "",
                 260, "section1\0section2\0\0"s, 18},
        ReadCase{"SectionNamesMissingFile", std::nullopt, nullptr, nullptr, "D", 10, "\0"s, 0},
        ReadCase{"SectionNamesNoSectionIgnoreDefault", "k=v\r\n", nullptr, nullptr, "D", 10, "\0"s,
                 0},
        ReadCase{"DuplicateSectionsListed", "[s]\r\na=1\r\n[S]\r\nb=2\r\n", nullptr, nullptr, "",
                 260, "s\0S\0\0"s, 4},
        ReadCase{"KeysOfFirstDuplicateSection", "[s]\r\na=1\r\n[S]\r\nb=2\r\n", "S", nullptr, "",
                 260, "a\0\0"s, 2},
        ReadCase{"DuplicateKeysListed", "[s]\r\na=1\r\nA=2\r\n", "s", nullptr, "", 260, "a\0A\0\0"s,
                 4},
        ReadCase{"CommentsAndBlankLinesNotListed", "[s]\r\n;c=1\r\n\r\n a = 1\r\nplain\r\n", "s",
                 nullptr, "", 260, "a\0\0"s, 2},
        ReadCase{"KeysBeforeFirstSectionNotListed", "x=1\r\n[s]\r\n", nullptr, nullptr, "", 260,
                 "s\0\0"s, 2},
        ReadCase{"EmptyNamesListed", "[]\r\n=1\r\nb=2\r\n", nullptr, nullptr, "", 260, "\0\0"s, 1},
        ReadCase{"EmptyKeyNameListed", "[]\r\n=1\r\nb=2\r\n", "", nullptr, "", 260, "\0b\0\0"s, 3},
        ReadCase{"KeyNamesMissingSectionGiveDefault", kWindowsSample, "none", nullptr, "default  ",
                 260, "default\0"s, 7},
        ReadCase{"KeyNamesEmptySectionGiveDefault", kWindowsSample, "section2", nullptr, "D", 260,
                 "D\0"s, 1},
        ReadCase{"KeyNamesMissingFileEmptyDefault", std::nullopt, "s", nullptr, "", 260, "\0"s, 0},
        ReadCase{"Utf16LittleEndianKeyNames", Utf16LittleEndianFile(u"[s]\r\na=1\r\nb=2\r\n"), "s",
                 nullptr, "", 260, "a\0b\0\0"s, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the two ways of giving no room, for a single value and for a list. The result is 0 in
// each case, not the length that would have been needed, so a caller cannot use such a call to
// size a buffer.
TEST(ProfileReadBufferTest, NoBufferOrNoCapacityWritesNothing) {
  TempFolder folder;
  folder.Write("test.ini", kWindowsSample);
  const std::string path = folder.PathOf("test.ini");
  // Seven letters and the NUL fill the array exactly. The known text shows whether a call with
  // capacity 0 stored even a single terminator.
  char buffer[8] = "kumquat";
  EXPECT_EQ(GetPrivateProfileStringA("section1", "name1", "D", buffer, 0, path.c_str()), 0u);
  EXPECT_STREQ(buffer, "kumquat");
  // The capacity claims 8 bytes, but the pointer is null: the pointer has to be checked apart from
  // the capacity.
  EXPECT_EQ(GetPrivateProfileStringA("section1", "name1", "D", nullptr, 8, path.c_str()), 0u);
  // A null section takes the list route, which ends with two NULs and so needs the same guard as
  // the value route.
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "D", buffer, 0, path.c_str()), 0u);
  EXPECT_STREQ(buffer, "kumquat");
}

// An empty name does not fail the call: it gives the default, and the 7 is the length of
// "default".
TEST(ProfileReadBufferTest, EmptyFileNameReadsAsMissingFile) {
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "default", buffer, 16, ""), 7u);
  EXPECT_STREQ(buffer, "default");
}

// The path exists here, so finding the name is not enough to count as finding a file. Linux lets a
// folder be opened for reading, and it is the read that fails.
TEST(ProfileReadBufferTest, FolderAsFileReadsAsMissingFile) {
  TempFolder folder;
  const std::string path = folder.Path().string();
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "default", buffer, 16, path.c_str()), 7u);
  EXPECT_STREQ(buffer, "default");
}

// One row of the write tables, filled by position like the read rows. The three arguments select
// the action: a value with a key sets it, a null value deletes the key, and a null key deletes the
// section.
struct WriteCase {
  const char* name;
  // An empty string is an existing file of no bytes. It and a missing file both get CR LF breaks,
  // while a file that has breaks lends its own kind to new lines.
  std::optional<std::string> before;  // nothing: no file
  // Null makes the call return 0 and leaves the file alone, even when the key and the value are
  // null too.
  const char* section;
  // Null deletes the section with its header, comments and blank lines, whatever the value is: the
  // row "SectionIgnoresText" passes a text and gets the same deletion.
  const char* key;
  // Null and empty differ: null removes the line of the key, while an empty string keeps it as
  // "k=".
  const char* value;
  BOOL result;
  // An empty string expects a file of no bytes. That is what deleting from a missing file leaves
  // behind, since the file is created even though there is nothing to delete.
  std::optional<std::string> after;  // nothing: still no file
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ProfileWriteTest : public ::testing::TestWithParam<WriteCase> {};

// Compares the whole file byte for byte, so comments, blank lines, duplicate keys and the kind of
// line break are all checked along with the value that was set.
TEST_P(ProfileWriteTest, ChangesOnlyWhatItMust) {
  const WriteCase& c = GetParam();
  TempFolder folder;
  if (c.before) folder.Write("test.ini", *c.before);
  const std::string path = folder.PathOf("test.ini");
  // Compares with the exact number, so success has to be 1 and not just any value other than zero.
  EXPECT_EQ(WritePrivateProfileStringA(c.section, c.key, c.value, path.c_str()), c.result);
  // Compared as an optional, so a missing file and an empty one do not pass for each other.
  EXPECT_EQ(folder.Read("test.ini"), c.after);
  // Nothing is left beside the file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            c.after ? 1 : 0);
}

// Writing one value.
INSTANTIATE_TEST_SUITE_P(
    Value, ProfileWriteTest,
    ::testing::Values(
        WriteCase{"ReplacesValueInItsLine", "; head\r\n[s]\r\na=1\r\n  k = old  \r\nz=2\r\n", "S",
                  "K", "new", 1, "; head\r\n[s]\r\na=1\r\n  k = new\r\nz=2\r\n"},
        WriteCase{"ReplaceKeepsLfBreaks", "[s]\nk=1\nz=2\n", "s", "k", "2", 1, "[s]\nk=2\nz=2\n"},
        WriteCase{"ReplaceInLastLineWithoutBreak", "[s]\r\nk=1", "s", "k", "22", 1, "[s]\r\nk=22"},
        WriteCase{"ReplaceWithEmptyValue", "[s]\r\nk=1\r\n", "s", "k", "", 1, "[s]\r\nk=\r\n"},
        WriteCase{"ReplacesFirstOfDuplicateKeys", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", "3", 1,
                  "[s]\r\nk=3\r\nk=2\r\n"},
        WriteCase{"ReplacesInFirstOfDuplicateSections", "[s]\r\n[t]\r\n[s]\r\nk=1\r\n", "s", "k",
                  "2", 1, "[s]\r\nk=2\r\n[t]\r\n[s]\r\nk=1\r\n"},
        WriteCase{"Cp1252NamesMatch", "[Liga\xE7\xE3o]\r\nServidor=a\r\n"s, "LIGA\xC7\xC3O",
                  "SERVIDOR", "b", 1, "[Liga\xE7\xE3o]\r\nServidor=b\r\n"s},
        WriteCase{"NewKeyAfterLastLineOfSection", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "a", "n", "v",
                  1, "[a]\r\nx=1\r\nn=v\r\n\r\n[b]\r\ny=2\r\n"},
        WriteCase{"NewKeyAfterCommentOfSection", "[a]\r\nx=1\r\n; note\r\n\r\n", "a", "n", "v", 1,
                  "[a]\r\nx=1\r\n; note\r\nn=v\r\n\r\n"},
        WriteCase{"NewKeyInEmptySection", "[a]\r\n\r\n[b]\r\n", "a", "n", "v", 1,
                  "[a]\r\nn=v\r\n\r\n[b]\r\n"},
        WriteCase{"NewKeyAtEndWithoutBreak", "[a]\r\nx=1", "a", "n", "v", 1,
                  "[a]\r\nx=1\r\nn=v\r\n"},
        WriteCase{"NewKeyUsesLfOfFile", "[a]\nx=1\n", "a", "n", "v", 1, "[a]\nx=1\nn=v\n"},
        WriteCase{"NewKeyUsesCrOfFile", "[s]\rk=1\r", "s", "j", "2", 1, "[s]\rk=1\rj=2\r"},
        WriteCase{"CommentedKeyNotReplaced", "[s]\r\n;k=1\r\n", "s", "k", "2", 1,
                  "[s]\r\n;k=1\r\nk=2\r\n"},
        WriteCase{"LineWithoutEqualsNotReplaced", "[s]\r\nk\r\n", "s", "k", "v", 1,
                  "[s]\r\nk\r\nk=v\r\n"},
        WriteCase{"KeysBeforeFirstSectionUntouched", "k=0\r\n[s]\r\nk=1\r\n", "s", "k", "2", 1,
                  "k=0\r\n[s]\r\nk=2\r\n"},
        WriteCase{"NewSectionAtEnd", "[a]\r\nx=1\r\n", "b", "k", "v", 1,
                  "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
        WriteCase{"NewSectionAfterLastLineWithoutBreak", "[a]\r\nx=1", "b", "k", "v", 1,
                  "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
        WriteCase{"NewSectionAfterBlankLines", "[a]\r\nx=1\r\n\r\n", "b", "k", "v", 1,
                  "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n"},
        WriteCase{"NewSectionUsesLfOfFile", "[a]\nx=1\n", "b", "k", "v", 1, "[a]\nx=1\n[b]\nk=v\n"},
        WriteCase{"NewSectionInEmptyFile", "", "b", "k", "v", 1, "[b]\r\nk=v\r\n"},
        WriteCase{"NulBytesBeforeFirstSectionKept", "Data \0 before\r\n[s]\r\n"s, "s", "k", "v", 1,
                  "Data \0 before\r\n[s]\r\nk=v\r\n"s},
        WriteCase{"MissingFileCreated", std::nullopt, "s", "k", "v", 1, "[s]\r\nk=v\r\n"},
        WriteCase{"MissingFileEmptyValue", std::nullopt, "App", "key", "", 1, "[App]\r\nkey=\r\n"},
        WriteCase{"NamesWrittenWithoutBlanks", std::nullopt, " s\t", " k ", "v", 1,
                  "[s]\r\nk=v\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Deleting a key (absent text) or a section (absent key).
INSTANTIATE_TEST_SUITE_P(
    Delete, ProfileWriteTest,
    ::testing::Values(
        WriteCase{"Key", "[a]\r\nx=1\r\n Y = 2\r\n; c\r\n[b]\r\ny=3\r\n", "A", "y", nullptr, 1,
                  "[a]\r\nx=1\r\n; c\r\n[b]\r\ny=3\r\n"},
        WriteCase{"KeyInLastLineWithoutBreak", "[a]\r\nx=1\r\nk=2", "a", "k", nullptr, 1,
                  "[a]\r\nx=1\r\n"},
        WriteCase{"FirstOfDuplicateKeys", "[a]\r\nk=1\r\nk=2\r\n", "a", "k", nullptr, 1,
                  "[a]\r\nk=2\r\n"},
        WriteCase{"MissingKeyChangesNothing", "[a]\r\nx=1\r\n", "a", "k", nullptr, 1,
                  "[a]\r\nx=1\r\n"},
        WriteCase{"KeyOfMissingSectionChangesNothing", "[a]\r\nk=1\r\n", "b", "k", nullptr, 1,
                  "[a]\r\nk=1\r\n"},
        WriteCase{"KeyOfMissingFileCreatesEmptyFile", std::nullopt, "App", "key", nullptr, 1, ""},
        WriteCase{"LastKeyLeavesHeader", "[App3]\r\nkey5=string5\r\n", "App3", "key5", nullptr, 1,
                  "[App3]\r\n"},
        WriteCase{"Section", "; top\r\n[a]\r\nx=1\r\n; about a\r\n\r\n[b]\r\ny=2\r\n", "A", nullptr,
                  nullptr, 1, "; top\r\n[b]\r\ny=2\r\n"},
        WriteCase{"SectionIgnoresText", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n", "a", nullptr, "text", 1,
                  "[b]\r\ny=2\r\n"},
        WriteCase{"LastSection", "[a]\r\nx=1\r\n[b]\r\ny=2", "b", nullptr, nullptr, 1,
                  "[a]\r\nx=1\r\n"},
        WriteCase{"FirstOfDuplicateSections", "[a]\r\nx=1\r\n[b]\r\n[A]\r\nz=2\r\n", "a", nullptr,
                  nullptr, 1, "[b]\r\n[A]\r\nz=2\r\n"},
        WriteCase{"MissingSectionChangesNothing", "[a]\r\nx=1\r\n", "b", nullptr, nullptr, 1,
                  "[a]\r\nx=1\r\n"},
        WriteCase{"SectionOfMissingFileCreatesEmptyFile", std::nullopt, "App", nullptr, nullptr, 1,
                  ""},
        WriteCase{"NoSectionFails", "[s]\r\nk=1\r\n", nullptr, "k", "v", 0, "[s]\r\nk=1\r\n"},
        WriteCase{"NoSectionNoKeyNoTextIsAFlush", "[s]\r\nk=1\r\n", nullptr, nullptr, nullptr, 0,
                  "[s]\r\nk=1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file that a series of calls builds, as Windows writes it.
TEST(ProfileWriteSeriesTest, BuildsAndShrinksAFileAsWindows) {
  TempFolder folder;
  const std::string path = folder.PathOf("series.ini");
  const char* file = path.c_str();
  EXPECT_TRUE(WritePrivateProfileStringA("App1", "key1", "string1", file));
  EXPECT_TRUE(WritePrivateProfileStringA("App1", "key2", "string2", file));
  EXPECT_TRUE(WritePrivateProfileStringA("App1", "key3", "string3", file));
  // A section that is not there yet goes to the end of the file, so the order of these calls sets
  // the order of the sections expected below.
  EXPECT_TRUE(WritePrivateProfileStringA("App2", "key4", "string4", file));
  EXPECT_TRUE(WritePrivateProfileStringA("App3", "key5", "string5", file));
  EXPECT_EQ(folder.Read("series.ini"),
            "[App1]\r\nkey1=string1\r\nkey2=string2\r\nkey3=string3\r\n"
            "[App2]\r\nkey4=string4\r\n[App3]\r\nkey5=string5\r\n");
  EXPECT_TRUE(WritePrivateProfileStringA("App1", "key2", nullptr, file));
  // Repeats the deletion on purpose: the key is gone by now, and deleting a missing key still
  // counts as success.
  EXPECT_TRUE(WritePrivateProfileStringA("App1", "key2", nullptr, file));
  // The null key removes all of App1, with key1 and key3 that were still in it; the text "string1"
  // plays no part.
  EXPECT_TRUE(WritePrivateProfileStringA("App1", nullptr, "string1", file));
  EXPECT_EQ(folder.Read("series.ini"), "[App2]\r\nkey4=string4\r\n[App3]\r\nkey5=string5\r\n");
  EXPECT_TRUE(WritePrivateProfileStringA("App2", nullptr, nullptr, file));
  // Deleting the last key leaves the header standing, unlike the call before it, which removed
  // App2 altogether. That is why the file ends as "[App3]" and not empty.
  EXPECT_TRUE(WritePrivateProfileStringA("App3", "key5", nullptr, file));
  EXPECT_EQ(folder.Read("series.ini"), "[App3]\r\n");
}

// A long value written under "Ligação" and "Servidor", read back into a
// buffer of 255 bytes under the names given.
struct ReadBackCase {
  const char* name;
  const char* section;
  const char* key;
};

void PrintTo(const ReadBackCase& c, std::ostream* os) { *os << c.name; }

class ProfileReadBackTest : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(ProfileReadBackTest, ReadsBackWhatItWrote) {
  const ReadBackCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.PathOf("round.ini");
  // Longer than the buffer of 255 bytes, so the read has to cut it: 254 characters and the NUL.
  const std::string long_value(300, 'x');
  ASSERT_TRUE(
      WritePrivateProfileStringA("Liga\xE7\xE3o", "Servidor", long_value.c_str(), path.c_str()));
  char buffer[255];
  // The default is empty, so a name that fails to match gives 0 and cannot be mistaken for the cut
  // value.
  EXPECT_EQ(GetPrivateProfileStringA(c.section, c.key, "", buffer, sizeof buffer, path.c_str()),
            254u);
  // The string is built up to the first NUL, so this also relies on the call having put a
  // terminator in the last byte of the buffer.
  EXPECT_EQ(std::string(buffer), long_value.substr(0, 254));
}

// The first row changes only ASCII letters of the key. The second also asks for the section with
// C7 C3 where E7 E3 was written, which a comparison that folds ASCII letters alone would not
// match.
INSTANTIATE_TEST_SUITE_P(
    Names, ProfileReadBackTest,
    ::testing::Values(ReadBackCase{"AsciiLetterCase", "Liga\xE7\xE3o", "sERVIDOR"},
                      ReadBackCase{"Cp1252LetterCase", "LIGA\xC7\xC3O", "servidor"}),
    [](const auto& info) { return std::string(info.param.name); });

// The functions create a missing file but not a missing folder on the way to it.
TEST(ProfileWriteFailureTest, MissingFolderFailsAndCreatesNothing) {
  TempFolder folder;
  const std::string path = folder.PathOf("none/test.ini");
  EXPECT_EQ(WritePrivateProfileStringA("s", "k", "v", path.c_str()), 0);
  // Deleting from a missing file otherwise succeeds and creates an empty one; here that file
  // cannot be created, so the deletion fails as well.
  EXPECT_EQ(WritePrivateProfileStringA("s", "k", nullptr, path.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "none"));
}

TEST(ProfileWriteFailureTest, FolderOrEmptyNameIsNoFile) {
  TempFolder folder;
  const std::string path = folder.Path().string();
  EXPECT_EQ(WritePrivateProfileStringA("s", "k", "v", path.c_str()), 0);
  EXPECT_EQ(WritePrivateProfileStringA("s", "k", "v", ""), 0);
}

// A read-only file, test.ini.
class ProfileReadOnlyFileTest : public ::testing::Test {
 protected:
  // The file has to be written before its mode is changed, or the fixture's own write would meet a
  // read-only file. A failed chmod ends the test here, since its checks would mean nothing on a
  // writable file.
  void SetUp() override {
    folder.Write("test.ini", bytes);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  }

  const std::string bytes = "[s]\r\nk=1\r\n";
  TempFolder folder;
  // Built from the folder, so it has to be declared after it: members are initialised in the order
  // of their declaration.
  const std::string path = folder.PathOf("test.ini");
};

// On Linux, renaming a new file over an old one needs rights on the folder only, not on the file.
// A writer that replaces files that way would get past mode 0444 unless it checks the file itself,
// and these calls would show it.
TEST_F(ProfileReadOnlyFileTest, WritesFailAndLeaveIt) {
  EXPECT_EQ(WritePrivateProfileStringA("s", "k", "2", path.c_str()), 0);
  EXPECT_EQ(WritePrivateProfileStringA("s", "k", nullptr, path.c_str()), 0);
  EXPECT_EQ(WritePrivateProfileStringA("s", nullptr, nullptr, path.c_str()), 0);
  // A delete that would change nothing fails all the same.
  EXPECT_EQ(WritePrivateProfileStringA("s", "none", nullptr, path.c_str()), 0);
  EXPECT_EQ(folder.Read("test.ini"), bytes);
}

// The counterpart of the test above: reading must not ask for write access.
TEST_F(ProfileReadOnlyFileTest, Reads) {
  char buffer[8];
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "", buffer, 8, path.c_str()), 1u);
  EXPECT_STREQ(buffer, "1");
}

// A NULL file name names no file: the write fails and the read gives the
// default. The two are one test so that the read sees the same in every run:
// where a NULL name does name a file (Wine's win.ini), the read finds what
// the write put there, in this run or an earlier one.
TEST(ProfileNoFileNameTest, WritesNothingAndReadsTheDefault) {
  EXPECT_EQ(WritePrivateProfileStringA("s", "k", "v", nullptr), 0);
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "default", buffer, 16, nullptr), 7u);
  EXPECT_STREQ(buffer, "default");
}

TEST(ProfileWriteFileTest, WritesThroughASymbolicLink) {
  TempFolder folder;
  folder.Write("real.ini", "[s]\r\nk=1\r\n");
  // The target is relative and so resolves from the folder of the link, not from the working
  // directory of the test.
  std::filesystem::create_symlink("real.ini", folder.Path() / "link.ini");
  const std::string link = folder.PathOf("link.ini");
  EXPECT_TRUE(WritePrivateProfileStringA("s", "k", "2", link.c_str()));
  // Does not follow the link, so it fails if the write put a regular file in the link's place. In
  // that case real.ini would also still hold k=1.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.ini"));
  EXPECT_EQ(folder.Read("real.ini"), "[s]\r\nk=2\r\n");
}

TEST(ProfileWriteFileTest, KeepsThePermissions) {
  TempFolder folder;
  folder.Write("test.ini", "[s]\r\nk=1\r\n");
  const std::string path = folder.PathOf("test.ini");
  // The mode gives others no access, unlike the common 0644 of a newly created file, so a write
  // that swaps in a new file without copying the mode is noticed.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  EXPECT_TRUE(WritePrivateProfileStringA("s", "k", "2", path.c_str()));
  struct stat status;
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  // The mask drops the file type from st_mode and keeps the permission bits, with the set-ID and
  // sticky bits among them.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// The name goes in as Windows-1252 bytes, E7 and E3, and the file on disk must carry the UTF-8
// form, C3 A7 and C3 A3. The read at the end uses the Windows-1252 name again, so both functions
// have to convert it alike.
TEST(ProfileWriteFileTest, FileNameIsCp1252) {
  TempFolder folder;
  const std::string name_1252 = folder.PathOf("Liga\xE7\xE3o.ini");
  EXPECT_TRUE(WritePrivateProfileStringA("s", "k", "v", name_1252.c_str()));
  EXPECT_EQ(folder.Read("Liga\xC3\xA7\xC3\xA3o.ini"), "[s]\r\nk=v\r\n");
  char buffer[8];
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "", buffer, 8, name_1252.c_str()), 1u);
  EXPECT_STREQ(buffer, "v");
}

}  // namespace
}  // namespace brevantor
