// The type library in the DLL's resources, read as a client reads it.
// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <gtest/gtest.h>
#include <oaidl.h>
#include <oleauto.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "platform/windows/com_ptr.h"
#include "plugin/solucao_membros.h"
#include "server_path.h"

namespace brevantor::wine_tests {
namespace {

// Parameter kinds as the host sees them: V variant by reference, O object
// by reference, T text by value; a trailing "-> bool" is a Boolean result.
constexpr const char* kSolucaoMembers[] = {
    "ConnectionOpen(T sEmpresa, T sUserLogin) -> bool",
    "ConnectionClose() -> bool",
    "ConnectionValidate(T sEmpresa, T sUserLogin) -> bool",
    "Operacoes(V vPai, V vOperacao, V vUtilizador)",
    "OnVistaArtigoLer(O oContexto, V vEmpresa, V vUtilizador)",
    "OnVistaArtigoGravar(V vArtigo, V vPvp1Siva, V vEmpresa, V vUtilizador)",
    "OnVistaComprasAbrir(O oApi, V vEmpresa, V vUtilizador, V vCancel)",
    "OnVistaComprasAntesAbrir(O oApi, V vEmpresa, V vUtilizador, V vCancel)",
    "OnVistaComprasAntesDeAnular(O oApi, V vEmpresa, V vUtilizador, V vCancel)",
    "OnVistaComprasAntesDeFechar(O oApi, V vEmpresa, V vUtilizador, V vCancel)",
    "OnVistaComprasAntesDeGravar(O oApi, V vEmpresa, V vUtilizador, V vCancel)",
    "OnVistaComprasAnular(O oApi, V vEmpresa, V vUtilizador)",
    "OnVistaComprasFechar(O oApi, V vEmpresa, V vUtilizador)",
    "OnVistaComprasGravar(O oApi, V vEmpresa, V vUtilizador)",
    "OnVistaComprasLer(O oApi, V vEmpresa, V vUtilizador)",
    "OnVistaComprasLimpar(O oApi, V vEmpresa, V vUtilizador)",
    "OnVistaComprasOperacao(V vPai, O oApi, V vEmpresa, V vUtilizador, V vOperacao)",
    "OnVistaComprasValidarLinha(O oApi, V vEmpresa, V vUtilizador, V vCancel)",
    "OnVistaComprasCampoCabecalhoValidar(O oApi, V vCampo, V vValor, V vCancel)",
    "OnVistaComprasCampoLinhasValidar(O oApi, V vCampo, V vValor, V vCancel)",
    "OnVistaVendasAbrir(V vPai, O oApi, V vEmpresa, V vUtilizador, V vCancel)",
    "OnVistaVendasAntesAbrir(O oApi, V vEmpresa, V vUtilizador, V vCancel)",
    "OnVistaVendasAntesDeAnular(O oApi, V vEmpresa, V vUtilizador, V vCancel)",
    "OnVistaVendasAntesDeFechar(O oApi, V vEmpresa, V vUtilizador, V vCancel)",
    "OnVistaVendasAntesDeGravar(O oApi, V vEmpresa, V vUtilizador, V vCancel)",
    "OnVistaVendasAnular(O oApi, V vEmpresa, V vUtilizador)",
    "OnVistaVendasFechar(O oApi, V vEmpresa, V vUtilizador)",
    "OnVistaVendasGravar(O oApi, V vEmpresa, V vUtilizador)",
    "OnVistaVendasLer(O oApi, V vEmpresa, V vUtilizador)",
    "OnVistaVendasLimpar(O oApi, V vEmpresa, V vUtilizador)",
    "OnVistaVendasOperacao(V vPai, O oApi, V vEmpresa, V vUtilizador, V vOperacao)",
    "OnVistaVendasValidarLinha(O oApi, V vEmpresa, V vUtilizador, V vCancel)",
    "OnVistaVendasCampoCabecalhoValidar(O oApi, V vCampo, V vValor, V vCancel)",
    "OnVistaVendasCampoLinhasValidar(O oApi, V vCampo, V vValor, V vCancel)",
    "Esp_ConnectDisconnectApiNext()",
};

// The list in the code that the class's declarations, the COM class and the
// runners are made from, written as the table above.
#define BREVANTOR_TEST_PARAMETER_T(name) "T " #name
#define BREVANTOR_TEST_PARAMETER_V(name) "V " #name
#define BREVANTOR_TEST_PARAMETER_O(name) "O " #name
#define BREVANTOR_TEST_RESULT_bool " -> bool"
#define BREVANTOR_TEST_RESULT_void ""
#define BREVANTOR_TEST_MEMBER(name, result, params)                             \
  Written(#name, {BREVANTOR_CADA_PARAMETRO(BREVANTOR_TEST_PARAMETER_, params)}, \
          BREVANTOR_TEST_RESULT_##result),

std::string Written(const char* name, std::initializer_list<const char*> params,
                    const char* result) {
  std::string text = std::string(name) + "(";
  const char* separator = "";
  for (const char* param : params) {
    text += separator;
    text += param;
    separator = ", ";
  }
  return text + ")" + result;
}

std::vector<std::string> CodeMembers() {
  // For example, X(ConnectionOpen, bool, (T(sEmpresa), T(sUserLogin))) makes
  //   Written("ConnectionOpen", {"T sEmpresa", "T sUserLogin"}, " -> bool"),
  return {BREVANTOR_MEMBROS_SOLUCAO(BREVANTOR_TEST_MEMBER)};
}

std::string Narrow(BSTR text) {
  std::string out;
  for (UINT i = 0; text != nullptr && i < SysStringLen(text); ++i) {
    out += static_cast<char>(text[i]);
  }
  return out;
}

bool IsPointerTo(const TYPEDESC& type, VARTYPE target) {
  return type.vt == VT_PTR && type.lptdesc->vt == target;
}

// One parameter as the table above writes it; "?" for any other kind.
std::string Kind(const ELEMDESC& element) {
  const TYPEDESC& type = element.tdesc;
  USHORT flags = element.paramdesc.wParamFlags;
  bool in_out = (flags & PARAMFLAG_FIN) && (flags & PARAMFLAG_FOUT);
  if (type.vt == VT_BSTR && (flags & PARAMFLAG_FIN) && !(flags & PARAMFLAG_FOUT)) return "T";
  if (in_out && IsPointerTo(type, VT_VARIANT)) return "V";
  // IDispatch* is VT_DISPATCH itself, so IDispatch** is a pointer to it.
  if (in_out && IsPointerTo(type, VT_DISPATCH)) return "O";
  // Unexpected: the type chain and flags, for the failure message.
  std::string chain = "?(";
  for (const TYPEDESC* t = &type; t != nullptr; t = t->vt == VT_PTR ? t->lptdesc : nullptr) {
    chain += std::to_string(t->vt) + " ";
  }
  return chain + "flags " + std::to_string(flags) + ")";
}

class TypeLibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(ServerPath().empty()) << "BREVANTOR_DLL is not set";
    ASSERT_EQ(LoadTypeLibEx(ServerPath().c_str(), REGKIND_NONE, library_.Out()), S_OK);
  }

  ComPtr<ITypeInfo> Named(const wchar_t* name) {
    for (UINT i = 0; i < library_->GetTypeInfoCount(); ++i) {
      UniqueBstr found;
      library_->GetDocumentation(static_cast<INT>(i), found.Out(), nullptr, nullptr, nullptr);
      if (found.get() != nullptr && std::wstring(found.get()) == name) {
        ComPtr<ITypeInfo> info;
        library_->GetTypeInfo(i, info.Out());
        return info;
      }
    }
    return ComPtr<ITypeInfo>();
  }

  // The vtable half of a dual interface.
  ComPtr<ITypeInfo> VtableInterface(const wchar_t* name) {
    ComPtr<ITypeInfo> info = Named(name);
    if (!info) return info;
    HREFTYPE reference = 0;
    if (FAILED(info->GetRefTypeOfImplType(static_cast<UINT>(-1), &reference))) return info;
    ComPtr<ITypeInfo> vtable;
    info->GetRefTypeInfo(reference, vtable.Out());
    return vtable;
  }

  // "Name(K p1, K p2) -> bool" for each function, in order.
  std::vector<std::string> Members(ITypeInfo* info) {
    TYPEATTR* attributes = nullptr;
    info->GetTypeAttr(&attributes);
    std::vector<std::string> members;
    for (UINT f = 0; f < attributes->cFuncs; ++f) {
      FUNCDESC* function = nullptr;
      info->GetFuncDesc(f, &function);
      BSTR names[16] = {};
      UINT count = 0;
      info->GetNames(function->memid, names, 16, &count);
      std::ostringstream text;
      text << Narrow(names[0]) << "(";
      std::string result;
      for (SHORT p = 0; p < function->cParams; ++p) {
        const ELEMDESC& parameter = function->lprgelemdescParam[p];
        if (parameter.paramdesc.wParamFlags & PARAMFLAG_FRETVAL) {
          result = IsPointerTo(parameter.tdesc, VT_BOOL) ? " -> bool" : " -> ?";
          continue;
        }
        if (p > 0) text << ", ";
        text << Kind(parameter) << " "
             << (static_cast<UINT>(p) + 1 < count ? Narrow(names[p + 1]) : "");
      }
      text << ")" << result;
      EXPECT_EQ(function->elemdescFunc.tdesc.vt, VT_HRESULT) << Narrow(names[0]);
      members.push_back(text.str());
      for (BSTR name : names) SysFreeString(name);
      info->ReleaseFuncDesc(function);
    }
    info->ReleaseTypeAttr(attributes);
    return members;
  }

  WORD Flags(ITypeInfo* info) {
    TYPEATTR* attributes = nullptr;
    info->GetTypeAttr(&attributes);
    WORD flags = attributes->wTypeFlags;
    info->ReleaseTypeAttr(attributes);
    return flags;
  }

  ComPtr<ITypeLib> library_;
};

TEST_F(TypeLibraryTest, IsBrevantorVersionOne) {
  UniqueBstr name;
  ASSERT_EQ(library_->GetDocumentation(-1, name.Out(), nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(std::wstring(name.get()), L"Brevantor");
  TLIBATTR* attributes = nullptr;
  ASSERT_EQ(library_->GetLibAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->wMajorVerNum, 1);
  EXPECT_EQ(attributes->wMinorVerNum, 0);
  library_->ReleaseTLibAttr(attributes);
}

TEST_F(TypeLibraryTest, HoldsTheFivePublicTypesAndNoIniFileClass) {
  std::vector<std::wstring> names;
  for (UINT i = 0; i < library_->GetTypeInfoCount(); ++i) {
    UniqueBstr name;
    library_->GetDocumentation(static_cast<INT>(i), name.Out(), nullptr, nullptr, nullptr);
    names.emplace_back(name.get());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"EnumResult", L"Result", L"Solucao", L"_Result",
                                              L"_Solucao"}));
}

TEST_F(TypeLibraryTest, SolucaoListsThe35MembersInOrderWithTheirParameters) {
  ComPtr<ITypeInfo> vtable = VtableInterface(L"_Solucao");
  ASSERT_TRUE(vtable);
  std::vector<std::string> expected(std::begin(kSolucaoMembers), std::end(kSolucaoMembers));
  EXPECT_EQ(Members(vtable.get()), expected);
}

// The code's list gives the COM class's methods (checked against widl's
// header by the compiler) and the runners' parameter names and kinds (which
// only this compares).
TEST_F(TypeLibraryTest, TheCodesListOfMembersIsTheTypeLibrarys) {
  ComPtr<ITypeInfo> vtable = VtableInterface(L"_Solucao");
  ASSERT_TRUE(vtable);
  EXPECT_EQ(Members(vtable.get()), CodeMembers());
}

TEST_F(TypeLibraryTest, ResultHasItsThreePropertiesPutByReference) {
  ComPtr<ITypeInfo> vtable = VtableInterface(L"_Result");
  ASSERT_TRUE(vtable);
  TYPEATTR* attributes = nullptr;
  vtable->GetTypeAttr(&attributes);
  ASSERT_EQ(attributes->cFuncs, 6);
  vtable->ReleaseTypeAttr(attributes);
  const struct {
    const char* name;
    INVOKEKIND kind;
    VARTYPE pointee;
  } kExpected[] = {
      {"Mensagem", INVOKE_PROPERTYPUT, VT_BSTR},    {"Mensagem", INVOKE_PROPERTYGET, VT_BSTR},
      {"Tipo", INVOKE_PROPERTYPUT, VT_USERDEFINED}, {"Tipo", INVOKE_PROPERTYGET, VT_USERDEFINED},
      {"ErroNum", INVOKE_PROPERTYPUT, VT_I4},       {"ErroNum", INVOKE_PROPERTYGET, VT_I4},
  };
  for (UINT f = 0; f < 6; ++f) {
    FUNCDESC* function = nullptr;
    vtable->GetFuncDesc(f, &function);
    UniqueBstr name;
    vtable->GetDocumentation(function->memid, name.Out(), nullptr, nullptr, nullptr);
    EXPECT_EQ(Narrow(name.get()), kExpected[f].name);
    EXPECT_EQ(function->invkind, kExpected[f].kind) << kExpected[f].name;
    ASSERT_EQ(function->cParams, 1);
    const ELEMDESC& parameter = function->lprgelemdescParam[0];
    EXPECT_TRUE(IsPointerTo(parameter.tdesc, kExpected[f].pointee)) << kExpected[f].name;
    USHORT expected_flags = kExpected[f].kind == INVOKE_PROPERTYPUT
                                ? PARAMFLAG_FIN
                                : (PARAMFLAG_FOUT | PARAMFLAG_FRETVAL);
    EXPECT_EQ(parameter.paramdesc.wParamFlags, expected_flags) << kExpected[f].name;
    vtable->ReleaseFuncDesc(function);
  }
}

TEST_F(TypeLibraryTest, InterfacesAreDualNonExtensibleAutomation) {
  for (const wchar_t* name : {L"_Solucao", L"_Result"}) {
    ComPtr<ITypeInfo> info = Named(name);
    ASSERT_TRUE(info);
    WORD flags = Flags(info.get());
    EXPECT_TRUE(flags & TYPEFLAG_FDUAL) << name;
    EXPECT_TRUE(flags & TYPEFLAG_FNONEXTENSIBLE) << name;
    EXPECT_TRUE(flags & TYPEFLAG_FDISPATCHABLE) << name;
    // The vtable half carries the automation flag.
    ComPtr<ITypeInfo> vtable = VtableInterface(name);
    ASSERT_TRUE(vtable);
    EXPECT_TRUE(Flags(vtable.get()) & TYPEFLAG_FOLEAUTOMATION) << name;
    EXPECT_TRUE(Flags(vtable.get()) & TYPEFLAG_FDUAL) << name;
  }
}

TEST_F(TypeLibraryTest, EachClassHasItsInterfaceAsDefaultAndOnlyOneAndNoEvents) {
  const struct {
    const wchar_t* coclass;
    const wchar_t* interface_name;
  } kClasses[] = {{L"Solucao", L"_Solucao"}, {L"Result", L"_Result"}};
  for (const auto& expected : kClasses) {
    ComPtr<ITypeInfo> info = Named(expected.coclass);
    ASSERT_TRUE(info);
    TYPEATTR* attributes = nullptr;
    info->GetTypeAttr(&attributes);
    EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
    EXPECT_EQ(attributes->cImplTypes, 1);
    EXPECT_TRUE(attributes->wTypeFlags & TYPEFLAG_FCANCREATE);
    info->ReleaseTypeAttr(attributes);
    INT implementation_flags = 0;
    info->GetImplTypeFlags(0, &implementation_flags);
    EXPECT_EQ(implementation_flags, IMPLTYPEFLAG_FDEFAULT);
    HREFTYPE reference = 0;
    info->GetRefTypeOfImplType(0, &reference);
    ComPtr<ITypeInfo> implemented;
    info->GetRefTypeInfo(reference, implemented.Out());
    UniqueBstr name;
    implemented->GetDocumentation(MEMBERID_NIL, name.Out(), nullptr, nullptr, nullptr);
    EXPECT_EQ(std::wstring(name.get()), expected.interface_name);
  }
}

TEST_F(TypeLibraryTest, EnumResultValues) {
  ComPtr<ITypeInfo> info = Named(L"EnumResult");
  ASSERT_TRUE(info);
  TYPEATTR* attributes = nullptr;
  info->GetTypeAttr(&attributes);
  ASSERT_EQ(attributes->typekind, TKIND_ENUM);
  std::vector<std::string> values;
  for (UINT v = 0; v < attributes->cVars; ++v) {
    VARDESC* variable = nullptr;
    info->GetVarDesc(v, &variable);
    UniqueBstr name;
    info->GetDocumentation(variable->memid, name.Out(), nullptr, nullptr, nullptr);
    values.push_back(Narrow(name.get()) + "=" + std::to_string(V_I4(variable->lpvarValue)));
    info->ReleaseVarDesc(variable);
  }
  info->ReleaseTypeAttr(attributes);
  EXPECT_EQ(values, (std::vector<std::string>{"Sucesso=0", "Erro=1", "Aviso=2"}));
}

}  // namespace
}  // namespace brevantor::wine_tests
