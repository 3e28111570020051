#include "player.h"

#include <stdexcept>
#include <utility>

#include "message_sink.h"
#include "script/host_objects.h"
#include "solucao_calls.h"

namespace brevantor::runner {

using script::Literal;
using script::ParamKind;
using script::Statement;

Player::Player(script::Transcript& transcript, std::shared_ptr<ComponentFactory> factory)
    : transcript_(transcript), factory_(std::move(factory)) {}

// What is still alive at the end goes in the reverse order of its creation.
Player::~Player() {
  while (!objects_.empty()) objects_.pop_back();
}

bool Player::Play(const std::vector<Statement>& statements) {
  MessageSinkScope sink([this](const Text& text, const Text& title, uint32_t style) {
    transcript_.Box(title, style, text);
  });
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
        try {
          Call(*std::get<std::unique_ptr<Solucao>>(Find(statement.object)), statement);
        } catch (const Failure& failure) {
          transcript_.Failure(failure.Number(), failure.Description());
        }
        break;
      case Statement::Kind::Put:
      case Statement::Kind::Get:
        Property(*std::get<std::unique_ptr<Result>>(Find(statement.object)), statement);
        break;
    }
  }
  return true;
}

bool Player::Create(const Statement& statement) {
  Object object;
  if (statement.class_kind == script::ClassKind::Solucao) {
    try {
      object = std::make_unique<Solucao>(factory_);
    } catch (const Failure& failure) {
      transcript_.Failure(failure.Number(), failure.Description());
      return false;
    }
  } else {
    object = std::make_unique<Result>();
  }
  objects_.push_back({statement.object, std::move(object)});
  return true;
}

void Player::Release(const std::string& name) {
  for (auto it = objects_.begin(); it != objects_.end(); ++it) {
    if (it->name == name) {
      objects_.erase(it);
      return;
    }
  }
}

Player::Object& Player::Find(const std::string& name) {
  for (Named& named : objects_) {
    if (named.name == name) return named.object;
  }
  // The reader lets no statement through that names an object not alive.
  throw std::logic_error("no object named " + name);
}

void Player::Call(Solucao& solucao, const Statement& statement) {
  const script::Method& method = *statement.method;
  std::vector<ArgumentSlot> slots(method.params.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    const Literal& argument = statement.arguments[i];
    switch (method.params[i].kind) {
      case ParamKind::VariantRef:
        slots[i].variant = MakeVariant(argument);
        break;
      case ParamKind::ObjectRef:
        slots[i].object = MakeObject(argument);
        break;
      case ParamKind::TextValue:
        slots[i].text = argument.text;
        break;
    }
  }
  std::optional<VariantBool> result = CallSolucao(solucao, method.name, slots);
  if (result) transcript_.Result(Variant::Bool(*result != kVariantFalse));
  for (size_t i = 0; i < slots.size(); ++i) {
    const script::Param& param = method.params[i];
    if (param.kind == ParamKind::VariantRef) {
      transcript_.Argument(param.name, slots[i].variant);
    } else if (param.kind == ParamKind::ObjectRef) {
      transcript_.ObjectArgument(param.name, slots[i].object != nullptr);
    }
  }
}

void Player::Property(Result& result, const Statement& statement) {
  const script::ResultProperty& property = *statement.property;
  bool text = property.type == script::ResultProperty::Type::Text;
  if (statement.kind == Statement::Kind::Get) {
    if (text) {
      transcript_.Result(Variant::String(result.get_Mensagem()));
    } else {
      transcript_.Result(
          Variant::I4(property.name == "Tipo" ? result.get_Tipo() : result.get_ErroNum()));
    }
    return;
  }
  // The put takes the caller's variable by reference; it is shown after the
  // call as the host would see it.
  Variant argument = statement.arguments.front().value;
  if (text) {
    result.put_Mensagem(argument.text);
  } else if (property.name == "Tipo") {
    result.put_Tipo(static_cast<int32_t>(argument.integer));
  } else {
    result.put_ErroNum(static_cast<int32_t>(argument.integer));
  }
  transcript_.Argument(property.put_param, argument);
}

}  // namespace brevantor::runner
