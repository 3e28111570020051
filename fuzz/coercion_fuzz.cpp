// The coercions of host values on random variants of every kind, numeric
// texts and objects with and without default values (chains, cycles) among
// them: each coercion gives a value or a Failure with a number and a
// description, nothing else; the two integer coercions agree; and an
// integer's text coerces back to the same integer.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_text.h"
#include "platform/coercion.h"
#include "platform/dynamic_object.h"

namespace {

using brevantor::CoerceToInt16;
using brevantor::CoerceToInt32;
using brevantor::CoerceToText;
using brevantor::DynamicObject;
using brevantor::Failure;
using brevantor::Text;
using brevantor::Variant;
using brevantor::VarType;
using brevantor::fuzz::RandomText;
using brevantor::fuzz::Require;

// The objects made for one input. Their default values may refer to each
// other in a cycle, which is broken at the end so that nothing leaks.
class Objects {
 public:
  Objects() = default;
  Objects(const Objects&) = delete;
  Objects& operator=(const Objects&) = delete;
  ~Objects() {
    for (auto& object : made_) object->SetDefault(Variant());
  }

  std::shared_ptr<DynamicObject> Make() {
    made_.push_back(std::make_shared<DynamicObject>());
    return made_.back();
  }
  std::shared_ptr<DynamicObject> Pick(size_t index) const {
    return made_.empty() ? nullptr : made_[index % made_.size()];
  }

 private:
  std::vector<std::shared_ptr<DynamicObject>> made_;
};

// The pieces that numbers are written with in the "C" locale, and a few that
// they are not.
Text NumberText(FuzzedDataProvider& input) {
  static constexpr const char16_t* kPieces[] = {
      u"0",           u"1",          u"5",
      u"9",           u"32767",      u"32768",
      u"2147483647",  u"2147483648", u".",
      u",",           u"-",          u"+",
      u"(",           u")",          u"$",
      u"E",           u"e",          u"D",
      u"&H",          u"&O",         u"F",
      u" ",           u"\t",         u"%",
      u"x",           u"\u00a0",     u"00000000000000000000",
      u"E99999999999"};
  Text text;
  const size_t count = input.ConsumeIntegralInRange<size_t>(0, 12);
  for (size_t i = 0; i < count && input.remaining_bytes() > 0; ++i) {
    if (input.ConsumeIntegralInRange(0, 9) == 0) {
      text += RandomText(input, u"", 2);
    } else {
      text += kPieces[input.ConsumeIntegralInRange<size_t>(0, std::size(kPieces) - 1)];
    }
  }
  return text;
}

Variant RandomVariant(FuzzedDataProvider& input, Objects& objects, int depth) {
  switch (input.ConsumeIntegralInRange(0, 21)) {
    case 0:
      return Variant::Empty();
    case 1:
      return Variant::Null();
    case 2:
      return Variant::I1(input.ConsumeIntegral<int8_t>());
    case 3:
      return Variant::I2(input.ConsumeIntegral<int16_t>());
    case 4:
      return Variant::I4(input.ConsumeIntegral<int32_t>());
    case 5:
      return Variant::I8(input.ConsumeIntegral<int64_t>());
    case 6:
      return Variant::UI1(input.ConsumeIntegral<uint8_t>());
    case 7:
      return Variant::UI2(input.ConsumeIntegral<uint16_t>());
    case 8:
      return Variant::UI4(input.ConsumeIntegral<uint32_t>());
    case 9:
      return Variant::UI8(input.ConsumeIntegral<uint64_t>());
    case 10:  // every bit pattern: NaN and the infinities included
      return Variant::R4(std::bit_cast<float>(input.ConsumeIntegral<uint32_t>()));
    case 11:
      return Variant::R8(std::bit_cast<double>(input.ConsumeIntegral<uint64_t>()));
    case 12:  // numbers near the edges of the ranges and halves
      return Variant::R8(input.ConsumeIntegralInRange<int64_t>(-4294967296, 4294967296) / 2.0);
    case 13:
      return Variant::Currency(input.ConsumeIntegral<int64_t>());
    case 14:
      return Variant::Date(std::bit_cast<double>(input.ConsumeIntegral<uint64_t>()));
    case 15:
      return Variant::Date(input.ConsumeFloatingPointInRange<double>(-700000, 3000000));
    case 16:
    case 17:
      return Variant::String(NumberText(input));
    case 18:
      return Variant::Bool(input.ConsumeBool());
    case 19:
      return Variant::Error(input.ConsumeIntegral<int32_t>());
    case 20: {
      if (input.ConsumeIntegralInRange(0, 7) == 0) return Variant::Object(nullptr);
      if (input.ConsumeIntegralInRange(0, 3) == 0 && depth > 0) {
        // An object made before, so that defaults may run in a cycle.
        return Variant::Object(objects.Pick(input.ConsumeIntegral<uint8_t>()));
      }
      auto object = objects.Make();
      if (input.ConsumeBool() && depth < 24) {
        object->SetDefault(RandomVariant(input, objects, depth + 1));
      }
      return Variant::Object(object);
    }
    default: {
      std::vector<Variant> elements;
      const size_t count = depth < 4 ? input.ConsumeIntegralInRange<size_t>(0, 3) : 0;
      for (size_t i = 0; i < count; ++i)
        elements.push_back(RandomVariant(input, objects, depth + 1));
      return Variant::Array(std::move(elements));
    }
  }
}

// A coercion's outcome: the value, or the Failure's number.
template <typename T>
struct Outcome {
  std::optional<T> value;
  int32_t failure = 0;
};

template <typename T, typename F>
Outcome<T> Run(F coerce, const Variant& value) {
  try {
    return {coerce(value), 0};
  } catch (const Failure& failure) {
    Require(failure.Number() != 0, "a coercion failure has a number");
    Require(!failure.Description().empty(), "a coercion failure has a description");
    return {std::nullopt, failure.Number()};
  } catch (...) {
    Require(false, "a coercion throws nothing but a Failure");
  }
  return {};
}

// The value an object stands for, followed as far as the coercion follows it.
Variant Innermost(Variant value) {
  for (int depth = 0; depth < 32 && value.type == VarType::Dispatch && value.object; ++depth) {
    try {
      value = value.object->DefaultValue();
    } catch (const Failure&) {
      break;
    }
  }
  return value;
}

// An unsigned value keeps its bits in an integer of its own size, and so does
// a hexadecimal or octal text: there the two integer coercions differ by
// design (&HFFFF is -1 as a 16-bit integer, 65535 as a 32-bit one).
bool KeepsBits(const Variant& value) {
  const Variant innermost = Innermost(value);
  return innermost.type == VarType::UI2 || innermost.type == VarType::UI4 ||
         (innermost.type == VarType::Bstr && innermost.text.find(u'&') != Text::npos);
}

// The variant as a line of text, for the report of a failed check.
std::string Describe(const Variant& value) {
  std::string text = "type " + std::to_string(static_cast<int>(value.type)) + " integer " +
                     std::to_string(value.integer) + " unsigned " +
                     std::to_string(value.unsigned_integer) + " real " +
                     std::to_string(value.real) + " text \"" + brevantor::ToUtf8(value.text) + "\"";
  if (value.type == VarType::Dispatch) {
    const Variant innermost = Innermost(value);
    if (innermost.type != VarType::Dispatch) text += " standing for " + Describe(innermost);
  }
  return text;
}

template <typename T>
std::string Describe(const Outcome<T>& outcome) {
  if (!outcome.value) return "failure " + std::to_string(outcome.failure);
  if constexpr (std::is_same_v<T, Text>) {
    return "\"" + brevantor::ToUtf8(*outcome.value) + "\"";
  } else {
    return std::to_string(*outcome.value);
  }
}

bool IsWholeNumberKind(VarType type) {
  switch (type) {
    case VarType::I1:
    case VarType::I2:
    case VarType::I4:
    case VarType::I8:
    case VarType::UI1:
    case VarType::UI2:
    case VarType::UI8:
    case VarType::Cy:
      return true;
    default:  // UI4 keeps its bits in a 32-bit integer, reals are written rounded and a
              // Boolean reads True or False

      return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  Objects objects;
  const Variant value = RandomVariant(input, objects, 0);

  const auto as16 = Run<int16_t>(CoerceToInt16, value);
  const auto as32 = Run<int32_t>(CoerceToInt32, value);
  const auto as_text = Run<Text>(CoerceToText, value);

  const auto details = [&] {
    return "value " + Describe(value) + "\n16-bit " + Describe(as16) + ", 32-bit " +
           Describe(as32) + ", text " + Describe(as_text);
  };
  if (!KeepsBits(value)) {
    if (as16.value) {
      Require(as32.value && *as32.value == *as16.value,
              "a value that is a 16-bit integer is the same 32-bit integer", details);
    }
    if (as32.value && *as32.value >= -32768 && *as32.value <= 32767) {
      Require(as16.value && *as16.value == *as32.value,
              "a 32-bit integer in the 16-bit range is the same 16-bit integer", details);
    }
    if (!as32.value) {
      Require(!as16.value && as16.failure == as32.failure,
              "a value that is no 32-bit integer is no 16-bit integer, for the same reason",
              details);
    }
  }

  // A whole number's text reads back as the same number.
  if (IsWholeNumberKind(value.type)) {
    Require(as_text.value.has_value(), "a whole number has a text", details);
    const auto again = Run<int32_t>(CoerceToInt32, Variant::String(*as_text.value));
    Require(again.value == as32.value && again.failure == as32.failure,
            "a whole number's text coerces as the number does",
            [&] { return details() + "\ntext back to 32-bit " + Describe(again); });
  }
  return 0;
}
