// The form members of cInifile: a window's state, position and size kept
// under the current section, and the text-to-number conversion they use.
//
// Neither form member lets an error out: whatever goes wrong (a form that
// lacks a member, a minimum that is no number, a sum beyond 32 bits) ends
// the member with LastReturnCode 0, Key and Default as the caller left them.
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "inifile/cinifile.h"
#include "platform/automation_errors.h"
#include "platform/coercion.h"
#include "platform/screen.h"

namespace brevantor {
namespace {

constexpr int32_t kMinimised = 1;
constexpr int32_t kMaximised = 2;
Failure OverflowFailure() { return AutomationFailure(error_number::kOverflow); }

AutomationObject& Required(const ObjectRef& object) {
  if (!object) {
    throw AutomationFailure(error_number::kObjectVariableNotSet);
  }
  return *object;
}

// A value as a number to compare with, as the automation layer compares a
// variant with a number: Empty is 0, Null cannot be compared, an object
// stands for its default value. A text counts as the 32-bit integer it
// converts to.
double NumberOf(const Variant& value) {
  switch (value.type) {
    case VarType::Empty:
      return 0;
    case VarType::Null:
      throw Failure(error_number::kInvalidUseOfNull, u"", u"Invalid use of Null");
    case VarType::I1:
    case VarType::I2:
    case VarType::I4:
    case VarType::I8:
    case VarType::Bool:
      return static_cast<double>(value.integer);
    case VarType::UI1:
    case VarType::UI2:
    case VarType::UI4:
    case VarType::UI8:
      return static_cast<double>(value.unsigned_integer);
    case VarType::Cy:
      return static_cast<double>(value.integer) / 10000.0;
    case VarType::R4:
    case VarType::R8:
    case VarType::Date:
      return value.real;
    case VarType::Bstr:
      return CoerceToInt32(value);
    case VarType::Dispatch:
      return NumberOf(Required(value.object).DefaultValue());
    default:
      throw AutomationFailure(error_number::kTypeMismatch);
  }
}

// A floating-point result stored in a 32-bit integer: rounded to the nearest
// integer, a half to the even neighbour; beyond the range it is an overflow.
int32_t StoredInt32(double value) {
  if (std::isnan(value)) throw OverflowFailure();
  double rounded = std::round(value);  // halves away from zero
  if (std::fabs(value - std::trunc(value)) == 0.5 && std::fmod(rounded, 2.0) != 0) {
    rounded -= std::copysign(1.0, value);
  }
  if (rounded < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<int32_t>::max())) {
    throw OverflowFailure();
  }
  return static_cast<int32_t>(rounded);
}

// The 32-bit sum of a position and a size; beyond the range it is an
// overflow.
int32_t Sum32(int32_t a, int32_t b) {
  int64_t sum = static_cast<int64_t>(a) + b;
  if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max()) {
    throw OverflowFailure();
  }
  return static_cast<int32_t>(sum);
}

Text IntegerText(int64_t value) {
  std::string digits = std::to_string(value);
  return Text(digits.begin(), digits.end());
}

// A form's position or size as the text written to the file. Whole numbers
// that the automation layer writes as plain digits are written here
// directly; anything else (a fraction, a number it writes in exponent form)
// goes through its text conversion, with the user's decimal separator.
Text NumberText(const Variant& value) {
  switch (value.type) {
    case VarType::I1:
    case VarType::I2:
    case VarType::I4:
    case VarType::I8:
      return IntegerText(value.integer);
    case VarType::UI1:
    case VarType::UI2:
    case VarType::UI4:
      return IntegerText(static_cast<int64_t>(value.unsigned_integer));
    case VarType::R4:
    case VarType::R8: {
      double limit = value.type == VarType::R4 ? 1e7 : 1e15;
      if (value.real == std::trunc(value.real) && std::fabs(value.real) < limit) {
        return IntegerText(static_cast<int64_t>(value.real));
      }
      return CoerceToText(value);
    }
    default:
      return CoerceToText(value);
  }
}

// Gives Key (and Default, when asked) back as they were on every way out.
class SavedProperties {
 public:
  SavedProperties(Text& key, Text* fallback)
      : key_(key),
        saved_key_(key),
        fallback_(fallback),
        saved_fallback_(fallback ? *fallback : Text()) {}
  ~SavedProperties() {
    key_ = saved_key_;
    if (fallback_) *fallback_ = saved_fallback_;
  }
  SavedProperties(const SavedProperties&) = delete;
  SavedProperties& operator=(const SavedProperties&) = delete;

 private:
  Text& key_;
  Text saved_key_;
  Text* fallback_;
  Text saved_fallback_;
};

}  // namespace

void cInifile::SaveFormPosition(const ObjectRef& frmThis) {
  SavedProperties saved(key_, nullptr);
  try {
    AutomationObject& form = Required(frmThis);
    double state = NumberOf(form.Get(u"WindowState"));
    if (state == kMinimised) return;
    key_ = u"Maximised";
    let_Value(state == kMaximised ? u"1" : u"0");
    if (NumberOf(form.Get(u"WindowState")) == kMaximised) return;
    for (const char16_t* name : {u"Left", u"Top", u"Width", u"Height"}) {
      key_ = name;
      let_Value(NumberText(form.Get(name)));
    }
  } catch (const std::exception&) {
    last_return_code_ = 0;
  }
}

void cInifile::LoadFormPosition(const ObjectRef& frmThis, const Variant& lMinWidth,
                                const Variant& lMinHeight) {
  SavedProperties saved(key_, &default_);
  try {
    AutomationObject& form = Required(frmThis);
    // "FAIL" is no number: a missing key falls back to the form's own value.
    default_ = u"FAIL";
    auto read = [&](const char16_t* name) {
      key_ = name;
      Text stored = get_Value();
      return CLngDefault(stored, CoerceToInt32(form.Get(name)));
    };
    int32_t left = read(u"Left");
    int32_t top = read(u"Top");
    int32_t width = read(u"Width");
    if (width < NumberOf(lMinWidth)) width = CoerceToInt32(lMinWidth);
    int32_t height = read(u"Height");
    if (height < NumberOf(lMinHeight)) height = CoerceToInt32(lMinHeight);

    // The screen's numbers are read each time they are used.
    ObjectRef screen_ref = CurrentScreen();
    AutomationObject& screen = Required(screen_ref);
    auto screen_width = [&] { return NumberOf(screen.Get(u"Width")); };
    auto screen_height = [&] { return NumberOf(screen.Get(u"Height")); };
    auto margin_x = [&] { return 4 * NumberOf(screen.Get(u"TwipsPerPixelX")); };
    auto margin_y = [&] { return 4 * NumberOf(screen.Get(u"TwipsPerPixelY")); };

    if (left < margin_x()) left = StoredInt32(margin_x());
    if (top < margin_y()) top = StoredInt32(margin_y());
    if (Sum32(left, width) > screen_width() - margin_x()) {
      left = StoredInt32(screen_width() - margin_x() - width);
      if (left < margin_x()) left = StoredInt32(margin_x());
      if (Sum32(left, width) > screen_width() - margin_x()) {
        width = StoredInt32(screen_width() - left - margin_x());
      }
    }
    if (Sum32(top, height) > screen_height() - margin_y()) {
      top = StoredInt32(screen_height() - margin_y() - height);
      if (top < margin_y()) top = StoredInt32(margin_y());
      if (Sum32(top, height) > screen_height() - margin_y()) {
        height = StoredInt32(screen_height() - top - margin_y());
      }
    }

    bool wide_enough = width >= NumberOf(lMinWidth);
    bool high_enough = height >= NumberOf(lMinHeight);
    if (wide_enough && high_enough) {
      form.Call(u"Move",
                {Variant::I4(left), Variant::I4(top), Variant::I4(width), Variant::I4(height)});
    }

    key_ = u"Maximised";
    if (CLngDefault(get_Value(), 0) != 0) form.Put(u"WindowState", Variant::I2(kMaximised));
  } catch (const std::exception&) {
    last_return_code_ = 0;
  }
}

int32_t cInifile::CLngDefault(const Text& sString, int32_t lDefault) const {
  try {
    return CoerceToInt32(Variant::String(sString));
  } catch (const std::exception&) {
    return lDefault;
  }
}

}  // namespace brevantor
