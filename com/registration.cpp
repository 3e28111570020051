#include "registration.h"

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oleauto.h>
#include <olectl.h>

#include <cwchar>
#include <string>

#include "brevantor_idl.h"
#include "module.h"
#include "platform/windows/com_ptr.h"
#include "type_library.h"

namespace brevantor::com {
namespace {

struct ClassEntry {
  const CLSID& clsid;
  const wchar_t* prog_id;
  const wchar_t* description;
};

const ClassEntry kClasses[] = {
    {CLSID_Solucao, L"Brevantor.Solucao", L"Brevantor.Solucao"},
    {CLSID_Result, L"Brevantor.Result", L"Brevantor.Result"},
};

constexpr WORD kTypeLibraryMajor = 1;
constexpr WORD kTypeLibraryMinor = 0;

// An open registry key, closed at its end.
class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  LSTATUS Create(HKEY parent, const std::wstring& path) {
    return RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                           nullptr, &key_, nullptr);
  }
  LSTATUS SetText(const wchar_t* name, const std::wstring& value) {
    return RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }

 private:
  HKEY key_ = nullptr;
};

std::wstring GuidText(const GUID& guid) {
  wchar_t text[40] = {};
  StringFromGUID2(guid, text, 40);
  return text;
}

// Creates HKCR\<path> with its default value and, if given, one named text.
HRESULT SetKey(const std::wstring& path, const std::wstring& value, const wchar_t* name = nullptr,
               const std::wstring& named_value = {}) {
  RegistryKey key;
  LSTATUS status = key.Create(HKEY_CLASSES_ROOT, path);
  if (status == ERROR_SUCCESS) status = key.SetText(nullptr, value);
  if (status == ERROR_SUCCESS && name != nullptr) status = key.SetText(name, named_value);
  return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status);
}

HRESULT RegisterOneClass(const ClassEntry& entry, const std::wstring& server_path) {
  std::wstring clsid = GuidText(entry.clsid);
  std::wstring clsid_key = L"CLSID\\" + clsid;
  std::wstring library = GuidText(LIBID_Brevantor);
  const std::pair<std::wstring, std::wstring> keys[] = {
      {entry.prog_id, entry.description},   {std::wstring(entry.prog_id) + L"\\CLSID", clsid},
      {clsid_key, entry.description},       {clsid_key + L"\\ProgID", entry.prog_id},
      {clsid_key + L"\\TypeLib", library},  {clsid_key + L"\\VERSION", L"1.0"},
      {clsid_key + L"\\Programmable", L""},
  };
  for (const auto& [path, value] : keys) {
    HRESULT hr = SetKey(path, value);
    if (FAILED(hr)) return hr;
  }
  return SetKey(clsid_key + L"\\InprocServer32", server_path, L"ThreadingModel", L"Apartment");
}

#ifdef _WIN64
constexpr SYSKIND kSystem = SYS_WIN64;
constexpr const wchar_t* kSystemKey = L"win64";
#else
constexpr SYSKIND kSystem = SYS_WIN32;
constexpr const wchar_t* kSystemKey = L"win32";
#endif

// Whether the type library is registered for this build's system, as
// RegisterTypeLib leaves it: HKCR\TypeLib\{library}\1.0\0\win64 (win32).
bool TypeLibraryRegistered() {
  wchar_t version[16] = {};
  std::swprintf(version, 16, L"%x.%x", kTypeLibraryMajor, kTypeLibraryMinor);
  std::wstring path =
      L"TypeLib\\" + GuidText(LIBID_Brevantor) + L"\\" + version + L"\\0\\" + kSystemKey;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

HRESULT DeleteTree(const std::wstring& path) {
  LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
  if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return S_OK;
  return HRESULT_FROM_WIN32(status);
}

}  // namespace

HRESULT RegisterServer() {
  Text path = ModulePath();
  if (path.empty()) return SELFREG_E_CLASS;
  std::wstring server_path(path.begin(), path.end());
  for (const ClassEntry& entry : kClasses) {
    HRESULT hr = RegisterOneClass(entry, server_path);
    if (FAILED(hr)) return hr;
  }
  ComPtr<ITypeLib> library;
  HRESULT hr = LoadTypeLibEx(server_path.c_str(), REGKIND_NONE, library.Out());
  if (FAILED(hr)) return SELFREG_E_TYPELIB;
  // The library's help folder is the server's folder.
  std::wstring folder = server_path.substr(0, server_path.find_last_of(L'\\') + 1);
  hr = RegisterTypeLib(library.get(), server_path.data(), folder.empty() ? nullptr : folder.data());
  return FAILED(hr) ? SELFREG_E_TYPELIB : S_OK;
}

HRESULT UnregisterServer() {
  HRESULT result = S_OK;
  for (const ClassEntry& entry : kClasses) {
    for (const std::wstring& path :
         {std::wstring(entry.prog_id), L"CLSID\\" + GuidText(entry.clsid)}) {
      HRESULT hr = DeleteTree(path);
      if (FAILED(hr)) result = hr;
    }
  }
  // A library that is not registered is left as it is: Windows answers
  // TYPE_E_LIBNOTREGISTERED or TYPE_E_REGISTRYACCESS for it, Wine
  // E_INVALIDARG, so what counts is whether it is still registered.
  HRESULT hr = UnRegisterTypeLib(LIBID_Brevantor, kTypeLibraryMajor, kTypeLibraryMinor,
                                 LOCALE_NEUTRAL, kSystem);
  if (FAILED(hr) && TypeLibraryRegistered()) result = SELFREG_E_TYPELIB;
  return result;
}

}  // namespace brevantor::com
