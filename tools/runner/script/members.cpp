#include "script/members.h"


#include "platform/ascii_case.h"

namespace brevantor::script {
namespace {

bool SameName(std::string_view a, std::string_view b) { return SameAsciiLetters(a, b); }

Param V(const char* name) { return {name, ParamKind::VariantRef}; }
Param O(const char* name) { return {name, ParamKind::ObjectRef}; }
Param T(const char* name) { return {name, ParamKind::TextValue}; }

std::vector<Method> BuildSolucaoMethods() {
  // The shapes that most view events share.
  auto api3 = [](const char* name) -> Method {
    return {name, {O("oApi"), V("vEmpresa"), V("vUtilizador")}, false};
  };
  auto api4 = [](const char* name) -> Method {
    return {name, {O("oApi"), V("vEmpresa"), V("vUtilizador"), V("vCancel")}, false};
  };
  auto campo = [](const char* name) -> Method {
    return {name, {O("oApi"), V("vCampo"), V("vValor"), V("vCancel")}, false};
  };
  auto operacao = [](const char* name) -> Method {
    return {name, {V("vPai"), O("oApi"), V("vEmpresa"), V("vUtilizador"), V("vOperacao")}, false};
  };
  return {
      {"ConnectionOpen", {T("sEmpresa"), T("sUserLogin")}, true},
      {"ConnectionClose", {}, true},
      {"ConnectionValidate", {T("sEmpresa"), T("sUserLogin")}, true},
      {"Operacoes", {V("vPai"), V("vOperacao"), V("vUtilizador")}, false},
      {"OnVistaArtigoLer", {O("oContexto"), V("vEmpresa"), V("vUtilizador")}, false},
      {"OnVistaArtigoGravar",
       {V("vArtigo"), V("vPvp1Siva"), V("vEmpresa"), V("vUtilizador")},
       false},
      api4("OnVistaComprasAbrir"),
      api4("OnVistaComprasAntesAbrir"),
      api4("OnVistaComprasAntesDeAnular"),
      api4("OnVistaComprasAntesDeFechar"),
      api4("OnVistaComprasAntesDeGravar"),
      api3("OnVistaComprasAnular"),
      api3("OnVistaComprasFechar"),
      api3("OnVistaComprasGravar"),
      api3("OnVistaComprasLer"),
      api3("OnVistaComprasLimpar"),
      operacao("OnVistaComprasOperacao"),
      api4("OnVistaComprasValidarLinha"),
      campo("OnVistaComprasCampoCabecalhoValidar"),
      campo("OnVistaComprasCampoLinhasValidar"),
      {"OnVistaVendasAbrir",
       {V("vPai"), O("oApi"), V("vEmpresa"), V("vUtilizador"), V("vCancel")},
       false},
      api4("OnVistaVendasAntesAbrir"),
      api4("OnVistaVendasAntesDeAnular"),
      api4("OnVistaVendasAntesDeFechar"),
      api4("OnVistaVendasAntesDeGravar"),
      api3("OnVistaVendasAnular"),
      api3("OnVistaVendasFechar"),
      api3("OnVistaVendasGravar"),
      api3("OnVistaVendasLer"),
      api3("OnVistaVendasLimpar"),
      operacao("OnVistaVendasOperacao"),
      api4("OnVistaVendasValidarLinha"),
      campo("OnVistaVendasCampoCabecalhoValidar"),
      campo("OnVistaVendasCampoLinhasValidar"),
      {"Esp_ConnectDisconnectApiNext", {}, false},
  };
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
