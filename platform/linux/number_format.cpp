#include "number_format.h"

#include <charconv>
#include <cmath>
#include <string>

namespace brevantor {
namespace {

Text Ascii(std::string_view text) { return Text(text.begin(), text.end()); }

// The digits of a decimal number written with "." as decimal point, with the
// locale's decimal point instead.
Text WithDecimalPoint(std::string_view text, const NumberSymbols& symbols) {
  Text out = Ascii(text);
  for (char16_t& c : out) {
    if (c == u'.') c = symbols.decimal_point;
  }
  return out;
}

// Days since 1 January 1970 to a civil date in the proleptic Gregorian
// calendar.
struct CivilDate {
  int64_t year;
  int month;
  int day;
};

CivilDate CivilFromDays(int64_t days) {
  days += 719468;  // days from 1 March 0000 to 1 January 1970
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t day_of_era = days - era * 146097;
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t shifted_month = (5 * day_of_year + 2) / 153;  // March is 0
  const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

constexpr int64_t kDaysFrom1970To1899Epoch = -25569;  // 30 December 1899
constexpr double kFirstDate = -657434.0;              // 1 January 100
constexpr double kLastDate = 2958465.0;               // 31 December 9999

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool next_day = false;  // the time rounded up to midnight
};

// The time of a date's fraction, to the nearest second.
TimeOfDay TimeFromFraction(double fraction) {
  // A small nudge so that a time stored as a binary fraction slightly below
  // a whole second still reads as that second.
  double rest = fraction + 1e-11;
  if (rest >= 1.0) rest -= 1e-11;
  TimeOfDay time;
  rest *= 24.0;
  time.hour = static_cast<int>(rest);
  rest = (rest - time.hour) * 60.0;
  time.minute = static_cast<int>(rest);
  rest = (rest - time.minute) * 60.0;
  time.second = static_cast<int>(rest);
  rest -= time.second;
  if (rest > 0.5 && ++time.second == 60) {
    time.second = 0;
    if (++time.minute == 60) {
      time.minute = 0;
      if (++time.hour == 24) {
        time.hour = 0;
        time.next_day = true;
      }
    }
  }
  return time;
}

std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

Text FormatReal(double value, int significant_digits, const NumberSymbols& symbols) {
  if (std::isnan(value)) return u"NAN";
  if (std::isinf(value)) return value < 0 ? u"-INF" : u"INF";
  if (value == 0) return u"0";  // negative zero included
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                              significant_digits);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return WithDecimalPoint(text, symbols);
}

Text FormatCurrency(int64_t ten_thousandths, const NumberSymbols& symbols) {
  const bool negative = ten_thousandths < 0;
  const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(ten_thousandths)
                                      : static_cast<uint64_t>(ten_thousandths);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10000);
  uint64_t fraction = magnitude % 10000;
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    digits.insert(0, 4 - digits.size(), '0');
    digits.erase(digits.find_last_not_of('0') + 1);
    text += "." + digits;
  }
  return WithDecimalPoint(text, symbols);
}

std::optional<Text> FormatDate(double date) {
  if (!(date > kFirstDate - 1.0 && date < kLastDate + 1.0)) return std::nullopt;
  const double whole = std::trunc(date);
  const double fraction = date - whole;
  const bool time_only = whole == 0.0;
  const bool date_only = !time_only && fraction > -1e-12 && fraction < 1e-12;
  const TimeOfDay time = TimeFromFraction(std::fabs(fraction));

  std::string text;
  if (!time_only) {
    int64_t days = static_cast<int64_t>(whole) + (time.next_day ? 1 : 0);
    CivilDate civil = CivilFromDays(days + kDaysFrom1970To1899Epoch);
    text = std::to_string(civil.month) + "/" + std::to_string(civil.day) + "/" +
           std::to_string(civil.year);
  }
  if (!date_only) {
    if (!text.empty()) text += ' ';
    int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
    text += std::to_string(hour12) + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second) +
            (time.hour < 12 ? " AM" : " PM");
  }
  return Ascii(text);
}

}  // namespace brevantor
