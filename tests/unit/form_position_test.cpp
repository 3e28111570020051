/*
 * Drives cInifile's SaveFormPosition and LoadFormPosition against a real ini file in a temporary
 * folder, with dynamic objects standing in for forms and screens. The fixture points ini_ at
 * section Form and records each Move in moves_. Save tests read the file back through a second
 * reader; load tests write the section first and then look at moves_ and WindowState.
 * LastReturnCode carries the outcome, so tests that expect 0, or no change, make one successful
 * write beforehand. CLngDefault and the substitution of the current screen are tested without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "inifile/cinifile.h"
#include "platform/code_page.h"
#include "platform/coercion.h"
#include "platform/dynamic_object.h"
#include "platform/screen.h"
#include "support/temp_folder.h"

namespace brevantor {
namespace {

using Rect = std::array<int32_t, 4>;  // left, top, width, height

std::shared_ptr<DynamicObject> MakeScreen(double width, double height, double twips_x,
                                          double twips_y) {
  auto screen = std::make_shared<DynamicObject>();
  screen->Set(u"Width", Variant::R8(width))
      .Set(u"Height", Variant::R8(height))
      .Set(u"TwipsPerPixelX", Variant::R8(twips_x))
      .Set(u"TwipsPerPixelY", Variant::R8(twips_y));
  return screen;
}

// Gives each test its own folder, ini object and list of moves. The ini file itself does not exist
// until a test writes it, directly or through ini_.
class FormPositionTest : public testing::Test {
 protected:
  FormPositionTest() : file_(folder_.Path() / "form.ini") {
    ini_.let_Path(FromAnsi(file_.string()));
    ini_.let_Section(u"Form");
  }

  // A form whose Move is recorded in moves_.
  std::shared_ptr<DynamicObject> MakeForm(int16_t state, Variant left, Variant top, Variant width,
                                          Variant height) {
    auto form = std::make_shared<DynamicObject>();
    form->Set(u"WindowState", Variant::I2(state))
        .Set(u"Left", std::move(left))
        .Set(u"Top", std::move(top))
        .Set(u"Width", std::move(width))
        .Set(u"Height", std::move(height))
        .SetMethod(u"Move", [this](const std::vector<Variant>& args) {
          // Zeroed, so arguments that are missing show up as 0 in the recorded rectangle. The
          // lambda holds the fixture's this pointer, so a form must not be used after its test
          // ends.
          Rect rect{};
          EXPECT_EQ(args.size(), 4u);
          // A wrong argument count is reported above but does not stop the lambda; the bound of 4
          // keeps the writes inside the array in that case.
          for (size_t i = 0; i < args.size() && i < 4; ++i) {
            // Move has to receive 32-bit integers even when the form's own properties are singles
            // or doubles, so conversion and rounding are done before the call.
            EXPECT_EQ(args[i].type, VarType::I4);
            rect[i] = static_cast<int32_t>(args[i].integer);
          }
          moves_.push_back(rect);
          return Variant::Empty();
        });
    return form;
  }
  // Shorthand for forms whose four numbers are already 32-bit integers, in the order left, top,
  // width, height.
  std::shared_ptr<DynamicObject> MakeForm(int16_t state, const Rect& r) {
    return MakeForm(state, Variant::I4(r[0]), Variant::I4(r[1]), Variant::I4(r[2]),
                    Variant::I4(r[3]));
  }

  // Replaces the whole file, so anything written earlier through ini_ is lost. Binary mode keeps
  // the CR LF pairs as given, and the temporary stream closes at the end of the statement, before
  // ini_ reads the file.
  void WriteSection(const std::string& lines) {
    std::ofstream(file_, std::ios::binary) << "[Form]\r\n" << lines;
  }
  std::string ReadFile() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Reads through an object of its own, so the key, default and return code of ini_ stay as the
  // tested call left them. The default "(absent)" tells a missing key from one stored empty.
  Text Stored(const Text& key) const {
    cInifile reader;
    reader.let_Path(ini_.get_Path());
    reader.let_Section(u"Form");
    reader.let_Key(key);
    reader.let_Default(u"(absent)");
    return reader.get_Value();
  }
  // A successful write beforehand, so that LastReturnCode is not 0.
  void SucceedOnce() {
    // A failing ASSERT leaves only this helper, not the test that called it. The write also adds
    // the key Before to the section.
    ini_.let_Key(u"Before");
    ini_.let_Value(u"x");
    ASSERT_TRUE(ini_.get_Success());
  }

  // Must stay declared ahead of file_: members are initialised in declaration order, and the path
  // of file_ is built from this folder.
  test_support::TempFolder folder_;
  std::filesystem::path file_;
  cInifile ini_;
  std::vector<Rect> moves_;
};

// --- SaveFormPosition ---

TEST_F(FormPositionTest, SaveWritesTheNormalFormInOrder) {
  // WindowState 0 is the normal state; the tests below use 1 for minimised and 2 for maximised.
  auto form = MakeForm(0, {120, 240, 900, 600});
  ini_.let_Key(u"Caller");
  ini_.SaveFormPosition(form);
  EXPECT_NE(ini_.get_LastReturnCode(), 0);
  // Saving goes through several keys of its own, so the caller's key has to be put back
  // afterwards.
  EXPECT_EQ(ini_.get_Key(), u"Caller");

  std::string file = ReadFile();
  std::vector<size_t> at;
  for (const char* line : {"Maximised=0", "Left=120", "Top=240", "Width=900", "Height=600"}) {
    // A missing line yields npos, the largest size_t, which could still pass the sorted check when
    // it comes last. That is why each position is also compared with npos.
    at.push_back(file.find(line));
    EXPECT_NE(at.back(), std::string::npos) << line << " in " << file;
  }
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << file;
  // Pins the exact reads: WindowState twice, then each measure once, in the order in which the
  // lines are written.
  EXPECT_EQ(form->Accesses(),
            (std::vector<Text>{u"get WindowState", u"get WindowState", u"get Left", u"get Top",
                               u"get Width", u"get Height"}));
}

TEST_F(FormPositionTest, SaveWritesWholeSinglesAsDigits) {
  // Mixes singles, a double and a 16-bit integer. Whole values must come out as plain digits
  // whatever the type, so a single of -120 is stored as "-120".
  auto form = MakeForm(0, Variant::R4(-120), Variant::R4(240), Variant::R8(900), Variant::I2(600));
  ini_.SaveFormPosition(form);
  EXPECT_EQ(Stored(u"Left"), u"-120");
  EXPECT_EQ(Stored(u"Top"), u"240");
  EXPECT_EQ(Stored(u"Width"), u"900");
  EXPECT_EQ(Stored(u"Height"), u"600");
}

TEST_F(FormPositionTest, SaveWritesAFractionAsTheAutomationLayersText) {
  auto form = MakeForm(0, Variant::R4(120.5f), Variant::I4(1), Variant::I4(1), Variant::I4(1));
  ini_.SaveFormPosition(form);
  // The expected text comes from the same conversion instead of a literal, because the decimal
  // sign can depend on the user's format.
  EXPECT_EQ(Stored(u"Left"), CoerceToText(Variant::R4(120.5f)));
}

TEST_F(FormPositionTest, SaveOfAMinimisedFormWritesNothing) {
  SucceedOnce();
  const std::string before = ReadFile();
  auto form = MakeForm(1, {120, 240, 900, 600});
  ini_.let_Key(u"Caller");
  ini_.SaveFormPosition(form);
  EXPECT_EQ(ReadFile(), before);
  EXPECT_EQ(ini_.get_Key(), u"Caller");
  // Still the success of the write made beforehand: a minimised form causes no write, so the
  // return code is left alone. The access list shows that the state is the only thing read.
  EXPECT_TRUE(ini_.get_Success());
  EXPECT_EQ(form->Accesses(), std::vector<Text>{u"get WindowState"});
}

TEST_F(FormPositionTest, SaveOfAMaximisedFormWritesOnlyMaximised) {
  // The stored numbers differ from the form's, so overwriting any of them would show. Only
  // Maximised may change, from 0 to 1; the old normal position stays available for a later load.
  WriteSection("Maximised=0\r\nLeft=1\r\nTop=2\r\nWidth=3\r\nHeight=4\r\n");
  ini_.SaveFormPosition(MakeForm(2, {120, 240, 900, 600}));
  EXPECT_NE(ini_.get_LastReturnCode(), 0);
  EXPECT_EQ(Stored(u"Maximised"), u"1");
  EXPECT_EQ(Stored(u"Left"), u"1");
  EXPECT_EQ(Stored(u"Top"), u"2");
  EXPECT_EQ(Stored(u"Width"), u"3");
  EXPECT_EQ(Stored(u"Height"), u"4");
}

TEST_F(FormPositionTest, SaveOfAFormWithoutWindowStateWritesNothingAndFails) {
  SucceedOnce();
  const std::string before = ReadFile();
  auto form = std::make_shared<DynamicObject>();
  // The form does have Left, but WindowState is read first and its absence ends the save before
  // anything reaches the file.
  form->Set(u"Left", Variant::I4(1));
  ini_.let_Key(u"Caller");
  ini_.SaveFormPosition(form);
  EXPECT_EQ(ini_.get_LastReturnCode(), 0);
  EXPECT_EQ(ini_.get_Key(), u"Caller");
  EXPECT_EQ(ReadFile(), before);

  // The return code is already 0 from the call above, so what this adds is that a null form
  // returns without throwing.
  ini_.SaveFormPosition(nullptr);
  EXPECT_EQ(ini_.get_LastReturnCode(), 0);
}

TEST_F(FormPositionTest, SaveStopsAtAMissingMemberAndKeepsWhatItWrote) {
  // Height is left out on purpose. Each value is written before the next is read, so Maximised,
  // Left, Top and Width are already in the file when the read of Height fails, and nothing is
  // rolled back.
  auto form = std::make_shared<DynamicObject>();
  form->Set(u"WindowState", Variant::I2(0))
      .Set(u"Left", Variant::I4(120))
      .Set(u"Top", Variant::I4(240))
      .Set(u"Width", Variant::I4(900));
  ini_.let_Key(u"Caller");
  ini_.SaveFormPosition(form);
  EXPECT_EQ(ini_.get_LastReturnCode(), 0);
  EXPECT_EQ(ini_.get_Key(), u"Caller");
  EXPECT_EQ(Stored(u"Maximised"), u"0");
  EXPECT_EQ(Stored(u"Width"), u"900");
  EXPECT_EQ(Stored(u"Height"), u"(absent)");
}

// --- LoadFormPosition ---

struct LoadCase {
  // Also becomes the test's name, so it must be unique and made of letters and digits only.
  const char* what;
  std::string stored;            // key lines of the section
  Rect form;                     // the form's own position and size
  std::optional<int32_t> min;    // both minima; none: omitted
  std::array<double, 4> screen;  // width, height, twips a pixel across and down
  std::optional<Rect> move;      // none: Move is not called
  // Expected state after the load: true means WindowState 2, false means it stays 0.
  bool maximised;
};

// googletest finds this overload by argument-dependent lookup and prints the label instead of the
// raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

// 28800 / 15 = 1920 and 16200 / 15 = 1080 pixels. The margin is four pixels in twips, here 4 * 15
// = 60 on each side.
constexpr std::array<double, 4> kFullHd{28800, 16200, 15, 15};
constexpr std::array<double, 4> kSmall{1000, 1000, 10, 10};  // margins of 40

class FormPositionLoad : public FormPositionTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(FormPositionLoad, MovesTheFormInsideTheScreen) {
  const LoadCase& c = GetParam();
  // Comes before SucceedOnce because it replaces the whole file.
  WriteSection(c.stored);
  SucceedOnce();
  ScreenStandIn screen(MakeScreen(c.screen[0], c.screen[1], c.screen[2], c.screen[3]));
  auto form = MakeForm(0, c.form);
  ini_.let_Key(u"Caller");
  // The load must restore this default and also keep it out of its results: a key that is absent
  // falls back to the form's own number.
  ini_.let_Default(u"Mine");
  // Leaving out the minima is a case of its own: the expected sizes show that 3000 then applies to
  // both width and height.
  if (c.min) {
    ini_.LoadFormPosition(form, Variant::I4(*c.min), Variant::I4(*c.min));
  } else {
    ini_.LoadFormPosition(form);
  }
  // Without a Move the saved state still counts: with a minimum of 3000 on a screen of 1000 the
  // form is not moved, yet Maximised=1 is applied.
  if (c.move) {
    EXPECT_EQ(moves_, std::vector<Rect>{*c.move});
  } else {
    EXPECT_TRUE(moves_.empty());
  }
  EXPECT_EQ(form->Get(u"WindowState").integer, c.maximised ? 2 : 0);
  EXPECT_TRUE(ini_.get_Success());  // a load only reads
  EXPECT_EQ(ini_.get_Key(), u"Caller");
  EXPECT_EQ(ini_.get_Default(), u"Mine");
}

// On the small screen the usable range is 40 to 960. Left 900 with width 300 would end at 1200, so
// left becomes 960 - 300 = 660. A width of 1200 is cut to 1000 - 2 * 40 = 920 and starts at 40.
// With 2.625 and 3.125 twips a pixel the margins are 10.5 and 12.5, which round to 10 and 12;
// pushing back from 9600 gives 10000 - 10.5 - 500 = 9489.5, which rounds to 9490.
INSTANTIATE_TEST_SUITE_P(
    FormPosition, FormPositionLoad,
    testing::Values(LoadCase{"NoKeysKeepTheFormsOwn",
                             "",
                             {500, 600, 4000, 3500},
                             {},
                             kFullHd,
                             Rect{500, 600, 4000, 3500},
                             false},
                    LoadCase{"NoKeysStillMinimumAndMargins",
                             "",
                             {0, 0, 1000, 1000},
                             {},
                             kFullHd,
                             Rect{60, 60, 3000, 3000},
                             false},
                    LoadCase{"NotANumberFallsBack",
                             "Left=abc\r\nTop=\r\nWidth=3500\r\nHeight=3600\r\n",
                             {500, 600, 4000, 4000},
                             {},
                             kFullHd,
                             Rect{500, 600, 3500, 3600},
                             false},
                    LoadCase{"SavedWidthBelowTheDefaultMinimum",
                             "Left=100\r\nTop=100\r\nWidth=1000\r\nHeight=4000\r\nMaximised=0\r\n",
                             {1, 1, 1, 1},
                             {},
                             kFullHd,
                             Rect{100, 100, 3000, 4000},
                             false},
                    LoadCase{"LeftZeroBecomesTheMargin",
                             "Left=0\r\nTop=100\r\nWidth=300\r\nHeight=300\r\n",
                             {1, 1, 1, 1},
                             100,
                             kSmall,
                             Rect{40, 100, 300, 300},
                             false},
                    LoadCase{"LeftPushedBackOntoTheScreen",
                             "Left=900\r\nTop=100\r\nWidth=300\r\nHeight=300\r\n",
                             {1, 1, 1, 1},
                             100,
                             kSmall,
                             Rect{660, 100, 300, 300},
                             false},
                    LoadCase{"WideFormCutToTheScreen",
                             "Left=100\r\nTop=100\r\nWidth=1200\r\nHeight=300\r\n",
                             {1, 1, 1, 1},
                             100,
                             kSmall,
                             Rect{40, 100, 920, 300},
                             false},
                    LoadCase{"TallFormCutToTheScreen",
                             "Left=100\r\nTop=900\r\nWidth=300\r\nHeight=1200\r\n",
                             {1, 1, 1, 1},
                             100,
                             kSmall,
                             Rect{100, 40, 300, 920},
                             false},
                    LoadCase{"ScreenNarrowerThanTheMinimum",
                             "Left=0\r\nTop=0\r\nWidth=5000\r\nHeight=5000\r\nMaximised=1\r\n",
                             {1, 1, 1, 1},
                             {},
                             kSmall,
                             std::nullopt,
                             true},
                    LoadCase{"HalvesRoundToEven",
                             "Left=0\r\nTop=0\r\nWidth=500\r\nHeight=500\r\n",
                             {1, 1, 1, 1},
                             100,
                             {10000, 10000, 2.625, 3.125},
                             Rect{10, 12, 500, 500},
                             false},
                    LoadCase{"PushedBackToAHalf",
                             "Left=9600\r\nTop=0\r\nWidth=500\r\nHeight=500\r\n",
                             {1, 1, 1, 1},
                             100,
                             {10000, 10000, 2.625, 3.125},
                             Rect{9490, 12, 500, 500},
                             false},
                    LoadCase{"MaximisedOne",
                             "Left=100\r\nTop=100\r\nWidth=300\r\nHeight=300\r\nMaximised=1\r\n",
                             {1, 1, 1, 1},
                             100,
                             kSmall,
                             Rect{100, 100, 300, 300},
                             true}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.what); });

TEST_F(FormPositionTest, LoadMovesFirstAndMaximisesAfter) {
  WriteSection("Left=100\r\nTop=100\r\nWidth=4000\r\nHeight=4000\r\nMaximised=1\r\n");
  auto form = MakeForm(0, {1, 2, 3, 4});
  ini_.LoadFormPosition(form);
  // The form's four numbers are read even though all of them are stored, and its present
  // WindowState is not read at all. Move has to come before the state is put, so that the form is
  // placed while still normal.
  EXPECT_EQ(form->Accesses(), (std::vector<Text>{u"get Left", u"get Top", u"get Width",
                                                 u"get Height", u"call Move", u"put WindowState"}));
  EXPECT_EQ(form->Get(u"WindowState").type, VarType::I2);
}

TEST_F(FormPositionTest, LoadRoundsTheFormsOwnNumbersHalfToEven) {
  ScreenStandIn screen(MakeScreen(28800, 16200, 15, 15));
  // Values already inside the margins and not below 3000 once rounded, so only rounding changes
  // them: 120.5 to 120, 241.5 to 242, 3000.5 to 3000 and 3001.5 to 3002.
  auto form = MakeForm(0, Variant::R4(120.5f), Variant::R8(241.5), Variant::R8(3000.5),
                       Variant::R4(3001.5f));
  ini_.LoadFormPosition(form);
  EXPECT_EQ(moves_, std::vector<Rect>{(Rect{120, 242, 3000, 3002})});
}

TEST_F(FormPositionTest, LoadReadsTheDefaultScreen) {
  auto form = MakeForm(0, {28000, 15900, 3000, 3000});
  ini_.LoadFormPosition(form);
  // 1920 x 1080 pixels of 15 twips, margins of 60.
  EXPECT_EQ(moves_, std::vector<Rect>{(Rect{28800 - 60 - 3000, 16200 - 60 - 3000, 3000, 3000})});
}

// One cause of failure for each case. The minimum height is a valid 100 throughout, so only the
// width, the stored numbers or the form can end the load.
struct LoadErrorCase {
  const char* what;
  std::string stored;
  Variant min_width;
  bool drop_move;
};

void PrintTo(const LoadErrorCase& c, std::ostream* os) { *os << c.what; }

class FormPositionLoadError : public FormPositionTest,
                              public testing::WithParamInterface<LoadErrorCase> {};

TEST_P(FormPositionLoadError, EndsQuietlyWithLastReturnCodeZero) {
  const LoadErrorCase& c = GetParam();
  // With Maximised=1 stored in every case, a load that got past its error would set WindowState to
  // 2 and be noticed at the end.
  WriteSection(c.stored + "Maximised=1\r\n");
  // Makes the return code non-zero, so the 0 expected below must come from the load itself.
  SucceedOnce();
  std::shared_ptr<DynamicObject> form = MakeForm(0, {100, 100, 4000, 4000});
  if (c.drop_move) {
    // Same position and size as the form it replaces, but without the Move method, so the call to
    // Move is what fails.
    form = std::make_shared<DynamicObject>();
    form->Set(u"WindowState", Variant::I2(0))
        .Set(u"Left", Variant::I4(100))
        .Set(u"Top", Variant::I4(100))
        .Set(u"Width", Variant::I4(4000))
        .Set(u"Height", Variant::I4(4000));
  }
  ini_.let_Key(u"Caller");
  ini_.let_Default(u"Mine");
  ini_.LoadFormPosition(form, c.min_width, Variant::I4(100));
  EXPECT_EQ(ini_.get_LastReturnCode(), 0);
  EXPECT_EQ(ini_.get_Key(), u"Caller");
  EXPECT_EQ(ini_.get_Default(), u"Mine");
  EXPECT_TRUE(moves_.empty());
  EXPECT_EQ(form->Get(u"WindowState").integer, 0);  // the error came first
}

// In SumBeyond32Bits, 2147483000 + 3000 = 2147486000 exceeds the 32-bit maximum of 2147483647. It
// must end the load as an error, not wrap round to a negative edge that would seem to fit the
// screen.
INSTANTIATE_TEST_SUITE_P(
    FormPosition, FormPositionLoadError,
    testing::Values(LoadErrorCase{"MinimumNoNumber", "", Variant::String(u"wide"), false},
                    LoadErrorCase{"MinimumNull", "", Variant::Null(), false},
                    LoadErrorCase{"SumBeyond32Bits", "Left=2147483000\r\nWidth=3000\r\n",
                                  Variant::I4(100), false},
                    LoadErrorCase{"FormWithoutMove", "", Variant::I4(100), true}),
    [](const testing::TestParamInfo<LoadErrorCase>& info) { return std::string(info.param.what); });

TEST_F(FormPositionTest, LoadOfAFormWithoutMembersFailsQuietly) {
  SucceedOnce();
  auto form = std::make_shared<DynamicObject>();
  ini_.LoadFormPosition(form);
  EXPECT_EQ(ini_.get_LastReturnCode(), 0);
  // This test never sets a default, so a load that fails midway must not leave one of its own
  // behind.
  EXPECT_EQ(ini_.get_Default(), u"");
  ini_.LoadFormPosition(nullptr);
  EXPECT_EQ(ini_.get_LastReturnCode(), 0);
}

// --- CLngDefault ---

TEST(FormPosition, CLngDefaultConvertsOrFallsBack) {
  cInifile ini;
  struct Case {
    Text text;
    int32_t fallback;
    int32_t expected;
  };
  // The limits are tried on both sides: 2147483647 converts while 2147483648 gives the fallback,
  // and likewise at the negative end. Blanks around the digits are ignored, and text that is no
  // number, or is empty, also gives the fallback.
  const Case cases[] = {
      {u"12", 5, 12},
      {u"FAIL", 5, 5},
      {u"", 5, 5},
      {u"  42  ", 0, 42},
      {u"-2147483648", 5, INT32_MIN},
      {u"2147483647", 5, INT32_MAX},
      {u"2147483648", 5, 5},
      {u"-2147483649", 5, 5},
      {u"99999999999999999999", -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.CLngDefault(c.text, c.fallback), c.expected) << ToUtf8(c.text);
  }
  // With the second argument omitted the fallback is 0.
  EXPECT_EQ(ini.CLngDefault(u"FAIL"), 0);
}

TEST(FormPosition, CLngDefaultRoundsHalvesToEven) {
  cInifile ini;
  // 2.5 and 3.5 go to 2 and 4, which rules out always rounding halves up; 2.6 going to 3 rules out
  // cutting off the fraction.
  const std::pair<double, int32_t> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {2.6, 3}};
  for (const auto& [number, expected] : cases) {
    Text text = CoerceToText(Variant::R8(number));  // in the user's format
    // The fallback 99 is none of the expected results, so text that fails to convert cannot pass
    // unnoticed.
    EXPECT_EQ(ini.CLngDefault(text, 99), expected) << ToUtf8(text);
  }
}

// --- The screen ---

TEST(FormPosition, TheScreenIsFullHdAtFifteenTwipsAPixel) {
  ObjectRef screen = CurrentScreen();
  // Stops the test here if there is no screen, since the lines below dereference it.
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->Get(u"Width").real, 28800);
  EXPECT_EQ(screen->Get(u"Height").real, 16200);
  EXPECT_EQ(screen->Get(u"TwipsPerPixelX").real, 15);
  EXPECT_EQ(screen->Get(u"TwipsPerPixelY").real, 15);
}

TEST(FormPosition, SubstituteScreensNestAndEnd) {
  ObjectRef outer = MakeScreen(1, 1, 1, 1);
  ObjectRef inner = MakeScreen(2, 2, 2, 2);
  {
    ScreenStandIn first(outer);
    EXPECT_EQ(CurrentScreen(), outer);
    {
      ScreenStandIn second(inner);
      EXPECT_EQ(CurrentScreen(), inner);
    }
    EXPECT_EQ(CurrentScreen(), outer);
  }
  EXPECT_EQ(CurrentScreen()->Get(u"Width").real, 28800);
}

}  // namespace
}  // namespace brevantor
