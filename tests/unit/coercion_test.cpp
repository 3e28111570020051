// The standard coercion of host values to 16-bit and 32-bit integers and to
// text. The expected values are those the automation layer gives for the
// same values in a US English (here: "C") locale.
#include "platform/coercion.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/dynamic_object.h"
#include "platform/error_numbers.h"
#include "support/ci_skip.h"

namespace brevantor {
namespace {

using namespace std::string_literals;
using error_number::kBadVariableType;
using error_number::kInvalidProcedureCall;
using error_number::kInvalidUseOfNull;
using error_number::kObjectVariableNotSet;
using error_number::kOverflow;
using error_number::kTypeMismatch;

// The outcome of one coercion: a value or the number of the failure.
struct Outcome {
  bool failed = false;
  int64_t value = 0;  // the failure's number when failed
  bool operator==(const Outcome&) const = default;
};
Outcome Is(int64_t value) { return {false, value}; }
Outcome Fails(int32_t number) { return {true, number}; }

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  return out << (outcome.failed ? "failure " : "") << outcome.value;
}

template <typename Coercion>
Outcome Attempt(Coercion coercion, const Variant& value) {
  try {
    return Is(coercion(value));
  } catch (const Failure& failure) {
    return Fails(failure.Number());
  }
}

struct TextOutcome {
  std::optional<Text> text;  // nothing: failed with `number`
  int32_t number = 0;
  bool operator==(const TextOutcome&) const = default;
};
TextOutcome Reads(Text text) { return {std::move(text), 0}; }
TextOutcome TextFails(int32_t number) { return {std::nullopt, number}; }

std::ostream& operator<<(std::ostream& out, const TextOutcome& outcome) {
  if (outcome.text) return out << '"' << ToUtf8(*outcome.text) << '"';
  return out << "failure " << outcome.number;
}

TextOutcome RunText(const Variant& value) {
  try {
    return Reads(CoerceToText(value));
  } catch (const Failure& failure) {
    return TextFails(failure.Number());
  }
}

struct IntegerCase {
  const char* label;
  Variant value;
  Outcome int16;
  Outcome int32;
};

void ExpectIntegers(const std::vector<IntegerCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Attempt(CoerceToInt16, c.value), c.int16);
    EXPECT_EQ(Attempt(CoerceToInt32, c.value), c.int32);
  }
}

Variant Str(const char16_t* text) { return Variant::String(text); }

// A variant of a type code that automation does not define.
Variant UndefinedType(uint16_t type) {
  Variant value;
  value.type = static_cast<VarType>(type);
  return value;
}

TEST(CoercionToIntegerTest, NumbersRoundHalfToEvenThenMustFit) {
  ExpectIntegers({
      {"Empty", Variant::Empty(), Is(0), Is(0)},
      {"2.5", Variant::R8(2.5), Is(2), Is(2)},
      {"3.5", Variant::R8(3.5), Is(4), Is(4)},
      {"-2.5", Variant::R8(-2.5), Is(-2), Is(-2)},
      {"-0.5", Variant::R8(-0.5), Is(0), Is(0)},
      {"2.5000001", Variant::R8(2.5000001), Is(3), Is(3)},
      {"1.4999999999", Variant::R8(1.4999999999), Is(1), Is(1)},
      {"32767", Variant::R8(32767), Is(32767), Is(32767)},
      {"32767.5", Variant::R8(32767.5), Fails(kOverflow), Is(32768)},
      {"32766.5", Variant::R8(32766.5), Is(32766), Is(32766)},
      {"-32768.5", Variant::R8(-32768.5), Is(-32768), Is(-32768)},
      {"-32769", Variant::R8(-32769), Fails(kOverflow), Is(-32769)},
      {"100000", Variant::R8(100000), Fails(kOverflow), Is(100000)},
      {"2147483646.5", Variant::R8(2147483646.5), Fails(kOverflow), Is(2147483646)},
      {"2147483647.5", Variant::R8(2147483647.5), Fails(kOverflow), Fails(kOverflow)},
      {"-2147483648.5", Variant::R8(-2147483648.5), Fails(kOverflow), Is(-2147483648)},
      {"1E+20", Variant::R8(1e20), Fails(kOverflow), Fails(kOverflow)},
      {"infinity", Variant::R8(std::numeric_limits<double>::infinity()), Fails(kOverflow),
       Fails(kOverflow)},
      {"NaN", Variant::R8(std::nan("")), Fails(kOverflow), Fails(kOverflow)},
      {"single 1.5", Variant::R4(1.5f), Is(2), Is(2)},
      {"single 32767.5", Variant::R4(32767.5f), Fails(kOverflow), Is(32768)},
      {"currency 12.5", Variant::Currency(125000), Is(12), Is(12)},
      {"currency 3.5", Variant::Currency(35000), Is(4), Is(4)},
      {"currency -2.5", Variant::Currency(-25000), Is(-2), Is(-2)},
      {"currency 12345.6789", Variant::Currency(123456789), Is(12346), Is(12346)},
      {"currency 32767.5", Variant::Currency(327675000), Fails(kOverflow), Is(32768)},
      {"currency maximum", Variant::Currency(std::numeric_limits<int64_t>::max()), Fails(kOverflow),
       Fails(kOverflow)},
      {"date 2.5", Variant::Date(2.5), Is(2), Is(2)},
      {"date 46374.5625", Variant::Date(46374.5625), Fails(kOverflow), Is(46375)},
      {"True", Variant::Bool(true), Is(-1), Is(-1)},
      {"False", Variant::Bool(false), Is(0), Is(0)},
      {"I1 -128", Variant::I1(-128), Is(-128), Is(-128)},
      {"I4 100000", Variant::I4(100000), Fails(kOverflow), Is(100000)},
      {"I8 -40000", Variant::I8(-40000), Fails(kOverflow), Is(-40000)},
      {"I8 maximum", Variant::I8(std::numeric_limits<int64_t>::max()), Fails(kOverflow),
       Fails(kOverflow)},
      {"UI1 255", Variant::UI1(255), Is(255), Is(255)},
      // An unsigned value of the target's own size keeps its bits.
      {"UI2 65535", Variant::UI2(65535), Is(-1), Is(65535)},
      {"UI4 4294967295", Variant::UI4(4294967295u), Fails(kOverflow), Is(-1)},
      {"UI4 2147483648", Variant::UI4(2147483648u), Fails(kOverflow), Is(-2147483648)},
      {"UI8 7", Variant::UI8(7), Is(7), Is(7)},
      {"UI8 maximum", Variant::UI8(std::numeric_limits<uint64_t>::max()), Fails(kOverflow),
       Fails(kOverflow)},
  });
}

TEST(CoercionToIntegerTest, NullErrorAndArrayFail) {
  ExpectIntegers({
      {"Null", Variant::Null(), Fails(kInvalidUseOfNull), Fails(kInvalidUseOfNull)},
      {"Error", Variant::Error(static_cast<int32_t>(0x80020004)), Fails(kTypeMismatch),
       Fails(kTypeMismatch)},
      {"Error 0", Variant::Error(0), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"Array", Variant::Array({Variant::I2(1)}), Fails(kTypeMismatch), Fails(kTypeMismatch)},
  });
}

TEST(CoercionToIntegerTest, TextsReadAsNumbers) {
  ExpectIntegers({
      {"12", Str(u"12"), Is(12), Is(12)},
      {"blanks around", Str(u"  12 "), Is(12), Is(12)},
      {"tab, newline, no-break space", Str(u"\t12\n\u00A0"), Is(12), Is(12)},
      {"ideographic space", Str(u"\u300012"), Is(12), Is(12)},
      {"zero-width space is no blank", Str(u"\u200B12"), Fails(kTypeMismatch),
       Fails(kTypeMismatch)},
      {"group separator", Str(u"1,234"), Is(1234), Is(1234)},
      {"groups anywhere", Str(u"1,2,3"), Is(123), Is(123)},
      {"groups and decimals", Str(u"1,234.5"), Is(1234), Is(1234)},
      {"group first", Str(u",12"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"group last", Str(u"12,"), Is(12), Is(12)},
      {"exponent", Str(u"1.5E3"), Is(1500), Is(1500)},
      {"negative exponent", Str(u"1.5e-2"), Is(0), Is(0)},
      {"exponent overflow", Str(u"1e09"), Fails(kOverflow), Is(1000000000)},
      {"huge exponent", Str(u"1e400"), Fails(kOverflow), Fails(kOverflow)},
      {"exponent without digits", Str(u"1e+"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"two exponents", Str(u"1e3e3"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"2.5", Str(u"2.5"), Is(2), Is(2)},
      {"3.5", Str(u"3.5"), Is(4), Is(4)},
      {"32767.5", Str(u"32767.5"), Fails(kOverflow), Is(32768)},
      {"32766.5", Str(u"32766.5"), Is(32766), Is(32766)},
      {"-32768", Str(u"-32768"), Is(-32768), Is(-32768)},
      {"-32769", Str(u"-32769"), Fails(kOverflow), Is(-32769)},
      {"100000", Str(u"100000"), Fails(kOverflow), Is(100000)},
      {"2147483648", Str(u"2147483648"), Fails(kOverflow), Fails(kOverflow)},
      {"-2147483648", Str(u"-2147483648"), Fails(kOverflow), Is(-2147483648)},
      {"30 digits", Str(u"123456789012345678901234567890"), Fails(kOverflow), Fails(kOverflow)},
      // The digits decide, not a double: just above a half rounds up.
      {"2.50000000000000000000001", Str(u"2.50000000000000000000001"), Is(3), Is(3)},
      // The largest decimal, and a decimal's 29 digits with 28 after the point.
      {"largest decimal", Str(u"79228162514264337593543950335"), Fails(kOverflow),
       Fails(kOverflow)},
      {"28 decimals", Str(u"7.9228162514264337593543950335"), Is(8), Is(8)},
      {"28 decimals above a half", Str(u"2.5000000000000000000000000001"), Is(3), Is(3)},
      {"0.06", Str(u"0.06"), Is(0), Is(0)},
      {"0.51", Str(u"0.51"), Is(1), Is(1)},
      {".5", Str(u".5"), Is(0), Is(0)},
      {"1.", Str(u"1."), Is(1), Is(1)},
      {"00012", Str(u"00012"), Is(12), Is(12)},
      {"-0", Str(u"-0"), Is(0), Is(0)},
      {"trailing minus", Str(u"12-"), Is(-12), Is(-12)},
      {"trailing minus after blank", Str(u"12 -"), Is(-12), Is(-12)},
      {"minus and blank", Str(u"- 12"), Is(-12), Is(-12)},
      {"plus then minus", Str(u"+-1"), Is(-1), Is(-1)},
      {"two leading minus", Str(u"--1"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"minus on both sides", Str(u"-12-"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"parentheses", Str(u"( 12 )"), Is(-12), Is(-12)},
      {"open parenthesis", Str(u"(12"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"close parenthesis", Str(u"12)"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"currency before", Str(u"$1,000"), Is(1000), Is(1000)},
      {"currency after", Str(u"12 $"), Is(12), Is(12)},
      {"currency and exponent", Str(u"$1e3"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"other currency", Str(u"\u20AC12"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"hex", Str(u"&HFF"), Is(255), Is(255)},
      {"hex lower case", Str(u"&hff"), Is(255), Is(255)},
      {"hex with e", Str(u"&H1E3"), Is(483), Is(483)},
      {"hex bits", Str(u"&HFFFF"), Is(-1), Is(65535)},
      {"hex 8000", Str(u"&H8000"), Is(-32768), Is(32768)},
      {"hex too wide", Str(u"&H10000"), Fails(kOverflow), Is(65536)},
      {"hex 32 bits", Str(u"&HFFFFFFFF"), Fails(kOverflow), Is(-1)},
      {"hex 36 bits", Str(u"&HFFFFFFFFF"), Fails(kOverflow), Fails(kOverflow)},
      {"hex beyond 64 bits", Str(u"&H10000000000000000"), Fails(kOverflow), Fails(kOverflow)},
      {"hex ignores the sign", Str(u"-&H1F"), Is(31), Is(31)},
      {"hex blanks", Str(u" &H1F "), Is(31), Is(31)},
      {"hex without digits", Str(u"&H"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"hex with point", Str(u"&H1F.5"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"octal", Str(u"&O17"), Is(15), Is(15)},
      {"octal bits", Str(u"&o177777"), Is(-1), Is(65535)},
      {"octal 8", Str(u"&O78"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"binary", Str(u"&B101"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"C hex", Str(u"0x1F"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"abc", Str(u"abc"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"12abc", Str(u"12abc"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"empty text", Str(u""), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"blank text", Str(u" "), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"lone point", Str(u"."), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"lone minus", Str(u"-"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"two points", Str(u"1.2.3"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"inner blank", Str(u"1 2"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"percent", Str(u"12.5%"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"True", Str(u"True"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"date", Str(u"1/2/2000"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"full-width digits", Str(u"\uFF11\uFF12"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      // The text ends at its first NUL.
      {"NUL after the number", Variant::String(u"12\0"s), Is(12), Is(12)},
      {"letters after a NUL", Variant::String(u"12\0abc"s), Is(12), Is(12)},
      {"NUL first",
       Variant::String(u"\0"
                       u"12"s),
       Fails(kTypeMismatch), Fails(kTypeMismatch)},
  });
}

// Far below the smallest double, the number is still 0.
TEST(CoercionToIntegerTest, ATinyExponentReadsAsZero) {
  ExpectIntegers({{"1e-400", Str(u"1e-400"), Is(0), Is(0)}});
}

struct TextCase {
  const char* label;
  Variant value;
  TextOutcome expected;
};

void ExpectTexts(const std::vector<TextCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(RunText(c.value), c.expected);
  }
}

TEST(CoercionToTextTest, NumbersAsAutomationWritesThem) {
  ExpectTexts({
      {"Empty", Variant::Empty(), Reads(u"")},
      {"text", Str(u"  12 "), Reads(u"  12 ")},
      {"currency 12.5", Variant::Currency(125000), Reads(u"12.5")},
      {"currency 0.0001", Variant::Currency(1), Reads(u"0.0001")},
      {"currency whole", Variant::Currency(-10000), Reads(u"-1")},
      {"currency maximum", Variant::Currency(std::numeric_limits<int64_t>::max()),
       Reads(u"922337203685477.5807")},
      {"currency minimum", Variant::Currency(std::numeric_limits<int64_t>::min()),
       Reads(u"-922337203685477.5808")},
      {"True", Variant::Bool(true), Reads(u"True")},
      {"False", Variant::Bool(false), Reads(u"False")},
      {"I2", Variant::I2(-32768), Reads(u"-32768")},
      {"I8 minimum", Variant::I8(std::numeric_limits<int64_t>::min()),
       Reads(u"-9223372036854775808")},
      {"UI4", Variant::UI4(4294967295u), Reads(u"4294967295")},
      {"UI8 maximum", Variant::UI8(std::numeric_limits<uint64_t>::max()),
       Reads(u"18446744073709551615")},
      {"Null", Variant::Null(), TextFails(kInvalidUseOfNull)},
      {"Error", Variant::Error(0), TextFails(kTypeMismatch)},
      {"Array", Variant::Array({}), TextFails(kTypeMismatch)},
  });
}

// Doubles and singles as the automation layer writes them: 15 and 7
// significant digits, a half away from zero, plain digits while the whole
// part and the decimals each fit in that many digits.
struct RealCase {
  const char* name;
  Variant value;
  Text text;
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << c.name; }

class RealToTextTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealToTextTest, WritesTheAutomationLayersDigits) {
  EXPECT_EQ(RunText(GetParam().value), Reads(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Reals, RealToTextTest,
    ::testing::Values(
        RealCase{"OneAndAHalf", Variant::R8(1.5), u"1.5"},
        RealCase{"PointOne", Variant::R8(0.1), u"0.1"},
        RealCase{"MinusFive", Variant::R8(-5), u"-5"},
        RealCase{"NegativeZero", Variant::R8(-0.0), u"0"},
        RealCase{"TenToTheTwentieth", Variant::R8(1e20), u"1E+20"},
        RealCase{"TenToTheFifteenth", Variant::R8(1e15), u"1E+15"},
        RealCase{"TenToTheFourteenth", Variant::R8(1e14), u"100000000000000"},
        RealCase{"SixteenDigits", Variant::R8(1234567890123456.0), u"1.23456789012346E+15"},
        RealCase{"FifteenSignificantDigits", Variant::R8(123456789.123456789), u"123456789.123457"},
        RealCase{"OneThird", Variant::R8(1.0 / 3), u"0.333333333333333"},
        RealCase{"OneHundredThousandth", Variant::R8(1e-5), u"0.00001"},
        RealCase{"OneTenThousandth", Variant::R8(1e-4), u"0.0001"},
        RealCase{"SmallWithFourDigits", Variant::R8(0.00001234), u"0.00001234"},
        // Plain digits while the decimals need at most 15 digits.
        RealCase{"FifteenDecimalsInPlainDigits", Variant::R8(5.6789e-11), u"0.000000000056789"},
        RealCase{"SixteenDecimalsInExponentForm", Variant::R8(5.6789e-12), u"5.6789E-12"},
        RealCase{"FifteenNines", Variant::R8(999999999999999.0), u"999999999999999"},
        RealCase{"RoundsUpToTenToTheFifteenth", Variant::R8(999999999999999.9), u"1E+15"},
        RealCase{"Largest", Variant::R8(std::numeric_limits<double>::max()),
                 u"1.79769313486232E+308"},
        RealCase{"Smallest", Variant::R8(std::numeric_limits<double>::denorm_min()),
                 u"4.94065645841247E-324"},
        RealCase{"MinusInfinity", Variant::R8(-std::numeric_limits<double>::infinity()), u"-INF"},
        RealCase{"SinglePointOne", Variant::R4(0.1f), u"0.1"},
        RealCase{"SingleOneThird", Variant::R4(1.0f / 3), u"0.3333333"},
        RealCase{"SingleEightDigits", Variant::R4(12345678.0f), u"1.234568E+07"},
        RealCase{"SingleTenToTheTwentieth", Variant::R4(1e20f), u"1E+20"},
        RealCase{"SingleTenToTheEighth", Variant::R4(1e8f), u"1E+08"},
        RealCase{"SingleFiveHundredThousandths", Variant::R4(0.00005f), u"0.00005"},
        RealCase{"SingleFiveMillionths", Variant::R4(0.000005f), u"0.000005"},
        RealCase{"SingleEightDecimalsInExponentForm", Variant::R4(0.01234567f), u"1.234567E-02"},
        RealCase{"SinglePi", Variant::R4(3.14159265f), u"3.141593"},
        // 654322.25 exactly: the half goes away from zero.
        RealCase{"SingleHalfAwayFromZero", Variant::R4(654322.23456f), u"654322.3"},
        RealCase{"SingleNegativeHalfAwayFromZero", Variant::R4(-654322.23456f), u"-654322.3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoercionToTextTest, DatesInUsEnglish) {
  ExpectTexts({
      {"day 0", Variant::Date(0), Reads(u"12:00:00 AM")},
      {"date only", Variant::Date(46374), Reads(u"12/18/2026")},
      {"date and time", Variant::Date(46374.5625), Reads(u"12/18/2026 1:30:00 PM")},
      {"time only", Variant::Date(0.5625), Reads(u"1:30:00 PM")},
      {"noon", Variant::Date(0.5), Reads(u"12:00:00 PM")},
      {"negative with time", Variant::Date(-1.5), Reads(u"12/29/1899 12:00:00 PM")},
      {"negative time only", Variant::Date(-0.5), Reads(u"12:00:00 PM")},
      {"1 January 1900", Variant::Date(2), Reads(u"1/1/1900")},
      {"seconds round", Variant::Date(0.0000058), Reads(u"12:00:01 AM")},
      {"microsecond after midnight", Variant::Date(46374.000001), Reads(u"12/18/2026 12:00:00 AM")},
      {"just before midnight", Variant::Date(46374.99999), Reads(u"12/18/2026 11:59:59 PM")},
      {"rounds to the next day", Variant::Date(46374.999999999), Reads(u"12/19/2026 12:00:00 AM")},
      {"first day", Variant::Date(-657434), Reads(u"1/1/100")},
      {"last day", Variant::Date(2958465.99999), Reads(u"12/31/9999 11:59:59 PM")},
      {"before the first day", Variant::Date(-657435), TextFails(kInvalidProcedureCall)},
      {"after the last day", Variant::Date(3e6), TextFails(kInvalidProcedureCall)},
  });
}

TEST(CoercionTest, FailuresCarryTheirDescriptions) {
  struct {
    Variant value;
    int32_t number;
    Text description;
  } cases[] = {
      {Variant::Null(), kInvalidUseOfNull, u"Invalid use of Null"},
      {Str(u"abc"), kTypeMismatch, u"Type mismatch"},
      {Variant::R8(40000), kOverflow, u"Overflow"},
      {Variant::Object(nullptr), kObjectVariableNotSet,
       u"Object variable or With block variable not set"},
      {UndefinedType(15), kBadVariableType,
       u"Variable uses an Automation type not supported in Visual Basic"},
  };
  for (const auto& c : cases) {
    try {
      CoerceToInt16(c.value);
      ADD_FAILURE() << "no failure for " << ToUtf8(c.description);
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Number(), c.number);
      EXPECT_EQ(failure.Description(), c.description);
      EXPECT_EQ(failure.Source(), u"");
    }
  }
}

// An object whose default value is the object itself.
class SelfDefault : public DynamicObject {
 public:
  Variant DefaultValue() override { return Variant::Object(self_.lock()); }
  std::weak_ptr<SelfDefault> self_;
};

class CoercionOfObjectsTest : public ::testing::Test {
 protected:
  static Variant WithDefault(Variant value) {
    auto object = std::make_shared<DynamicObject>();
    object->SetDefault(std::move(value));
    return Variant::Object(object);
  }
  static Variant WithoutDefault() { return Variant::Object(std::make_shared<DynamicObject>()); }
};

TEST_F(CoercionOfObjectsTest, AnObjectCountsAsItsDefaultValue) {
  ExpectIntegers({
      {"default 5.5", WithDefault(Variant::R8(5.5)), Is(6), Is(6)},
      {"default text", WithDefault(Str(u" 42 ")), Is(42), Is(42)},
      {"default Empty", WithDefault(Variant::Empty()), Is(0), Is(0)},
      {"default True", WithDefault(Variant::Bool(true)), Is(-1), Is(-1)},
      {"default 100000", WithDefault(Variant::I4(100000)), Fails(kOverflow), Is(100000)},
      {"nested default", WithDefault(WithDefault(Variant::R8(5.5))), Is(6), Is(6)},
  });
  ExpectTexts({
      {"default 5.5", WithDefault(Variant::R8(5.5)), Reads(u"5.5")},
      {"default text", WithDefault(Str(u" 42 ")), Reads(u" 42 ")},
      // A Boolean default value reads as its number.
      {"default True", WithDefault(Variant::Bool(true)), Reads(u"-1")},
      {"nested default", WithDefault(WithDefault(Variant::Bool(false))), Reads(u"0")},
  });
}

TEST_F(CoercionOfObjectsTest, ObjectsWithoutAUsableDefaultFail) {
  auto self = std::make_shared<SelfDefault>();
  self->self_ = self;

  struct {
    const char* label;
    Variant value;
    int32_t number;
  } cases[] = {
      {"Nothing", Variant::Object(nullptr), kObjectVariableNotSet},
      {"no default", WithoutDefault(), kTypeMismatch},
      {"nested without default", WithDefault(WithoutDefault()), kTypeMismatch},
      {"nested Nothing", WithDefault(Variant::Object(nullptr)), kObjectVariableNotSet},
      // Null reached through an object is a mismatch, not a use of Null.
      {"default Null", WithDefault(Variant::Null()), kTypeMismatch},
      {"default Error", WithDefault(Variant::Error(0)), kTypeMismatch},
      {"default is itself", Variant::Object(self), kTypeMismatch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Attempt(CoerceToInt16, c.value), Fails(c.number));
    EXPECT_EQ(Attempt(CoerceToInt32, c.value), Fails(c.number));
    EXPECT_EQ(RunText(c.value), TextFails(c.number));
  }
  self->self_.reset();
}

// Values that only a COM caller hands over, coerced as the automation layer
// coerces them: a VARIANT_BOOL other than True and False keeps its number,
// an IUnknown that is also an object is never taken for its default value,
// and a type that automation does not define is refused as such.
TEST_F(CoercionOfObjectsTest, AutomationsOwnKindsOfValue) {
  ExpectIntegers({
      {"VARIANT_BOOL 1", Variant::BoolOf(1), Is(1), Is(1)},
      {"VARIANT_BOOL 5", Variant::BoolOf(5), Is(5), Is(5)},
      {"VARIANT_BOOL -32768", Variant::BoolOf(-32768), Is(-32768), Is(-32768)},
      {"default VARIANT_BOOL 5", WithDefault(Variant::BoolOf(5)), Is(5), Is(5)},
      {"Unknown with a default", Variant::Unknown(WithDefault(Variant::I4(7)).object),
       Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"Unknown Nothing", Variant::Unknown(nullptr), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"type 15", UndefinedType(15), Fails(kBadVariableType), Fails(kBadVariableType)},
      {"type 0x7F", UndefinedType(0x7F), Fails(kBadVariableType), Fails(kBadVariableType)},
      {"vector of I4", UndefinedType(0x1003), Fails(kBadVariableType), Fails(kBadVariableType)},
  });
  ExpectTexts({
      {"VARIANT_BOOL 1", Variant::BoolOf(1), Reads(u"True")},
      {"VARIANT_BOOL 5", Variant::BoolOf(5), Reads(u"True")},
      {"default VARIANT_BOOL 5", WithDefault(Variant::BoolOf(5)), Reads(u"5")},
      {"Unknown with a default", Variant::Unknown(WithDefault(Str(u"x")).object),
       TextFails(kTypeMismatch)},
      {"Unknown Nothing", Variant::Unknown(nullptr), TextFails(kTypeMismatch)},
      {"type 15", UndefinedType(15), TextFails(kBadVariableType)},
      {"type 0x7F", UndefinedType(0x7F), TextFails(kBadVariableType)},
      {"vector of I4", UndefinedType(0x1003), TextFails(kBadVariableType)},
  });
}

// Switches the process to a locale for one test and back.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) {
    saved_ = std::setlocale(LC_ALL, nullptr);
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
  bool active() const { return active_; }

 private:
  std::string saved_;
  bool active_ = false;
};

TEST(CoercionLocaleTest, ReadsAndWritesTheLocalesDecimalComma) {
  ScopedLocale portuguese("pt_PT.UTF-8");
  if (!portuguese.active()) {
    BREVANTOR_SKIP_OUTSIDE_CI(
        "the locale pt_PT.UTF-8 is not installed (scripts/install-deps.sh generates it)");
  }
  ExpectIntegers({
      {"1,5", Str(u"1,5"), Is(2), Is(2)},
      {"2,5", Str(u"2,5"), Is(2), Is(2)},
      {"32766,5", Str(u"32766,5"), Is(32766), Is(32766)},
      {",5", Str(u",5"), Is(0), Is(0)},
      {"point is no separator", Str(u"1.5"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
      {"euro", Str(u"12 \u20AC"), Is(12), Is(12)},
      {"dollar", Str(u"$12"), Fails(kTypeMismatch), Fails(kTypeMismatch)},
  });
  ExpectTexts({
      {"1,5", Variant::R8(1.5), Reads(u"1,5")},
      {"single", Variant::R4(0.25f), Reads(u"0,25")},
      {"currency", Variant::Currency(125000), Reads(u"12,5")},
      {"whole", Variant::R8(-5), Reads(u"-5")},
      {"0,000005", Variant::R8(0.000005), Reads(u"0,000005")},
      // Dates and times in the locale's own forms.
      {"date and time", Variant::Date(45000.75), Reads(u"15/03/2023 18:00:00")},
      {"date only", Variant::Date(45000), Reads(u"15/03/2023")},
      {"time only", Variant::Date(0.75), Reads(u"18:00:00")},
      {"morning", Variant::Date(45000.25), Reads(u"15/03/2023 06:00:00")},
  });
}

TEST(CoercionLocaleTest, TheCLocaleReadsLikeUsEnglish) {
  ScopedLocale c_locale("C");
  ExpectIntegers(
      {{"1,234.5", Str(u"1,234.5"), Is(1234), Is(1234)}, {"$12", Str(u"$12"), Is(12), Is(12)}});
  ExpectTexts({{"2.5", Variant::R8(2.5), Reads(u"2.5")}});
}

}  // namespace
}  // namespace brevantor
