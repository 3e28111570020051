#include "script/literal.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace brevantor::script {
namespace {

std::string Hex4(uint32_t unit) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(unit));
  return buffer;
}

// The fewest digits that read back as the same value, without an exponent.
template <typename T>
std::string ShortestNumber(T value) {
  char buffer[400];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) return "?";
  return std::string(buffer, end);
}

// Ten-thousandths as a decimal number without trailing zeros.
std::string CurrencyText(int64_t ten_thousandths) {
  bool negative = ten_thousandths < 0;
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ten_thousandths)
                                : static_cast<uint64_t>(ten_thousandths);
  std::string out = negative ? "-" : "";
  out += std::to_string(magnitude / 10000);
  uint64_t fraction = magnitude % 10000;
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    digits.insert(0, 4 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    out += "." + digits;
  }
  return out;
}

std::string FormatValue(const Variant& value) {
  switch (value.type) {
    case VarType::Empty:
      return "Empty";
    case VarType::Null:
      return "Null";
    case VarType::I1:
      return "I1 " + std::to_string(value.integer);
    case VarType::I2:
      return "I2 " + std::to_string(value.integer);
    case VarType::I4:
      return "I4 " + std::to_string(value.integer);
    case VarType::I8:
      return "I8 " + std::to_string(value.integer);
    case VarType::UI1:
      return "UI1 " + std::to_string(value.unsigned_integer);
    case VarType::UI2:
      return "UI2 " + std::to_string(value.unsigned_integer);
    case VarType::UI4:
      return "UI4 " + std::to_string(value.unsigned_integer);
    case VarType::UI8:
      return "UI8 " + std::to_string(value.unsigned_integer);
    case VarType::R4:
      return "R4 " + ShortestNumber(static_cast<float>(value.real));
    case VarType::R8:
      return "R8 " + ShortestNumber(value.real);
    case VarType::Cy:
      return "Cy " + CurrencyText(value.integer);
    case VarType::Date:
      return "Date " + ShortestNumber(value.real);
    case VarType::Bstr:
      return "Str " + QuoteText(value.text);
    case VarType::Bool:
      return value.integer != 0 ? "Bool True" : "Bool False";
    case VarType::Error:
      return "Error " + std::to_string(value.integer);
    case VarType::Dispatch:
      return value.object ? "Object" : "Nothing";
    case VarType::Unknown:
      return value.object ? "Unknown Object" : "Unknown Nothing";
    case VarType::Array: {
      std::string out = "Array[";
      if (value.elements) {
        for (size_t i = 0; i < value.elements->size(); ++i) {
          if (i != 0) out += ", ";
          out += FormatValue((*value.elements)[i]);
        }
      }
      return out + "]";
    }
  }
  return "Type " + std::to_string(static_cast<unsigned>(value.type));
}

}  // namespace

std::string QuoteText(const Text& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    switch (c) {
      case u'"':
        out += "\\\"";
        continue;
      case u'\\':
        out += "\\\\";
        continue;
      case u'\r':
        out += "\\r";
        continue;
      case u'\n':
        out += "\\n";
        continue;
      case u'\t':
        out += "\\t";
        continue;
      case u'\0':
        out += "\\0";
        continue;
      default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
      out += Hex4(c);
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
               text[i + 1] <= 0xDFFF) {
      out += ToUtf8(text.substr(i, 2));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      out += Hex4(c);  // a lone surrogate has no UTF-8 form
    } else {
      out += ToUtf8(std::u16string_view(&text[i], 1));
    }
  }
  return out + "\"";
}

std::string FormatLiteral(const Literal& literal) {
  switch (literal.kind) {
    case Literal::Kind::Value:
      return FormatValue(literal.value);
    case Literal::Kind::Text:
      return QuoteText(literal.text);
    case Literal::Kind::Nothing:
      return "Nothing";
    case Literal::Kind::Array: {
      std::string out = "Array[";
      for (size_t i = 0; i < literal.elements.size(); ++i) {
        if (i != 0) out += ", ";
        out += FormatLiteral(literal.elements[i]);
      }
      return out + "]";
    }
    case Literal::Kind::Object:
      return literal.HasDefault() ? "Object{Default: " + FormatLiteral(literal.Default()) + "}"
                                  : "Object{}";
    case Literal::Kind::Doc: {
      std::string out = "Doc{";
      for (size_t i = 0; i < literal.properties.size(); ++i) {
        if (i != 0) out += ", ";
        out += literal.properties[i].name + ": " + FormatLiteral(literal.properties[i].value);
      }
      return out + "}";
    }
  }
  return "?";
}

std::string FormatVariant(const Variant& value) { return FormatValue(value); }

}  // namespace brevantor::script
