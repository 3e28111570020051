// The registry as DllRegisterServer leaves it (BREVANTOR_REGISTRY=present)
// and as DllUnregisterServer leaves it (absent), read in this process's own
// view of the registry; and creation by ProgID as a host does it.
// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <gtest/gtest.h>
#include <oaidl.h>
#include <oleauto.h>

#include <string>

#include "platform/windows/com_ptr.h"
#include "server_path.h"
#include "support/ci_skip.h"

namespace brevantor::wine_tests {
namespace {

std::wstring GuidText(const GUID& guid) {
  wchar_t text[40] = {};
  StringFromGUID2(guid, text, 40);
  return text;
}

bool KeyExists(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

// A text value of HKCR\path; "<missing>" when there is none.
std::wstring Value(const std::wstring& path, const wchar_t* name = nullptr) {
  wchar_t data[1024] = {};
  DWORD size = sizeof(data);
  if (RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_SZ, nullptr, data, &size) !=
      ERROR_SUCCESS) {
    return L"<missing>";
  }
  return data;
}

// The identifiers that the DLL's own type library gives.
struct Identifiers {
  std::wstring library;
  std::wstring solucao;
  std::wstring result;
  std::wstring solucao_interface;
  std::wstring result_interface;
};

Identifiers ReadIdentifiers() {
  Identifiers ids;
  ComPtr<ITypeLib> library;
  if (FAILED(LoadTypeLibEx(ServerPath().c_str(), REGKIND_NONE, library.Out()))) return ids;
  TLIBATTR* attributes = nullptr;
  library->GetLibAttr(&attributes);
  ids.library = GuidText(attributes->guid);
  library->ReleaseTLibAttr(attributes);
  for (UINT i = 0; i < library->GetTypeInfoCount(); ++i) {
    UniqueBstr name;
    library->GetDocumentation(static_cast<INT>(i), name.Out(), nullptr, nullptr, nullptr);
    ComPtr<ITypeInfo> info;
    library->GetTypeInfo(i, info.Out());
    TYPEATTR* type = nullptr;
    info->GetTypeAttr(&type);
    std::wstring guid = GuidText(type->guid);
    info->ReleaseTypeAttr(type);
    std::wstring text = name.get();
    if (text == L"Solucao") ids.solucao = guid;
    if (text == L"Result") ids.result = guid;
    if (text == L"_Solucao") ids.solucao_interface = guid;
    if (text == L"_Result") ids.result_interface = guid;
  }
  return ids;
}

class RegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    if (ExpectedRegistry() == Registry::Unknown) {
      BREVANTOR_SKIP_OUTSIDE_CI("BREVANTOR_REGISTRY is not set (present or absent)");
    }
    ids_ = ReadIdentifiers();
    ASSERT_FALSE(ids_.solucao.empty());
  }
  Identifiers ids_;
};

TEST_F(RegistryTest, ClassesProgIdsAndTypeLibrary) {
  const struct {
    const wchar_t* prog_id;
    std::wstring clsid;
  } kClasses[] = {{L"Brevantor.Solucao", ids_.solucao}, {L"Brevantor.Result", ids_.result}};
  std::wstring type_library = L"TypeLib\\" + ids_.library;
  if (ExpectedRegistry() == Registry::Present) {
    for (const auto& entry : kClasses) {
      std::wstring clsid_key = L"CLSID\\" + entry.clsid;
      EXPECT_EQ(Value(std::wstring(entry.prog_id) + L"\\CLSID"), entry.clsid);
      EXPECT_EQ(Value(clsid_key + L"\\ProgID"), entry.prog_id);
      EXPECT_EQ(Value(clsid_key + L"\\InprocServer32"), ServerPath());
      EXPECT_EQ(Value(clsid_key + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
      EXPECT_EQ(Value(clsid_key + L"\\TypeLib"), ids_.library);
    }
    EXPECT_TRUE(KeyExists(type_library + L"\\1.0"));
    EXPECT_TRUE(KeyExists(L"Interface\\" + ids_.solucao_interface));
    EXPECT_TRUE(KeyExists(L"Interface\\" + ids_.result_interface));
  } else {
    for (const auto& entry : kClasses) {
      EXPECT_FALSE(KeyExists(entry.prog_id)) << entry.prog_id;
      EXPECT_FALSE(KeyExists(L"CLSID\\" + entry.clsid)) << entry.prog_id;
    }
    EXPECT_FALSE(KeyExists(type_library));
    EXPECT_FALSE(KeyExists(L"Interface\\" + ids_.solucao_interface));
    EXPECT_FALSE(KeyExists(L"Interface\\" + ids_.result_interface));
  }
  // The INI file class is private: never registered.
  EXPECT_FALSE(KeyExists(L"Brevantor.cInifile"));
}

TEST_F(RegistryTest, HostCreatesBothClassesByProgIdButNotTheIniFileClass) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  for (const wchar_t* prog_id : {L"Brevantor.Solucao", L"Brevantor.Result"}) {
    CLSID clsid{};
    HRESULT found = CLSIDFromProgID(prog_id, &clsid);
    if (ExpectedRegistry() == Registry::Absent) {
      EXPECT_FALSE(SUCCEEDED(found)) << prog_id;
      continue;
    }
    ASSERT_EQ(found, S_OK) << prog_id;
    ComPtr<IDispatch> object;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(object.Out())),
              S_OK)
        << prog_id;
  }
  CLSID clsid{};
  EXPECT_FALSE(SUCCEEDED(CLSIDFromProgID(L"Brevantor.cInifile", &clsid)));
  CoUninitialize();
}

}  // namespace
}  // namespace brevantor::wine_tests
