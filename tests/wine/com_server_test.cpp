// The DLL as a COM server, loaded directly (no registration needed): its
// exports, version resource, class objects and object count, and late-bound
// calls through the type library.
// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <gtest/gtest.h>
#include <oaidl.h>
#include <oleauto.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/windows/com_ptr.h"
#include "server_path.h"
#include "support/message_capture.h"

namespace brevantor::wine_tests {
namespace {

using GetClassObjectFunction = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using CanUnloadNowFunction = HRESULT(STDAPICALLTYPE*)();

// The coclass identifier of a class, from the DLL's own type library.
CLSID ClassId(const wchar_t* coclass) {
  // A failure is not reported here: the caller gets the zeroed identifier that clsid starts with.
  ComPtr<ITypeLib> library;
  CLSID clsid{};
  // REGKIND_NONE reads the library without writing to the registry, which lets the tests run
  // against an unregistered DLL.
  if (FAILED(LoadTypeLibEx(ServerPath().c_str(), REGKIND_NONE, library.Out()))) return clsid;
  ComPtr<ITypeInfo> info;
  MEMBERID id = 0;
  // Goes in as the most matches that infos has room for and comes out as the number found; a name
  // that is not there is a success with zero matches, hence the second test below.
  USHORT found = 1;
  // FindName takes a writable buffer and may change the name to the library's own spelling, so it
  // is given a copy.
  std::wstring name = coclass;
  ITypeInfo* infos[1] = {};
  if (FAILED(library->FindName(name.data(), 0, infos, &id, &found)) || found == 0) return clsid;
  info = ComPtr<ITypeInfo>::Attach(infos[0]);
  TYPEATTR* attributes = nullptr;
  info->GetTypeAttr(&attributes);
  // The attributes belong to the type information and are gone after ReleaseTypeAttr, so the
  // identifier is copied out first.
  clsid = attributes->guid;
  info->ReleaseTypeAttr(attributes);
  return clsid;
}

// Loads the DLL afresh for each test and calls its exports by pointer, so that no registration is
// involved. Objects and factories from it must be released before TearDown frees the module,
// because their code lives there; smart pointers local to a test body meet this, as the body ends
// before TearDown runs.
class ServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  static void TearDownTestSuite() { CoUninitialize(); }

  void SetUp() override {
    ASSERT_FALSE(ServerPath().empty()) << "BREVANTOR_DLL is not set";
    Load(ServerPath());
  }
  void TearDown() override {
    // TearDown also runs after a fatal failure in SetUp, when the module may never have been
    // loaded.
    if (module_ != nullptr) FreeLibrary(module_);
  }

  // Loads the server from its file and finds its exports.
  void Load(const std::wstring& path) {
    // A fatal assertion leaves only this method. SetUp calls it as its last step, and GoogleTest
    // then skips the test body because a fatal failure is on record.
    module_ = LoadLibraryW(path.c_str());
    ASSERT_NE(module_, nullptr);
    // GetProcAddress returns a generic function type; the step through void* avoids a direct cast
    // between unrelated function types, which GCC can warn about.
    get_class_object_ = reinterpret_cast<GetClassObjectFunction>(
        reinterpret_cast<void*>(GetProcAddress(module_, "DllGetClassObject")));
    can_unload_now_ = reinterpret_cast<CanUnloadNowFunction>(
        reinterpret_cast<void*>(GetProcAddress(module_, "DllCanUnloadNow")));
    ASSERT_NE(get_class_object_, nullptr);
    ASSERT_NE(can_unload_now_, nullptr);
  }

  // A failure is recorded but does not stop the test: the pointer comes back empty, so a caller
  // has to check it before use.
  ComPtr<IClassFactory> Factory(const wchar_t* coclass) {
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(get_class_object_(ClassId(coclass), IID_IClassFactory,
                                reinterpret_cast<void**>(factory.Out())),
              S_OK);
    return factory;
  }

  // The factory is let go on return, so afterwards the object alone keeps the server in use. The
  // result is empty if either step failed.
  ComPtr<IDispatch> Create(const wchar_t* coclass) {
    ComPtr<IDispatch> object;
    ComPtr<IClassFactory> factory = Factory(coclass);
    if (factory) {
      EXPECT_EQ(
          factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(object.Out())),
          S_OK);
    }
    return object;
  }

  HMODULE module_ = nullptr;
  GetClassObjectFunction get_class_object_ = nullptr;
  CanUnloadNowFunction can_unload_now_ = nullptr;
};

// Calls a member by name; args in parameter order.
HRESULT CallByName(IDispatch* object, const wchar_t* name, WORD flags, std::vector<VARIANT> args,
                   VARIANT* result, EXCEPINFO* exception = nullptr) {
  // GetIDsOfNames takes names through non-const pointers, so the literal is copied into a string
  // of its own.
  std::wstring member = name;
  LPOLESTR names[] = {member.data()};
  DISPID id = 0;
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  // DISPPARAMS holds arguments last first: {a, b, c} is passed as c, b, a. The VARIANTs are copied
  // bit by bit, so what they point to still belongs to the caller.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  // Automation expects the new value of a property put as an argument named DISPID_PROPERTYPUT;
  // without the name the call does not count as a proper put.
  if (flags == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put;
    params.cNamedArgs = 1;
  }
  EXCEPINFO ignored{};
  UINT error = 0;
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result,
                        exception ? exception : &ignored, &error);
}

TEST(VersionResource, Is23103AndSelfRegistering) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeW(ServerPath().c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> data(size);
  ASSERT_TRUE(GetFileVersionInfoW(ServerPath().c_str(), 0, size, data.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // VerQueryValueW hands out pointers into data, so the buffer has to outlive fixed, value and
  // version.
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(1, 23));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(3, 0));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(1, 23));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(3, 0));
  void* value = nullptr;
  // OLESelfRegister marks a file as self-registering by being there, so its value is not compared.
  EXPECT_TRUE(
      VerQueryValueW(data.data(), L"\\StringFileInfo\\040904B0\\OLESelfRegister", &value, &length));
  wchar_t* version = nullptr;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\StringFileInfo\\040904B0\\FileVersion",
                             reinterpret_cast<void**>(&version), &length));
  EXPECT_EQ(std::wstring(version), L"23.1.0.3");
}

TEST_F(ServerTest, ExportsTheFourServerFunctions) {
  // GetProcAddress matches names exactly, so an export under a decorated name would not be found.
  for (const char* name :
       {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow"}) {
    EXPECT_NE(GetProcAddress(module_, name), nullptr) << name;
  }
}

TEST_F(ServerTest, UnknownClassIsNotAvailable) {
  ComPtr<IClassFactory> factory;
  // An interface identifier serves as a well-formed GUID that names none of the server's classes.
  EXPECT_EQ(
      get_class_object_(IID_IDispatch, IID_IClassFactory, reinterpret_cast<void**>(factory.Out())),
      CLASS_E_CLASSNOTAVAILABLE);
}

TEST_F(ServerTest, CanUnloadOnlyWhenNoObjectNorLockIsLeft) {
  ASSERT_EQ(can_unload_now_(), S_OK);
  ComPtr<IClassFactory> factory = Factory(L"Result");
  ASSERT_TRUE(factory);
  // A factory held by a client is enough to keep the DLL loaded, even before it has made an
  // object.
  EXPECT_EQ(can_unload_now_(), S_FALSE);
  ComPtr<IDispatch> object;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(object.Out())),
            S_OK);
  // From here the object and the lock each hold the server. They are dropped one at a time, so
  // that each answer shows what is still counted.
  factory->LockServer(TRUE);
  factory = ComPtr<IClassFactory>();
  EXPECT_EQ(can_unload_now_(), S_FALSE);
  object = ComPtr<IDispatch>();
  EXPECT_EQ(can_unload_now_(), S_FALSE);  // still locked
  // The lock belongs to the server and not to the factory that took it, so a new factory can undo
  // it.
  factory = Factory(L"Result");
  factory->LockServer(FALSE);
  factory = ComPtr<IClassFactory>();
  EXPECT_EQ(can_unload_now_(), S_OK);
}

TEST_F(ServerTest, RefusesAggregation) {
  ComPtr<IClassFactory> factory = Factory(L"Solucao");
  ASSERT_TRUE(factory);
  ComPtr<IUnknown> object;
  // Any non-null outer object asks for aggregation, and the factory itself will do. IID_IUnknown
  // is the one interface COM lets an aggregating caller request, so the refusal cannot be blamed
  // on the interface.
  EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(factory.get()), IID_IUnknown,
                                    reinterpret_cast<void**>(object.Out())),
            CLASS_E_NOAGGREGATION);
}

TEST_F(ServerTest, EveryMemberOfSolucaoIsFoundByName) {
  ComPtr<IDispatch> solucao = Create(L"Solucao");
  ASSERT_TRUE(solucao);
  ComPtr<ITypeInfo> info;
  ASSERT_EQ(solucao->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Out()), S_OK);
  std::vector<DISPID> ids;
  // Automation names ignore case, so two of these are deliberately spelled unlike the usual form.
  for (const wchar_t* name : {L"ConnectionOpen", L"connectionclose", L"OnVistaVendasGravar",
                              L"ESP_CONNECTDISCONNECTAPINEXT"}) {
    std::wstring member = name;
    LPOLESTR names[] = {member.data()};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(solucao->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << name;
    ids.push_back(id);
  }
  std::wstring unknown = L"cInifile";
  LPOLESTR names[] = {unknown.data()};
  DISPID id = 0;
  EXPECT_EQ(solucao->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id),
            DISP_E_UNKNOWNNAME);
}

TEST_F(ServerTest, EmptyMemberLeavesByReferenceArgumentsAsTheyCame) {
  ComPtr<IDispatch> solucao = Create(L"Solucao");
  ASSERT_TRUE(solucao);
  VARIANT empresa, utilizador, cancel;
  VariantInit(&empresa);
  V_VT(&empresa) = VT_NULL;
  VariantInit(&utilizador);
  V_VT(&utilizador) = VT_BSTR;
  V_BSTR(&utilizador) = SysAllocString(L"ana");
  // Kept to compare addresses after the call: equal contents would not show whether the text had
  // been freed and replaced.
  BSTR original_text = V_BSTR(&utilizador);
  VariantInit(&cancel);
  V_VT(&cancel) = VT_BOOL;
  V_BOOL(&cancel) = VARIANT_TRUE;
  IDispatch* api = nullptr;
  std::vector<VARIANT> args(4);
  // The object is passed as a reference to an interface pointer and the other three as references
  // to VARIANTs, so the member could write to each of the caller's variables.
  V_VT(&args[0]) = VT_BYREF | VT_DISPATCH;
  V_DISPATCHREF(&args[0]) = &api;
  V_VT(&args[1]) = VT_BYREF | VT_VARIANT;
  V_VARIANTREF(&args[1]) = &empresa;
  V_VT(&args[2]) = VT_BYREF | VT_VARIANT;
  V_VARIANTREF(&args[2]) = &utilizador;
  V_VT(&args[3]) = VT_BYREF | VT_VARIANT;
  V_VARIANTREF(&args[3]) = &cancel;
  EXPECT_EQ(
      CallByName(solucao.get(), L"OnVistaVendasAntesDeGravar", DISPATCH_METHOD, args, nullptr),
      S_OK);
  EXPECT_EQ(V_VT(&empresa), VT_NULL);
  // The very same text, not a copy of it.
  EXPECT_EQ(V_BSTR(&utilizador), original_text);
  EXPECT_EQ(V_BOOL(&cancel), VARIANT_TRUE);
  EXPECT_EQ(api, nullptr);
  // The text is the one resource held here. The entries of args are references and own nothing.
  VariantClear(&utilizador);
}

// A VARIANT holding a SAFEARRAY of one VARIANT, nested `depth` deep around
// I4 1. Free takes it apart from the outside in: a recursive free of 20,000
// levels could itself exhaust the stack.
class NestedArray {
 public:
  // Builds from the inside out: each pass puts the present value into a new array of one element,
  // and that array becomes the value. A depth of 2 gives an array holding an array holding I4 1,
  // and a depth of 0 leaves the bare number.
  explicit NestedArray(int depth) {
    VariantInit(&value_);
    V_VT(&value_) = VT_I4;
    V_I4(&value_) = 1;
    for (int level = 0; level < depth; ++level) {
      SAFEARRAYBOUND bound{1, 0};
      SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 1, &bound);
      VARIANT* element = nullptr;
      SafeArrayAccessData(array, reinterpret_cast<void**>(&element));
      *element = value_;  // moved in
      SafeArrayUnaccessData(array);
      arrays_.push_back(array);
      V_VT(&value_) = VT_ARRAY | VT_VARIANT;
      V_ARRAY(&value_) = array;
    }
  }
  ~NestedArray() { Free(); }
  // A copy would list the same arrays, and both destructors would destroy them.
  NestedArray(const NestedArray&) = delete;
  NestedArray& operator=(const NestedArray&) = delete;

  VARIANT* get() { return &value_; }

  // S_OK, or the first failure to free a level (one left locked).
  HRESULT Free() {
    HRESULT first = S_OK;
    // The outermost array was added last, so the list is walked backwards.
    for (auto array = arrays_.rbegin(); array != arrays_.rend(); ++array) {
      VARIANT* element = nullptr;
      if (SUCCEEDED(SafeArrayAccessData(*array, reinterpret_cast<void**>(&element)))) {
        // Destroying an array also clears the VARIANTs in it. Emptying the element first keeps
        // SafeArrayDestroy from descending into the next level, which has its own entry in the
        // list.
        V_VT(element) = VT_EMPTY;  // the next level, freed on its own
        SafeArrayUnaccessData(*array);
      }
      // SafeArrayDestroy refuses an array that is still locked, which is how a lock left behind by
      // the server shows up.
      HRESULT hr = SafeArrayDestroy(*array);
      if (FAILED(hr) && first == S_OK) first = hr;
    }
    // With the list empty, the destructor's call after an explicit Free does nothing.
    arrays_.clear();
    // VariantInit and not VariantClear: the array that value_ points to has just been destroyed.
    VariantInit(&value_);
    return first;
  }

 private:
  VARIANT value_;
  std::vector<SAFEARRAY*> arrays_;
};

// A variant by reference, as a host passes it.
VARIANT Reference(VARIANT* value) {
  VARIANT reference;
  V_VT(&reference) = VT_BYREF | VT_VARIANT;
  // Borrows the pointer, so the value must outlive the call it is passed to.
  V_VARIANTREF(&reference) = value;
  return reference;
}

VARIANT Empty() {
  VARIANT empty;
  VariantInit(&empty);
  return empty;
}

// An argument that nests deeper than the server follows is answered with
// the automation error "Out of stack space" (28) in the exception
// information, by a member that uses it (Operacoes coerces vOperacao) and
// by one that ignores it alike, without a box; nesting as deep as a host
// script may write is taken.
class NestedArgumentTest : public ServerTest {
 protected:
  struct Answer {
    HRESULT hr;
    SCODE scode;
    std::wstring description;
  };
  Answer Call(const wchar_t* member, std::vector<VARIANT> args) {
    ComPtr<IDispatch> solucao = Create(L"Solucao");
    EXCEPINFO exception{};
    // The members of a braced list are evaluated from left to right, so the call has filled in the
    // exception before its code and description are read. Moving the call out of first place would
    // read them too early.
    Answer answer{
        CallByName(solucao.get(), member, DISPATCH_METHOD, std::move(args), nullptr, &exception),
        exception.scode, exception.bstrDescription ? exception.bstrDescription : L""};
    // The receiver of an EXCEPINFO frees its strings, and SysFreeString accepts null. The
    // description has already been copied into the answer.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return answer;
  }
  static void ExpectOutOfStackSpace(const Answer& answer) {
    // DISP_E_EXCEPTION only says that the details are in the exception information; the actual
    // error is the scode, here 0x800A001C, whose low word is 28.
    EXPECT_EQ(answer.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(answer.scode, MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 28));
    EXPECT_EQ(answer.description, L"Out of stack space");
  }
  void ExpectTheMembersRefuse(VARIANT argument) {
    VARIANT empty = Empty();
    SCOPED_TRACE("OnVistaArtigoGravar ignores its arguments");
    ExpectOutOfStackSpace(Call(L"OnVistaArtigoGravar", {empty, argument, empty, empty}));
    // Both traces stay in force to the end of the method, so a failure in the second call prints
    // the two of them.
    SCOPED_TRACE("Operacoes coerces vOperacao");
    ExpectOutOfStackSpace(Call(L"Operacoes", {empty, argument, empty}));
    // The streamed part is evaluated only if the check fails, so the first box is not read from an
    // empty list.
    EXPECT_TRUE(caixas_.caixas.empty()) << caixas_.caixas[0].texto;
  }

  brevantor::testing::CaixasCapturadas caixas_;
};

TEST_F(NestedArgumentTest, AReferenceToItselfIsRefused) {
  VARIANT itself;
  V_VT(&itself) = VT_BYREF | VT_VARIANT;
  // Following the reference leads back to the same VARIANT without end. The copies made for the
  // call still point to this one, which stays alive until the test returns.
  V_VARIANTREF(&itself) = &itself;
  ExpectTheMembersRefuse(itself);
}

TEST_F(NestedArgumentTest, ArraysNested20000DeepAreRefused) {
  NestedArray nested(20000);
  ExpectTheMembersRefuse(Reference(nested.get()));
  // Called outright because the destructor would drop the result.
  EXPECT_EQ(nested.Free(), S_OK);  // the server left no level locked
}

TEST_F(NestedArgumentTest, ArraysNestedAsDeepAsAScriptWritesAreTaken) {
  NestedArray deepest(64);
  VARIANT empty = Empty();
  EXPECT_EQ(Call(L"OnVistaArtigoGravar", {empty, Reference(deepest.get()), empty, empty}).hr, S_OK);
  // One level more than the last depth taken, which fixes the limit from both sides.
  NestedArray deeper(65);
  ExpectOutOfStackSpace(
      Call(L"OnVistaArtigoGravar", {empty, Reference(deeper.get()), empty, empty}));
  EXPECT_EQ(deeper.Free(), S_OK);
  EXPECT_TRUE(caixas_.caixas.empty());
}

TEST_F(ServerTest, MemberCalledWithTooFewArgumentsIsRefusedByTheDispatchLayer) {
  ComPtr<IDispatch> solucao = Create(L"Solucao");
  ASSERT_TRUE(solucao);
  // Operacoes takes three arguments and is given none.
  EXPECT_EQ(CallByName(solucao.get(), L"Operacoes", DISPATCH_METHOD, {}, nullptr),
            DISP_E_BADPARAMCOUNT);
}

TEST_F(ServerTest, ResultStartsEmptyAndStoresWhatIsPut) {
  ComPtr<IDispatch> result = Create(L"Result");
  ASSERT_TRUE(result);
  UniqueVariant value;
  ASSERT_EQ(CallByName(result.get(), L"Mensagem", DISPATCH_PROPERTYGET, {}, value.get()), S_OK);
  EXPECT_EQ(V_VT(value.get()), VT_BSTR);
  // SysStringLen gives 0 for a null BSTR as well, which automation treats as an empty text.
  EXPECT_EQ(SysStringLen(V_BSTR(value.get())), 0u);

  LONG tipo = 7;
  VARIANT argument;
  // The value is passed by reference, as hosts do with a variable, so the put has to read through
  // the pointer.
  V_VT(&argument) = VT_BYREF | VT_I4;
  V_I4REF(&argument) = &tipo;
  ASSERT_EQ(CallByName(result.get(), L"Tipo", DISPATCH_PROPERTYPUT, {argument}, nullptr), S_OK);
  UniqueVariant read_back;
  ASSERT_EQ(CallByName(result.get(), L"Tipo", DISPATCH_PROPERTYGET, {}, read_back.get()), S_OK);
  // Converts in place, so the comparison does not depend on which integer type the property comes
  // back as.
  ASSERT_EQ(VariantChangeType(read_back.get(), read_back.get(), 0, VT_I4), S_OK);
  EXPECT_EQ(V_I4(read_back.get()), 7);

  BSTR text = SysAllocString(L"aviso");
  V_VT(&argument) = VT_BYREF | VT_BSTR;
  V_BSTRREF(&argument) = &text;
  ASSERT_EQ(CallByName(result.get(), L"Mensagem", DISPATCH_PROPERTYPUT, {argument}, nullptr), S_OK);
  // A put only reads the argument: the caller's text must survive it and is the caller's to free.
  EXPECT_EQ(std::wstring(text), L"aviso");
  // Freed before the property is read back, so the text that returns must come from a copy held by
  // the object.
  SysFreeString(text);
  UniqueVariant message;
  ASSERT_EQ(CallByName(result.get(), L"Mensagem", DISPATCH_PROPERTYGET, {}, message.get()), S_OK);
  EXPECT_EQ(std::wstring(V_BSTR(message.get())), L"aviso");
}

// Once the server has said that it may unload, it has let the objects'
// shared type library go: an object made after that reads it again and is
// called through it.
TEST_F(ServerTest, ObjectsMadeAfterTheServerCouldUnloadReadTheTypeLibraryAgain) {
  // The second round is the one that matters: its objects are made after the first round ended
  // with the server free to unload.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ComPtr<IDispatch> first = Create(L"Result");
    ComPtr<IDispatch> second = Create(L"Result");
    ASSERT_TRUE(first && second);
    UniqueVariant message;
    EXPECT_EQ(CallByName(second.get(), L"Mensagem", DISPATCH_PROPERTYGET, {}, message.get()), S_OK);
    // Both objects have to go before the question, since one that is left would make the answer
    // S_FALSE.
    first = ComPtr<IDispatch>();
    second = ComPtr<IDispatch>();
    EXPECT_EQ(can_unload_now_(), S_OK);
  }
}

// A copy of the server's file in the temporary folder, its type library
// made unreadable (the library's signature overwritten), loaded as a server
// of its own.
class UnreadableTypeLibraryTest : public ServerTest {
 protected:
  void SetUp() override {
    // ServerTest::SetUp is not called, as it would load the intact DLL. ClassId still reads the
    // type library of that intact file, which is how Factory can find the class identifiers while
    // the copy's library is damaged.
    ASSERT_FALSE(ServerPath().empty()) << "BREVANTOR_DLL is not set";
    std::ifstream server(std::filesystem::path(ServerPath()), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(server), std::istreambuf_iterator<char>()};
    size_t signature = bytes.find("MSFT");
    ASSERT_NE(signature, std::string::npos);
    // The signature must occur exactly once, or the bytes overwritten might not be those of the
    // type library.
    ASSERT_EQ(bytes.find("MSFT", signature + 1), std::string::npos);
    // The replacement has the same length, so the offsets inside the DLL stay right.
    bytes.replace(signature, 4, "XXXX");
    wchar_t folder[MAX_PATH + 1] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, folder), 0u);
    // The process identifier keeps test runs at the same time from writing to one another's copy.
    copy_ = std::wstring(folder) + L"brevantor-unreadable-type-library-" +
            std::to_wstring(GetCurrentProcessId()) + L".dll";
    // The stream is a temporary that is closed at the end of this expression, so the file is
    // complete before it is loaded.
    ASSERT_TRUE(std::ofstream(std::filesystem::path(copy_), std::ios::binary) << bytes);
    Load(copy_);
  }
  void TearDown() override {
    // Windows does not delete a DLL while it is loaded, so the module is freed first.
    ServerTest::TearDown();
    if (!copy_.empty()) DeleteFileW(copy_.c_str());
  }

  std::wstring copy_;
};

// Each creation fails with the error of reading the library and says so in
// the error information; a failed read leaves nothing behind that the next
// creation would take.
TEST_F(UnreadableTypeLibraryTest, MakesNoObjectAndGivesTheReadingsError) {
  ComPtr<ITypeLib> library;
  // The expected error is taken from the system's own attempt on the same file, not written down
  // as a constant.
  HRESULT reading = LoadTypeLibEx(copy_.c_str(), REGKIND_NONE, library.Out());
  ASSERT_TRUE(FAILED(reading)) << "the copy's type library can still be read";
  for (const wchar_t* coclass : {L"Solucao", L"Result"}) {
    ComPtr<IClassFactory> factory = Factory(coclass);
    ASSERT_TRUE(factory);
    // The second attempt would show a half-read library kept from the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
      SCOPED_TRACE(::testing::Message() << coclass << ", attempt " << attempt);
      ComPtr<IDispatch> object;
      EXPECT_EQ(
          factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(object.Out())),
          reading);
      EXPECT_FALSE(object);
      ComPtr<IErrorInfo> error;
      // GetErrorInfo takes the error object away from the thread, so the next attempt has to set
      // one of its own.
      ASSERT_EQ(GetErrorInfo(0, error.Out()), S_OK);
      UniqueBstr description;
      error->GetDescription(description.Out());
      EXPECT_GT(SysStringLen(description.get()), 0u);
    }
  }
  // The failed creations must not be counted as objects, or the server could never unload.
  EXPECT_EQ(can_unload_now_(), S_OK);
}

}  // namespace
}  // namespace brevantor::wine_tests
