// The values of a host script: what an argument literal says, and how a value
// is written back in the transcript. Shared by the runners of every platform.
#pragma once

#include <string>
#include <vector>

#include "platform/variant.h"

namespace brevantor::script {

struct Property;

// One value as a script writes it.
struct Literal {
  enum class Kind {
    Value,    // a variant without objects: Empty, Null, numbers, Str, Bool, Error
    Text,     // a plain "..." text, for a parameter that takes text by value
    Array,    // Array[...]
    Nothing,  // an object reference to no object
    Object,   // Object{} or Object{Default: v}
    Doc,      // Doc{Name: v, ...}: a document object whose Cab holds the properties
  };

  Kind kind = Kind::Value;
  Variant value;                     // Value
  Text text;                         // Text
  std::vector<Literal> elements;     // Array; for Object, its default value if it has one
  std::vector<Property> properties;  // Doc, in the order written

  bool HasDefault() const { return kind == Kind::Object && !elements.empty(); }
  const Literal& Default() const { return elements.front(); }
};

struct Property {
  std::string name;
  Literal value;
};

// A text between double quotes with \" \\ \r \n \t \0 and \uXXXX escapes,
// in UTF-8.
std::string QuoteText(const Text& text);

// The literal as a script writes it; reading the result gives the same
// literal back.
std::string FormatLiteral(const Literal& literal);

// A value after a call: as its literal, an object as "Object" and a
// reference to no object as "Nothing".
std::string FormatVariant(const Variant& value);

}  // namespace brevantor::script
