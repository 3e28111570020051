// The characters of the user's locale that numbers are read and written
// with, in the automation layer's terms. On this platform the user's locale
// is the process's C library locale; the plain "C" locale reads like US
// English.
#pragma once

#include "platform/variant.h"

namespace brevantor {

struct NumberSymbols {
  char16_t decimal_point = u'.';
  char16_t group_separator = u',';  // 0: the locale groups no digits
  char16_t currency_decimal_point = u'.';
  char16_t currency_group_separator = u',';
  Text currency = u"$";
};

// The symbols of the locale in force for the calling thread.
NumberSymbols UserNumberSymbols();

// A text that the C library gives in the locale's character set: UTF-8, or
// taken as Latin-1 when it is not UTF-8.
Text TextFromLocale(const char* text);

}  // namespace brevantor
