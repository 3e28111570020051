#include "date_format.h"

#include <langinfo.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

#include "number_symbols.h"
#include "platform/civil_date.h"

namespace brevantor {
namespace {

constexpr double kFirstDate = -657434.0;  // 1 January 100
constexpr double kLastDate = 2958465.0;   // 31 December 9999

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

// The plain C locale, which stands for US English here.
bool IsPlainCLocale() {
  const char* name = std::setlocale(LC_TIME, nullptr);
  return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
         std::strncmp(name, "C.", 2) == 0;
}

// The strftime forms of the locale's short date and of its time.
struct DateTimeForms {
  std::string date;
  std::string time;
};

DateTimeForms UserDateTimeForms() {
  if (IsPlainCLocale()) return {"%-m/%-d/%Y", "%-I:%M:%S %p"};
  return {nl_langinfo(D_FMT), nl_langinfo(T_FMT)};
}

std::string Formatted(const std::string& form, const std::tm& moment) {
  if (form.empty()) return {};
  char buffer[256];
  const size_t length = std::strftime(buffer, sizeof buffer, form.c_str(), &moment);
  return std::string(buffer, length);
}

}  // namespace

std::optional<Text> FormatDate(double date) {
  if (!(date > kFirstDate - 1.0 && date < kLastDate + 1.0)) return std::nullopt;
  const double whole = std::trunc(date);
  const double fraction = date - whole;
  const bool time_only = whole == 0.0;
  const bool date_only = !time_only && fraction > -1e-12 && fraction < 1e-12;
  const TimeOfDay time = TimeFromFraction(std::fabs(fraction));

  const int64_t days = static_cast<int64_t>(whole) + (time.next_day ? 1 : 0);
  const int64_t days_since_1970 = days - kAutomationEpochTo1970;
  const CivilDate civil = CivilFromDays(days_since_1970);
  std::tm moment{};
  moment.tm_year = static_cast<int>(civil.year - 1900);
  moment.tm_mon = civil.month - 1;
  moment.tm_mday = civil.day;
  moment.tm_wday = static_cast<int>(((days_since_1970 % 7) + 11) % 7);  // 1 January 1970: Thursday
  moment.tm_hour = time.hour;
  moment.tm_min = time.minute;
  moment.tm_sec = time.second;

  const DateTimeForms forms = UserDateTimeForms();
  std::string text;
  if (!time_only) text = Formatted(forms.date, moment);
  if (!date_only) {
    if (!text.empty()) text += ' ';
    text += Formatted(forms.time, moment);
  }
  return TextFromLocale(text.c_str());
}

}  // namespace brevantor
