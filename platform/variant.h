// Automation values as the plug-in sees them: texts, variants, late-bound
// objects and failures. The model mirrors OLE Automation (the type codes are
// the VARTYPE numbers) so that a build on the real automation layer converts
// without loss in both directions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brevantor {

// Unicode text, UTF-16 code units as in an automation string.
using Text = std::u16string;

std::string ToUtf8(std::u16string_view text);
Text FromUtf8(std::string_view utf8);

// A failure: number, source and description, as an automation error carries
// them.
class Failure : public std::exception {
 public:
  // sql_state: the five-character SQLSTATE of a database failure, so that a
  // caller can tell a lock timeout from a refused login without reading the
  // description; empty for every other failure.
  Failure(int32_t number, Text source, Text description, Text sql_state = {});
  int32_t Number() const { return number_; }
  const Text& Source() const { return source_; }
  const Text& Description() const { return description_; }
  const Text& SqlState() const { return sql_state_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int32_t number_;
  Text source_;
  Text description_;
  Text sql_state_;
  std::string what_;
};

// VARTYPE codes.
enum class VarType : uint16_t {
  Empty = 0,
  Null = 1,
  I2 = 2,
  I4 = 3,
  R4 = 4,
  R8 = 5,
  Cy = 6,
  Date = 7,
  Bstr = 8,
  Dispatch = 9,
  Error = 10,
  Bool = 11,
  Unknown = 13,
  I1 = 16,
  UI1 = 17,
  UI2 = 18,
  UI4 = 19,
  I8 = 20,
  UI8 = 21,
  Array = 0x2000,  // an array of variants (VT_ARRAY | VT_VARIANT)
};

class AutomationObject;
using ObjectRef = std::shared_ptr<AutomationObject>;

// An automation variant. Numbers keep their kind; the value sits in the field
// that suits it:
//   I1, I2, I4, I8, Error (the SCODE): integer
//   Bool: integer, the VARIANT_BOOL as it came: -1 (true) or 0 (false), or
//     another number, which the automation layer keeps as a number
//   UI1, UI2, UI4, UI8: unsigned_integer
//   R4, R8, Date (days since 30 December 1899): real
//   Cy: integer, in ten-thousandths
//   Bstr: text
//   Dispatch: object (may be empty: Nothing)
//   Unknown: object, an IUnknown that is also an object (may be empty); its
//     members can be called, but no coercion takes its default value
//   Array: elements
// A type code of no kind above (a VARTYPE that automation does not define)
// is kept as it came, without a value: every coercion refuses it.
struct Variant {
  VarType type = VarType::Empty;
  int64_t integer = 0;
  uint64_t unsigned_integer = 0;
  double real = 0;
  Text text;
  ObjectRef object;
  std::shared_ptr<std::vector<Variant>> elements;

  static Variant Empty() { return {}; }
  static Variant Null();
  static Variant I1(int8_t v);
  static Variant I2(int16_t v);
  static Variant I4(int32_t v);
  static Variant I8(int64_t v);
  static Variant UI1(uint8_t v);
  static Variant UI2(uint16_t v);
  static Variant UI4(uint32_t v);
  static Variant UI8(uint64_t v);
  static Variant R4(float v);
  static Variant R8(double v);
  static Variant Currency(int64_t ten_thousandths);
  static Variant Date(double days);
  static Variant String(Text v);
  static Variant Bool(bool v);
  // A Boolean of any VARIANT_BOOL value.
  static Variant BoolOf(int16_t variant_bool);
  static Variant Error(int32_t scode);
  static Variant Object(ObjectRef v);
  static Variant Unknown(ObjectRef v);
  static Variant Array(std::vector<Variant> v);
};

// An object reached by member name at call time. A member that the object
// lacks is a Failure (kMemberNotFound).
class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  virtual Variant Get(const Text& name) = 0;
  virtual void Put(const Text& name, const Variant& value) = 0;
  virtual Variant Call(const Text& name, const std::vector<Variant>& args) = 0;
  // The object's default value; a Failure when it has none.
  virtual Variant DefaultValue() = 0;
};

// The automation Boolean: true is -1, false is 0.
using VariantBool = int16_t;
constexpr VariantBool kVariantTrue = -1;
constexpr VariantBool kVariantFalse = 0;
inline VariantBool ToVariantBool(bool b) { return b ? kVariantTrue : kVariantFalse; }

}  // namespace brevantor
