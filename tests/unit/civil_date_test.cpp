// The calendar arithmetic shared by the database layer, the date texts and
// the company generator.
#include "platform/civil_date.h"

#include <gtest/gtest.h>

namespace brevantor {
namespace {

// The fixed days pin the absolute numbering, which a round trip cannot. 1900-03-01 follows a
// February of 28 days, while 2000-02-29 exists.
TEST(CivilDateTest, KnownDaysAndTheWayBack) {
  struct Caso {
    int64_t year;
    unsigned month, day;
    int64_t days;
  } casos[] = {
      {1970, 1, 1, 0},      {1899, 12, 30, -kAutomationEpochTo1970},
      {2000, 2, 29, 11016}, {2000, 3, 1, 11017},
      {1900, 3, 1, -25508}, {2023, 3, 15, 19431},
      {1, 1, 1, -719162},   {9999, 12, 31, 2932896},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    EXPECT_EQ(DaysFromCivil(c.year, c.month, c.day), c.days);
    const CivilDate d = CivilFromDays(c.days);
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
  }
  // The range starts before year 1 (-719162) and ends after 9999 (2932896). ASSERT stops at the
  // first mismatch, where EXPECT could report thousands.
  for (int64_t days = -800000; days <= 3000000; days += 97) {
    const CivilDate d = CivilFromDays(days);
    ASSERT_EQ(DaysFromCivil(d.year, d.month, d.day), days);
  }
}

}  // namespace
}  // namespace brevantor
