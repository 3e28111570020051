/*
 * Drives an INI file object through its properties and checks both what it returns and the bytes
 * it leaves on disk. The object keeps a path, section, key and default between calls, so these are
 * set first and the value is then read, written, deleted or listed against them. Writes and
 * deletions leave a return code, nonzero for success, which reads do not touch. The fixture gives
 * each test a path in a temporary folder, and the parameterized suites below reuse it for missing
 * entries, nameless keys and line breaks.
 */
#include "inifile/cinifile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/temp_folder.h"

namespace brevantor {
namespace {

using namespace std::string_literals;

// GoogleTest builds a new fixture for each test, so neither the file nor the section, key, default
// and return code held by ini_ carry over from one test to the next.
class InifileTest : public testing::Test {
 protected:
  // Only the path is set: no file exists until WriteFile or a write through ini_ creates it, and
  // tests of a missing file rely on that.
  InifileTest() : file_(folder_.Path() / "test.ini") {
    ini_.let_Path(FromAnsi(file_.string()));
    ini_.let_Section(u"Main");
  }

  // Binary mode keeps the CR LF pairs and code page bytes exactly as given. The temporary stream
  // closes at the end of the statement, so the bytes are in the file before ini_ reads it.
  void WriteFile(const std::string& bytes) { std::ofstream(file_, std::ios::binary) << bytes; }
  std::string ReadFile() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The section and key stay set afterwards, so a later call that takes no names, such as
  // get_INISection, works on the section used last.
  Text Read(const Text& section, const Text& key) {
    ini_.let_Section(section);
    ini_.let_Key(key);
    return ini_.get_Value();
  }
  void Write(const Text& section, const Text& key, const Text& value) {
    ini_.let_Section(section);
    ini_.let_Key(key);
    ini_.let_Value(value);
  }

  // Must be declared before file_, whose initializer asks folder_ for its path; members are
  // initialized in order of declaration.
  test_support::TempFolder folder_;
  std::filesystem::path file_;
  cInifile ini_;
};

// A return code of 0 means no success, so an instance that has done nothing looks the same as one
// whose last write failed.
TEST(Inifile, ANewInstanceIsEmptyAndHasNoSuccess) {
  cInifile ini;
  EXPECT_EQ(ini.get_LastReturnCode(), 0);
  EXPECT_FALSE(ini.get_Success());
  EXPECT_EQ(ini.get_Path(), u"");
  EXPECT_EQ(ini.get_Section(), u"");
  EXPECT_EQ(ini.get_Key(), u"");
  EXPECT_EQ(ini.get_Default(), u"");
}

// Blanks and a character that Windows-1252 cannot spell come back unchanged: trimming and
// conversion may show only when a file is read or written, not in the properties.
TEST(Inifile, PropertiesHoldWhatTheyAreGivenWithoutTouchingAFile) {
  cInifile ini;
  ini.let_Path(u"/no/such/folder/x.ini");
  ini.let_Section(u" Ligação ");
  ini.let_Key(u"K\u4E2D");
  ini.let_Default(u"  FAIL  ");
  EXPECT_EQ(ini.get_Path(), u"/no/such/folder/x.ini");
  EXPECT_EQ(ini.get_Section(), u" Ligação ");
  EXPECT_EQ(ini.get_Key(), u"K\u4E2D");
  EXPECT_EQ(ini.get_Default(), u"  FAIL  ");
  EXPECT_EQ(ini.get_LastReturnCode(), 0);
}

TEST_F(InifileTest, ReadsAValueWithoutBlanksAndWithoutRegardToCase) {
  WriteFile("[Liga\xE7\xE3o]\r\n  Servidor  =  srv01\\sql  \r\n");
  // Only the ASCII letters differ in case from the file; the two accented letters are lower case
  // on both sides.
  EXPECT_EQ(Read(u"LIGAçãO", u"sERVIDOR"), u"srv01\\sql");
  EXPECT_EQ(Read(u"Ligação", u"Servidor"), u"srv01\\sql");
  EXPECT_EQ(ini_.get_LastReturnCode(), 0);
}

TEST_F(InifileTest, WritesNamesAndValuesInTheAnsiCodePage) {
  Write(u"Ligação", u"Utilização", u"Número €");
  EXPECT_NE(ini_.get_LastReturnCode(), 0);
  // The raw bytes are checked because reading back alone would also pass if reading and writing
  // shared the same wrong encoding. In Windows-1252 the euro sign is the single byte 0x80.
  std::string bytes = ReadFile();
  EXPECT_NE(bytes.find("[Liga\xE7\xE3o]"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Utiliza\xE7\xE3o=N\xFAmero \x80"), std::string::npos) << bytes;
  EXPECT_EQ(Read(u"Ligação", u"Utilização"), u"Número €");
}

struct MissingCase {
  const char* what;
  std::string file;  // empty: no file at all
  Text section;
  Text fallback;
  // False leaves the default of a new instance in place, which tells a default never set apart
  // from one that was set.
  bool set_default;
  Text expected;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.what; }

class InifileMissing : public InifileTest, public testing::WithParamInterface<MissingCase> {};

// The key asked for is always "Absent". In SectionWithDefault the file does hold that key, but
// under [Main] while [Other] is read, so a lookup that ignored sections would return 1 instead of
// FAIL.
TEST_P(InifileMissing, ReadFallsBackToDefault) {
  const MissingCase& c = GetParam();
  if (!c.file.empty()) WriteFile(c.file);
  if (c.set_default) ini_.let_Default(c.fallback);
  EXPECT_EQ(Read(c.section, u"Absent"), c.expected);
  EXPECT_EQ(ini_.get_LastReturnCode(), 0);
}

// DefaultTrailingBlanks shows that a default loses its trailing blanks when it is returned as a
// value, although get_Default gives them back. The names in the first column become test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Inifile, InifileMissing,
    testing::Values(
        MissingCase{"KeyWithDefault", "[Main]\r\nPresent=1\r\n", u"Main", u"FAIL", true, u"FAIL"},
        MissingCase{"KeyNoDefault", "[Main]\r\nPresent=1\r\n", u"Main", u"", false, u""},
        MissingCase{"SectionWithDefault", "[Main]\r\nAbsent=1\r\n", u"Other", u"FAIL", true,
                    u"FAIL"},
        MissingCase{"FileWithDefault", "", u"Main", u"FAIL", true, u"FAIL"},
        MissingCase{"FileNoDefault", "", u"Main", u"", false, u""},
        MissingCase{"DefaultTrailingBlanks", "", u"Main", u"FAIL  ", true, u"FAIL"}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.what); });

TEST_F(InifileTest, ALongValueReadsBackAsItsFirst254Characters) {
  std::string value(300, 'v');
  // The repeating alphabet makes a shifted or misplaced cut visible: the last character kept has
  // index 253, and 253 % 26 = 19 gives 't'.
  for (size_t i = 0; i < value.size(); ++i) value[i] = static_cast<char>('a' + i % 26);
  WriteFile("[Main]\r\nLong=" + value + "\r\n");
  EXPECT_EQ(Read(u"Main", u"Long"), FromAnsi(value.substr(0, 254)));

  ini_.let_Default(FromAnsi(value));  // a long Default is cut the same way
  EXPECT_EQ(Read(u"Main", u"Absent"), FromAnsi(value.substr(0, 254)));
}

TEST_F(InifileTest, ValueLetRemovesNulCharacters) {
  // The s suffix keeps all 6 characters; without it the text would end at its leading NUL and be
  // empty.
  Write(u"Main", u"K", u"\0a\0\0b\0"s);
  EXPECT_NE(ini_.get_LastReturnCode(), 0);
  EXPECT_TRUE(ini_.get_Success());
  EXPECT_EQ(Read(u"Main", u"K"), u"ab");
  EXPECT_NE(ReadFile().find("K=ab"), std::string::npos);
}

TEST_F(InifileTest, AWriteReplacesTheValueAndKeepsTheRestOfTheFile) {
  WriteFile("[Main]\r\nA=1\r\nB=2\r\n[Other]\r\nA=3\r\n");
  // The names differ in case from those in the file, so the write has to find the existing entry,
  // and the A of [Other] must not be taken for it.
  Write(u"main", u"a", u"changed");
  EXPECT_EQ(Read(u"Main", u"A"), u"changed");
  EXPECT_EQ(Read(u"Main", u"B"), u"2");
  EXPECT_EQ(Read(u"Other", u"A"), u"3");
}

TEST_F(InifileTest, TwoInstancesOnOnePathSeeEachOthersWrites) {
  cInifile other;
  other.let_Path(ini_.get_Path());
  other.let_Section(u"Main");
  other.let_Key(u"K");
  // This read comes before the write on purpose: an instance that remembered its first answer
  // would still return an empty value below.
  EXPECT_EQ(other.get_Value(), u"");
  Write(u"Main", u"K", u"first");
  EXPECT_EQ(other.get_Value(), u"first");
  other.let_Value(u"second");
  EXPECT_EQ(Read(u"Main", u"K"), u"second");
}

TEST_F(InifileTest, AWriteIntoAMissingFolderFailsQuietlyAndReadsDoNotChangeTheResult) {
  Write(u"Main", u"K", u"1");
  ASSERT_TRUE(ini_.get_Success());

  ini_.let_Path(FromAnsi((folder_.Path() / "missing" / "x.ini").string()));
  // Section and key are still those of the Write above; only the path has changed.
  ini_.let_Value(u"2");
  EXPECT_EQ(ini_.get_LastReturnCode(), 0);
  EXPECT_FALSE(ini_.get_Success());
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "missing"));

  // Both reads succeed on the good path, yet Success stays false, because the code still belongs
  // to the failed write.
  ini_.let_Path(FromAnsi(file_.string()));
  EXPECT_EQ(ini_.get_Value(), u"1");
  EXPECT_EQ(ini_.get_INISection(), u"K\0"s);
  EXPECT_FALSE(ini_.get_Success());
}

TEST_F(InifileTest, DeleteKeyMakesTheKeyReadAsDefault) {
  WriteFile("[Main]\r\nA=1\r\nB=2\r\n");
  ini_.let_Key(u"A");
  ini_.DeleteKey();
  EXPECT_NE(ini_.get_LastReturnCode(), 0);
  ini_.let_Default(u"FAIL");
  EXPECT_EQ(Read(u"Main", u"A"), u"FAIL");
  EXPECT_EQ(Read(u"Main", u"B"), u"2");
}

TEST_F(InifileTest, DeleteSectionAndINISectionLetRemoveTheWholeSection) {
  WriteFile("[One]\r\nA=1\r\n[Two]\r\nB=2\r\n[Three]\r\nC=3\r\n");
  ini_.let_Section(u"two");
  ini_.DeleteSection();
  EXPECT_NE(ini_.get_LastReturnCode(), 0);
  // Each name in the list ends with its own NUL, and no further NUL closes the list.
  EXPECT_EQ(ini_.get_Sections(), u"One\0Three\0"s);

  ini_.let_Section(u"One");
  // Assigning to this property deletes the current section, whatever the text.
  ini_.let_INISection(u"any text at all");
  EXPECT_NE(ini_.get_LastReturnCode(), 0);
  EXPECT_EQ(ini_.get_Sections(), u"Three\0"s);
  EXPECT_EQ(ini_.get_Section(), u"One");  // the given text is not stored
  EXPECT_EQ(ReadFile().find("any text"), std::string::npos);
}

TEST_F(InifileTest, ListsAndEnumeratesKeysAndSections) {
  WriteFile("[Main]\r\na=1\r\nb=2\r\n[Empty]\r\n[Liga\xE7\xE3o]\r\nx=1\r\n");
  EXPECT_EQ(ini_.get_INISection(), u"a\0b\0"s);

  // Stale entries and a count of -1 show that the call replaces both. Entry 0 of the result is
  // empty and names start at index 1, so the size is count + 1.
  std::vector<Text> keys{u"stale", u"stale"};
  int32_t count = -1;
  ini_.EnumerateCurrentSection(keys, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(keys, (std::vector<Text>{u"", u"a", u"b"}));

  std::vector<Text> sections;
  ini_.EnumerateAllSections(sections, count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(sections, (std::vector<Text>{u"", u"Main", u"Empty", u"Ligação"}));
}

TEST_F(InifileTest, EnumeratingAMissingOrEmptySectionYieldsNothing) {
  WriteFile("[Empty]\r\n[Main]\r\na=1\r\n");
  // With nothing to list, the result is still one empty entry and a count of 0, not an empty
  // vector; a missing file, below, gives the same.
  for (const char16_t* section : {u"Empty", u"Missing"}) {
    ini_.let_Section(section);
    std::vector<Text> keys{u"stale"};
    int32_t count = -1;
    ini_.EnumerateCurrentSection(keys, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(keys, std::vector<Text>{u""});
  }
  ini_.let_Path(FromAnsi((folder_.Path() / "none.ini").string()));
  std::vector<Text> sections{u"stale"};
  int32_t count = -1;
  ini_.EnumerateAllSections(sections, count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(sections, std::vector<Text>{u""});
}

TEST_F(InifileTest, ALongKeyListIsCutAndTheCutNameIsLeftOut) {
  // 1100 names of 7 characters, 8 with their NUL: 1023 fit whole into 8190
  // characters, and the 1024th is cut to 6.
  std::string file = "[Main]\r\n";
  for (int i = 0; i < 1100; ++i) {
    std::string name = std::to_string(i);
    // Padding to four digits makes every name 7 characters long, which the arithmetic above
    // depends on.
    file += "key" + std::string(4 - name.size(), '0') + name + "=1\r\n";
  }
  WriteFile(file);
  Text list = ini_.get_INISection();
  ASSERT_EQ(list.size(), 8190u);
  // 1023 * 8 = 8184, so the last 6 characters are the start of key1023 with no NUL after them. The
  // last whole name starts at 1022 * 8 = 8176.
  EXPECT_EQ(list.substr(8184), u"key102");
  EXPECT_EQ(list.substr(8176, 8), u"key1022\0"s);

  std::vector<Text> keys;
  int32_t count = 0;
  ini_.EnumerateCurrentSection(keys, count);
  EXPECT_EQ(count, 1023);
  ASSERT_EQ(keys.size(), 1024u);
  EXPECT_EQ(keys[1], u"key0000");
  EXPECT_EQ(keys[1023], u"key1022");
}

// A key of no name counts as a key, first in its section or after others
// (the names come after the list's own empty first entry).
struct EmptyKeyNameCase {
  const char* what;
  std::string file;
  std::vector<Text> names;
  int32_t count;
};

void PrintTo(const EmptyKeyNameCase& c, std::ostream* os) { *os << c.what; }

class InifileEmptyKeyName : public InifileTest,
                            public testing::WithParamInterface<EmptyKeyNameCase> {};

TEST_P(InifileEmptyKeyName, CountsAsAKey) {
  const EmptyKeyNameCase& c = GetParam();
  WriteFile(c.file);
  std::vector<Text> names;
  int32_t count = 0;
  ini_.EnumerateCurrentSection(names, count);
  EXPECT_EQ(count, c.count);
  EXPECT_EQ(names, c.names);
}

// An enumeration that took an empty name for the end of the list would count 0 in First and 1 in
// AfterAnother, instead of 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    Inifile, InifileEmptyKeyName,
    testing::Values(
        EmptyKeyNameCase{"First", "[]\r\nz=0\r\n[Main]\r\n=1\r\nb=2\r\n", {u"", u"", u"b"}, 2},
        EmptyKeyNameCase{
            "AfterAnother", "[Main]\r\na=1\r\n=1\r\nb=2\r\n", {u"", u"a", u"", u"b"}, 3}),
    [](const testing::TestParamInfo<EmptyKeyNameCase>& info) {
      return std::string(info.param.what);
    });

TEST_F(InifileTest, AnEmptySectionNameIsNoSection) {
  WriteFile("[]\r\nz=0\r\n[Main]\r\n=1\r\nb=2\r\n");
  std::vector<Text> names;
  int32_t count = 0;
  ini_.EnumerateAllSections(names, count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(names, (std::vector<Text>{u"", u"Main"}));
}

// A line break in a name or value could add lines of its own to the file;
// such writes are refused before they reach it.
struct LineBreakCase {
  const char* what;
  Text section;
  Text key;
  Text value;
  // One signature for all operations lets the table hold plain function pointers; the two
  // deletions ignore the value.
  void (*operation)(cInifile&, const Text& value);
};

void LetValue(cInifile& ini, const Text& value) { ini.let_Value(value); }
void DeleteKey(cInifile& ini, const Text&) { ini.DeleteKey(); }
void DeleteSection(cInifile& ini, const Text&) { ini.DeleteSection(); }
void LetINISection(cInifile& ini, const Text& value) { ini.let_INISection(value); }

void PrintTo(const LineBreakCase& c, std::ostream* os) { *os << c.what; }

class InifileLineBreak : public InifileTest, public testing::WithParamInterface<LineBreakCase> {};

TEST_P(InifileLineBreak, IsRefusedAndLeavesTheFileAsItWas) {
  const LineBreakCase& c = GetParam();
  // The successful write leaves a nonzero code, so the 0 expected below must come from the refusal
  // itself.
  Write(u"Main", u"K", u"1");
  ASSERT_TRUE(ini_.get_Success());
  const std::string before = ReadFile();

  ini_.let_Section(c.section);
  ini_.let_Key(c.key);
  c.operation(ini_, c.value);
  EXPECT_EQ(ini_.get_LastReturnCode(), 0);
  EXPECT_FALSE(ini_.get_Success());
  EXPECT_EQ(ReadFile(), before);
}

// A lone CR or LF is enough for a refusal. In ValueCrAfterNul the break sits between NULs, which
// are removed from values, and must still be noticed.
INSTANTIATE_TEST_SUITE_P(
    Inifile, InifileLineBreak,
    testing::Values(LineBreakCase{"ValueLf", u"Main", u"K", u"x\n[Evil]\nk=v", LetValue},
                    LineBreakCase{"ValueCr", u"Main", u"K", u"x\r", LetValue},
                    LineBreakCase{"ValueCrAfterNul", u"Main", u"K", u"x\0\r\0y"s, LetValue},
                    LineBreakCase{"KeyLf", u"Main", u"New\nEvil", u"v", LetValue},
                    LineBreakCase{"SectionCrLf", u"Main]\r\n[Evil", u"K", u"v", LetValue},
                    LineBreakCase{"DeleteKeyLf", u"Main", u"K\n", u"", DeleteKey},
                    LineBreakCase{"DeleteKeySectionCr", u"\rMain", u"K", u"", DeleteKey},
                    LineBreakCase{"DeleteSectionLf", u"Main\n", u"K", u"", DeleteSection},
                    LineBreakCase{"INISectionLetCr", u"Main\r", u"K", u"x", LetINISection}),
    [](const testing::TestParamInfo<LineBreakCase>& info) { return std::string(info.param.what); });

TEST_F(InifileTest, AnINISectionLetTextWithALineBreakStillRemovesTheSection) {
  WriteFile("[Main]\r\nK=1\r\n[Other]\r\nL=2\r\n");
  // The text never reaches the file, so its line break is no reason to refuse; only one in the
  // section name is, as in INISectionLetCr.
  ini_.let_INISection(u"x\r\n[Evil]");
  EXPECT_NE(ini_.get_LastReturnCode(), 0);
  EXPECT_EQ(ini_.get_Sections(), u"Other\0"s);
}

}  // namespace
}  // namespace brevantor
