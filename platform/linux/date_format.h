// Dates written as the automation layer writes them when it turns a date
// into text: in the short date and the time forms of the user's locale.
#pragma once

#include <optional>

#include "platform/variant.h"

namespace brevantor {

// A date (days since 30 December 1899, the fraction being the time of day):
// the date alone when it has no time, the time alone for day 0, and
// otherwise the date, a blank and the time. The forms are those of the
// C library locale's LC_TIME ("15/03/2023 18:00:00" in pt_PT); the plain
// "C" locale writes like US English ("3/15/2023 6:00:00 PM"). Nothing when
// the date lies outside the years 100 to 9999.
std::optional<Text> FormatDate(double date);

}  // namespace brevantor
