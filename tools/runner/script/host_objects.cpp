#include "script/host_objects.h"

#include <memory>
#include <vector>

#include "platform/dynamic_object.h"

namespace brevantor::script {

ObjectRef MakeObject(const Literal& literal) {
  switch (literal.kind) {
    case Literal::Kind::Object: {
      auto object = std::make_shared<DynamicObject>();
      if (literal.HasDefault()) object->SetDefault(MakeVariant(literal.Default()));
      return object;
    }
    case Literal::Kind::Doc: {
      auto cab = std::make_shared<DynamicObject>();
      for (const Property& property : literal.properties) {
        cab->Set(FromUtf8(property.name), MakeVariant(property.value));
      }
      auto document = std::make_shared<DynamicObject>();
      document->Set(u"Cab", Variant::Object(cab));
      return document;
    }
    default:
      return nullptr;
  }
}

Variant MakeVariant(const Literal& literal) {
  switch (literal.kind) {
    case Literal::Kind::Value:
      return literal.value;
    case Literal::Kind::Text:
      return Variant::String(literal.text);
    case Literal::Kind::Array: {
      std::vector<Variant> elements;
      for (const Literal& element : literal.elements) elements.push_back(MakeVariant(element));
      return Variant::Array(std::move(elements));
    }
    case Literal::Kind::Nothing:
    case Literal::Kind::Object:
    case Literal::Kind::Doc:
      return Variant::Object(MakeObject(literal));
  }
  return {};
}

}  // namespace brevantor::script
