#include "player.h"

#include <stdexcept>
#include <utility>

#include "com_host.h"
#include "platform/windows/variant_conversion.h"
#include "script/host_objects.h"

namespace brevantor::runner {

using script::Literal;
using script::ParamKind;
using script::Statement;

namespace {

// One argument as the host holds it while the call runs: the variable that a
// by-reference argument points at, or the text passed by value.
struct Slot {
  ParamKind kind = ParamKind::VariantRef;
  UniqueVariant variant;
  ComPtr<IDispatch> object;
  UniqueBstr text;
};

}  // namespace

// What is still alive at the end goes in the reverse order of its creation.
Player::~Player() {
  while (!objects_.empty()) objects_.pop_back();
}

bool Player::Play(const std::vector<Statement>& statements) {
  for (const Statement& statement : statements) {
    transcript_.Statement(statement);
    switch (statement.kind) {
      case Statement::Kind::New:
        if (!Create(statement)) return false;
        break;
      case Statement::Kind::Release:
        Release(statement.object);
        break;
      case Statement::Kind::Call:
        Call(Find(statement.object), statement);
        break;
      case Statement::Kind::Put:
      case Statement::Kind::Get:
        Property(Find(statement.object), statement);
        break;
    }
  }
  return true;
}

void Player::WriteBoxes() {
  for (const SeenBox& box : watcher_.Take()) transcript_.Box(box.title, box.style, box.text);
}

bool Player::Create(const Statement& statement) {
  try {
    ComPtr<IDispatch> object =
        CreateByProgId(u"Brevantor." + FromUtf8(script::ClassName(statement.class_kind)));
    WriteBoxes();
    objects_.push_back({statement.object, std::move(object)});
    return true;
  } catch (const Failure& failure) {
    WriteBoxes();
    transcript_.Failure(failure.Number(), failure.Description());
    return false;
  }
}

void Player::Release(const std::string& name) {
  for (auto it = objects_.begin(); it != objects_.end(); ++it) {
    if (it->name == name) {
      objects_.erase(it);
      WriteBoxes();
      return;
    }
  }
}

IDispatch* Player::Find(const std::string& name) {
  for (Named& named : objects_) {
    if (named.name == name) return named.object.get();
  }
  // The reader lets no statement through that names an object not alive.
  throw std::logic_error("no object named " + name);
}

void Player::Call(IDispatch* solucao, const Statement& statement) {
  const script::Method& method = *statement.method;
  std::vector<Slot> slots(method.params.size());
  std::vector<VARIANT> arguments(method.params.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    const Literal& literal = statement.arguments[i];
    Slot& slot = slots[i];
    VARIANT& argument = arguments[i];
    VariantInit(&argument);
    slot.kind = method.params[i].kind;
    switch (slot.kind) {
      case ParamKind::VariantRef:
        ToVariant(MakeVariant(literal), slot.variant.get());
        V_VT(&argument) = VT_BYREF | VT_VARIANT;
        V_VARIANTREF(&argument) = slot.variant.get();
        break;
      case ParamKind::ObjectRef:
        slot.object = ComPtr<IDispatch>::Attach(ToDispatch(MakeObject(literal)));
        V_VT(&argument) = VT_BYREF | VT_DISPATCH;
        V_DISPATCHREF(&argument) = slot.object.Address();
        break;
      case ParamKind::TextValue:
        slot.text = UniqueBstr(literal.text);
        V_VT(&argument) = VT_BSTR;
        V_BSTR(&argument) = slot.text.get();
        break;
    }
  }
  UniqueVariant result;
  try {
    InvokeByName(solucao, FromUtf8(method.name), DISPATCH_METHOD, arguments, result.get());
  } catch (const Failure& failure) {
    WriteBoxes();
    transcript_.Failure(failure.Number(), failure.Description());
    return;
  }
  WriteBoxes();
  if (method.returns_bool) transcript_.Result(FromVariant(*result.get()));
  for (size_t i = 0; i < slots.size(); ++i) {
    const script::Param& param = method.params[i];
    if (param.kind == ParamKind::VariantRef) {
      transcript_.Argument(param.name, FromVariant(*slots[i].variant.get()));
    } else if (param.kind == ParamKind::ObjectRef) {
      transcript_.ObjectArgument(param.name, slots[i].object.get() != nullptr);
    }
  }
}

void Player::Property(IDispatch* result, const Statement& statement) {
  const script::ResultProperty& property = *statement.property;
  bool text = property.type == script::ResultProperty::Type::Text;
  Text name = FromUtf8(property.name);
  std::vector<VARIANT> arguments;
  try {
    if (statement.kind == Statement::Kind::Get) {
      UniqueVariant value;
      InvokeByName(result, name, DISPATCH_PROPERTYGET, arguments, value.get());
      WriteBoxes();
      transcript_.Result(FromVariant(*value.get()));
      return;
    }
    // The put takes the host's variable by reference; it is shown after the
    // call as the host sees it.
    const Variant& literal = statement.arguments.front().value;
    UniqueBstr text_variable;
    LONG number_variable = static_cast<LONG>(literal.integer);
    VARIANT argument;
    VariantInit(&argument);
    if (text) {
      text_variable = UniqueBstr(literal.text);
      V_VT(&argument) = VT_BYREF | VT_BSTR;
      V_BSTRREF(&argument) = text_variable.Address();
    } else {
      V_VT(&argument) = VT_BYREF | VT_I4;
      V_I4REF(&argument) = &number_variable;
    }
    arguments.push_back(argument);
    InvokeByName(result, name, DISPATCH_PROPERTYPUT, arguments, nullptr);
    WriteBoxes();
    bool unchanged = text ? TextFromBstr(text_variable.get()) == literal.text
                          : number_variable == static_cast<LONG>(literal.integer);
    Variant after = unchanged ? literal
                    : text    ? Variant::String(TextFromBstr(text_variable.get()))
                              : Variant::I4(number_variable);
    transcript_.Argument(property.put_param, after);
  } catch (const Failure& failure) {
    WriteBoxes();
    transcript_.Failure(failure.Number(), failure.Description());
  }
}

}  // namespace brevantor::runner
