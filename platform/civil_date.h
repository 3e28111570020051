// Dates of the proleptic Gregorian calendar as counts of days from
// 1 January 1970, and back.
#pragma once

#include <cstdint>

namespace brevantor {

struct CivilDate {
  int64_t year;
  unsigned month;  // 1 to 12
  unsigned day;    // 1 to 31
};

CivilDate CivilFromDays(int64_t days);
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day);

// Days from 30 December 1899, the automation layer's day 0, to 1 January 1970.
inline constexpr int64_t kAutomationEpochTo1970 = 25569;

}  // namespace brevantor
