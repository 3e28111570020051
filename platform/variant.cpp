#include "platform/variant.h"

#include <stdexcept>
#include <utility>

namespace brevantor {

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

Text FromUtf8(std::string_view utf8) {
  Text out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    uint32_t c = 0xFFFD;
    size_t length = 1;
    if (byte < 0x80) {
      c = byte;
    } else if ((byte & 0xE0) == 0xC0) {
      length = 2;
      c = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3;
      c = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4;
      c = byte & 0x07;
    } else {
      length = 0;
    }
    bool valid = length > 0 && i + length <= utf8.size();
    for (size_t k = 1; valid && k < length; ++k) {
      auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
      } else {
        c = (c << 6) | (next & 0x3F);
      }
    }
    if (!valid) {
      c = 0xFFFD;
      length = 1;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += length;
  }
  return out;
}

Failure::Failure(int32_t number, Text source, Text description, Text sql_state)
    : number_(number),
      source_(std::move(source)),
      description_(std::move(description)),
      sql_state_(std::move(sql_state)),
      what_(ToUtf8(description_)) {}

namespace {
Variant Signed(VarType type, int64_t v) {
  Variant result;
  result.type = type;
  result.integer = v;
  return result;
}
Variant Unsigned(VarType type, uint64_t v) {
  Variant result;
  result.type = type;
  result.unsigned_integer = v;
  return result;
}
Variant Real(VarType type, double v) {
  Variant result;
  result.type = type;
  result.real = v;
  return result;
}
}  // namespace

Variant Variant::Null() {
  Variant result;
  result.type = VarType::Null;
  return result;
}
Variant Variant::I1(int8_t v) { return Signed(VarType::I1, v); }
Variant Variant::I2(int16_t v) { return Signed(VarType::I2, v); }
Variant Variant::I4(int32_t v) { return Signed(VarType::I4, v); }
Variant Variant::I8(int64_t v) { return Signed(VarType::I8, v); }
Variant Variant::UI1(uint8_t v) { return Unsigned(VarType::UI1, v); }
Variant Variant::UI2(uint16_t v) { return Unsigned(VarType::UI2, v); }
Variant Variant::UI4(uint32_t v) { return Unsigned(VarType::UI4, v); }
Variant Variant::UI8(uint64_t v) { return Unsigned(VarType::UI8, v); }
Variant Variant::R4(float v) { return Real(VarType::R4, v); }
Variant Variant::R8(double v) { return Real(VarType::R8, v); }
Variant Variant::Currency(int64_t ten_thousandths) { return Signed(VarType::Cy, ten_thousandths); }
Variant Variant::Date(double days) { return Real(VarType::Date, days); }
Variant Variant::String(Text v) {
  Variant result;
  result.type = VarType::Bstr;
  result.text = std::move(v);
  return result;
}
Variant Variant::Bool(bool v) { return Signed(VarType::Bool, v ? -1 : 0); }
Variant Variant::BoolOf(int16_t variant_bool) { return Signed(VarType::Bool, variant_bool); }
Variant Variant::Error(int32_t scode) { return Signed(VarType::Error, scode); }
Variant Variant::Object(ObjectRef v) {
  Variant result;
  result.type = VarType::Dispatch;
  result.object = std::move(v);
  return result;
}
Variant Variant::Unknown(ObjectRef v) {
  Variant result = Object(std::move(v));
  result.type = VarType::Unknown;
  return result;
}
Variant Variant::Array(std::vector<Variant> v) {
  Variant result;
  result.type = VarType::Array;
  result.elements = std::make_shared<std::vector<Variant>>(std::move(v));
  return result;
}

}  // namespace brevantor
