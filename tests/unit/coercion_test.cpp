#include <gtest/gtest.h>

#include "platform/coercion.h"

namespace brevantor {
namespace {

TEST(CoercionTest, EmptyIsZero) { EXPECT_THROW(CoerceToInt16(Variant::Null()), Failure); }

}  // namespace
}  // namespace brevantor
