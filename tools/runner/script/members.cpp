#include "script/members.h"

#include "platform/ascii_case.h"
#include "plugin/solucao_membros.h"

namespace brevantor::script {
namespace {

bool SameName(std::string_view a, std::string_view b) { return SameAsciiLetters(a, b); }

std::vector<Method> BuildSolucaoMethods() {
#define BREVANTOR_SCRIPT_PARAM_T(name) \
  { #name, ParamKind::TextValue }
#define BREVANTOR_SCRIPT_PARAM_V(name) \
  { #name, ParamKind::VariantRef }
#define BREVANTOR_SCRIPT_PARAM_O(name) \
  { #name, ParamKind::ObjectRef }
#define BREVANTOR_SCRIPT_RETURNS_bool true
#define BREVANTOR_SCRIPT_RETURNS_void false
#define BREVANTOR_SCRIPT_METHOD(name, result, params)           \
  {#name,                                                       \
   {BREVANTOR_CADA_PARAMETRO(BREVANTOR_SCRIPT_PARAM_, params)}, \
   BREVANTOR_SCRIPT_RETURNS_##result},
  // For example, X(ConnectionOpen, bool, (T(sEmpresa), T(sUserLogin))) makes
  //   {"ConnectionOpen",
  //    {{"sEmpresa", ParamKind::TextValue}, {"sUserLogin", ParamKind::TextValue}},
  //    true},
  return {BREVANTOR_MEMBROS_SOLUCAO(BREVANTOR_SCRIPT_METHOD)};
#undef BREVANTOR_SCRIPT_METHOD
#undef BREVANTOR_SCRIPT_RETURNS_void
#undef BREVANTOR_SCRIPT_RETURNS_bool
#undef BREVANTOR_SCRIPT_PARAM_O
#undef BREVANTOR_SCRIPT_PARAM_V
#undef BREVANTOR_SCRIPT_PARAM_T
}

}  // namespace

const std::vector<Method>& SolucaoMethods() {
  static const std::vector<Method> methods = BuildSolucaoMethods();
  return methods;
}

const std::vector<ResultProperty>& ResultProperties() {
  static const std::vector<ResultProperty> properties = {
      {"Mensagem", "sMensagem", ResultProperty::Type::Text},
      {"Tipo", "eTipo", ResultProperty::Type::Int32},
      {"ErroNum", "lErroNum", ResultProperty::Type::Int32},
  };
  return properties;
}

const Method* FindSolucaoMethod(std::string_view name) {
  for (const Method& method : SolucaoMethods()) {
    if (SameName(method.name, name)) return &method;
  }
  return nullptr;
}

const ResultProperty* FindResultProperty(std::string_view name) {
  for (const ResultProperty& property : ResultProperties()) {
    if (SameName(property.name, name)) return &property;
  }
  return nullptr;
}

bool ParseClassName(std::string_view name, ClassKind& kind) {
  if (name == "Solucao") {
    kind = ClassKind::Solucao;
  } else if (name == "Result") {
    kind = ClassKind::Result;
  } else {
    return false;
  }
  return true;
}

std::string ClassName(ClassKind kind) { return kind == ClassKind::Solucao ? "Solucao" : "Result"; }

}  // namespace brevantor::script
