#include "platform/windows/variant_conversion.h"

#include <cstring>
#include <new>

#include "platform/automation_errors.h"
#include "platform/windows/com_ptr.h"
#include "platform/windows/dispatch_object.h"
#include "platform/windows/failure_from_hresult.h"
#include "platform/windows/object_dispatch.h"

namespace brevantor {
namespace {

// How deep arrays and references to variants may nest in one value: as deep
// as a host script may write them, and never so deep that following them
// could exhaust the stack. A reference to itself nests without end.
constexpr int kMaxNesting = 64;

void Check(HRESULT hr) {
  if (FAILED(hr)) throw FailureFromHresult(hr);
}

// Whether automation defines a VARIANT of this type: what VariantChangeType
// refuses with DISP_E_BADVARTYPE is not.
bool IsDefinedType(VARTYPE type) {
  const VARTYPE base = type & VT_TYPEMASK;
  if ((type & (VT_VECTOR | VT_RESERVED)) != 0 || base == 15) return false;
  return base < VT_VOID || base == VT_RECORD || base == VT_CLSID;
}

Variant FromVariantAt(const VARIANT& value, int nesting);

// A SAFEARRAY's data, accessed while the object lives.
class AccessedData {
 public:
  explicit AccessedData(SAFEARRAY* array) : array_(array) {
    Check(SafeArrayAccessData(array, &data_));
  }
  ~AccessedData() { SafeArrayUnaccessData(array_); }
  AccessedData(const AccessedData&) = delete;
  AccessedData& operator=(const AccessedData&) = delete;
  const unsigned char* bytes() const { return static_cast<const unsigned char*>(data_); }

 private:
  SAFEARRAY* array_;
  void* data_ = nullptr;
};

// The elements of a SAFEARRAY of any element type, in memory order.
Variant FromSafeArray(SAFEARRAY* array, VARTYPE element_type, int nesting) {
  std::vector<Variant> elements;
  if (array == nullptr) return Variant::Array(std::move(elements));
  ULONG count = 1;
  for (UINT d = 0; d < array->cDims; ++d) count *= array->rgsabound[d].cElements;
  AccessedData data(array);
  elements.reserve(count);
  for (ULONG i = 0; i < count; ++i) {
    const unsigned char* element = data.bytes() + static_cast<size_t>(i) * array->cbElements;
    if (element_type == VT_VARIANT) {
      elements.push_back(FromVariantAt(*reinterpret_cast<const VARIANT*>(element), nesting));
    } else {
      // A VARIANT that borrows the element: not cleared afterwards.
      VARIANT borrowed;
      VariantInit(&borrowed);
      V_VT(&borrowed) = element_type;
      std::memcpy(&V_I8(&borrowed), element,
                  array->cbElements <= sizeof(LONGLONG) ? array->cbElements : sizeof(LONGLONG));
      elements.push_back(FromVariantAt(borrowed, nesting));
    }
  }
  return Variant::Array(std::move(elements));
}

// A value read through a VT_BYREF pointer, copied into a plain VARIANT that
// the caller must not clear (it borrows strings and objects).
VARIANT Dereference(const VARIANT& value) {
  VARIANT plain;
  VariantInit(&plain);
  VARTYPE type = V_VT(&value) & ~VT_BYREF;
  V_VT(&plain) = type;
  if (type & VT_ARRAY) {
    V_ARRAY(&plain) = *V_ARRAYREF(&value);
    return plain;
  }
  switch (type) {
    case VT_I1:
      V_I1(&plain) = *V_I1REF(&value);
      break;
    case VT_I2:
      V_I2(&plain) = *V_I2REF(&value);
      break;
    case VT_I4:
      V_I4(&plain) = *V_I4REF(&value);
      break;
    case VT_I8:
      V_I8(&plain) = *V_I8REF(&value);
      break;
    case VT_INT:
      V_INT(&plain) = *V_INTREF(&value);
      break;
    case VT_UI1:
      V_UI1(&plain) = *V_UI1REF(&value);
      break;
    case VT_UI2:
      V_UI2(&plain) = *V_UI2REF(&value);
      break;
    case VT_UI4:
      V_UI4(&plain) = *V_UI4REF(&value);
      break;
    case VT_UI8:
      V_UI8(&plain) = *V_UI8REF(&value);
      break;
    case VT_UINT:
      V_UINT(&plain) = *V_UINTREF(&value);
      break;
    case VT_R4:
      V_R4(&plain) = *V_R4REF(&value);
      break;
    case VT_R8:
      V_R8(&plain) = *V_R8REF(&value);
      break;
    case VT_CY:
      V_CY(&plain) = *V_CYREF(&value);
      break;
    case VT_DATE:
      V_DATE(&plain) = *V_DATEREF(&value);
      break;
    case VT_BSTR:
      V_BSTR(&plain) = *V_BSTRREF(&value);
      break;
    case VT_DISPATCH:
      V_DISPATCH(&plain) = *V_DISPATCHREF(&value);
      break;
    case VT_UNKNOWN:
      V_UNKNOWN(&plain) = *V_UNKNOWNREF(&value);
      break;
    case VT_ERROR:
      V_ERROR(&plain) = *V_ERRORREF(&value);
      break;
    case VT_BOOL:
      V_BOOL(&plain) = *V_BOOLREF(&value);
      break;
    case VT_DECIMAL:
      V_DECIMAL(&plain) = *V_DECIMALREF(&value);
      V_VT(&plain) = VT_DECIMAL;
      break;
    default:
      // An undefined type stays itself, without a value; any other
      // reference becomes a value that no coercion takes.
      if (IsDefinedType(type)) {
        V_VT(&plain) = VT_ERROR;
        V_ERROR(&plain) = DISP_E_TYPEMISMATCH;
      }
      break;
  }
  return plain;
}

SAFEARRAY* ToSafeArray(const std::vector<Variant>& elements) {
  SAFEARRAYBOUND bound{static_cast<ULONG>(elements.size()), 0};
  SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 1, &bound);
  if (array == nullptr) throw std::bad_alloc();
  for (LONG i = 0; i < static_cast<LONG>(elements.size()); ++i) {
    UniqueVariant element;
    try {
      ToVariant(elements[static_cast<size_t>(i)], element.get());
    } catch (...) {
      SafeArrayDestroy(array);
      throw;
    }
    HRESULT hr = SafeArrayPutElement(array, &i, element.get());
    if (FAILED(hr)) {
      SafeArrayDestroy(array);
      throw FailureFromHresult(hr);
    }
  }
  return array;
}

Variant FromVariantAt(const VARIANT& value, int nesting) {
  if (nesting > kMaxNesting) throw AutomationFailure(error_number::kOutOfStackSpace);
  VARTYPE type = V_VT(&value);
  if (type == (VT_BYREF | VT_VARIANT)) {
    return V_VARIANTREF(&value) ? FromVariantAt(*V_VARIANTREF(&value), nesting + 1)
                                : Variant::Empty();
  }
  if (type & VT_BYREF) return FromVariantAt(Dereference(value), nesting);
  if (type & VT_ARRAY) {
    VARTYPE element_type = type & VT_TYPEMASK;
    return FromSafeArray(V_ARRAY(&value), element_type, nesting + 1);
  }
  switch (type) {
    case VT_EMPTY:
      return Variant::Empty();
    case VT_NULL:
      return Variant::Null();
    case VT_I1:
      return Variant::I1(V_I1(&value));
    case VT_I2:
      return Variant::I2(V_I2(&value));
    case VT_I4:
      return Variant::I4(V_I4(&value));
    case VT_INT:
      return Variant::I4(V_INT(&value));
    case VT_I8:
      return Variant::I8(V_I8(&value));
    case VT_UI1:
      return Variant::UI1(V_UI1(&value));
    case VT_UI2:
      return Variant::UI2(V_UI2(&value));
    case VT_UI4:
      return Variant::UI4(V_UI4(&value));
    case VT_UINT:
      return Variant::UI4(V_UINT(&value));
    case VT_UI8:
      return Variant::UI8(V_UI8(&value));
    case VT_R4:
      return Variant::R4(V_R4(&value));
    case VT_R8:
      return Variant::R8(V_R8(&value));
    case VT_CY:
      return Variant::Currency(V_CY(&value).int64);
    case VT_DATE:
      return Variant::Date(V_DATE(&value));
    case VT_BSTR:
      return Variant::String(TextFromBstr(V_BSTR(&value)));
    case VT_DISPATCH:
      return Variant::Object(FromDispatch(V_DISPATCH(&value)));
    case VT_ERROR:
      return Variant::Error(V_ERROR(&value));
    case VT_BOOL:
      return Variant::BoolOf(V_BOOL(&value));
    case VT_UNKNOWN: {
      IUnknown* unknown = V_UNKNOWN(&value);
      if (unknown == nullptr) return Variant::Unknown(nullptr);
      ComPtr<IDispatch> dispatch;
      if (SUCCEEDED(
              unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.Out())))) {
        return Variant::Unknown(FromDispatch(dispatch.get()));
      }
      return Variant::Error(DISP_E_TYPEMISMATCH);
    }
    case VT_DECIMAL: {
      UniqueVariant text;
      Check(VariantChangeTypeEx(text.get(), const_cast<VARIANT*>(&value), LOCALE_USER_DEFAULT, 0,
                                VT_BSTR));
      return Variant::String(TextFromBstr(V_BSTR(text.get())));
    }
    default:
      if (!IsDefinedType(type)) {
        Variant undefined;
        undefined.type = static_cast<VarType>(type);
        return undefined;
      }
      return Variant::Error(DISP_E_TYPEMISMATCH);
  }
}

}  // namespace

Variant FromVariant(const VARIANT& value) { return FromVariantAt(value, 0); }

void ToVariant(const Variant& value, VARIANT* out) {
  VariantInit(out);
  switch (value.type) {
    case VarType::Empty:
      break;
    case VarType::Null:
      V_VT(out) = VT_NULL;
      break;
    case VarType::I1:
      V_VT(out) = VT_I1;
      V_I1(out) = static_cast<CHAR>(value.integer);
      break;
    case VarType::I2:
      V_VT(out) = VT_I2;
      V_I2(out) = static_cast<SHORT>(value.integer);
      break;
    case VarType::I4:
      V_VT(out) = VT_I4;
      V_I4(out) = static_cast<LONG>(value.integer);
      break;
    case VarType::I8:
      V_VT(out) = VT_I8;
      V_I8(out) = value.integer;
      break;
    case VarType::UI1:
      V_VT(out) = VT_UI1;
      V_UI1(out) = static_cast<BYTE>(value.unsigned_integer);
      break;
    case VarType::UI2:
      V_VT(out) = VT_UI2;
      V_UI2(out) = static_cast<USHORT>(value.unsigned_integer);
      break;
    case VarType::UI4:
      V_VT(out) = VT_UI4;
      V_UI4(out) = static_cast<ULONG>(value.unsigned_integer);
      break;
    case VarType::UI8:
      V_VT(out) = VT_UI8;
      V_UI8(out) = value.unsigned_integer;
      break;
    case VarType::R4:
      V_VT(out) = VT_R4;
      V_R4(out) = static_cast<FLOAT>(value.real);
      break;
    case VarType::R8:
      V_VT(out) = VT_R8;
      V_R8(out) = value.real;
      break;
    case VarType::Cy:
      V_VT(out) = VT_CY;
      V_CY(out).int64 = value.integer;
      break;
    case VarType::Date:
      V_VT(out) = VT_DATE;
      V_DATE(out) = value.real;
      break;
    case VarType::Bstr: {
      UniqueBstr text(value.text);
      V_VT(out) = VT_BSTR;
      V_BSTR(out) = text.Detach();
      break;
    }
    case VarType::Dispatch:
      V_DISPATCH(out) = ToDispatch(value.object);
      V_VT(out) = VT_DISPATCH;
      break;
    case VarType::Unknown:
      V_UNKNOWN(out) = ToDispatch(value.object);
      V_VT(out) = VT_UNKNOWN;
      break;
    case VarType::Error:
      V_VT(out) = VT_ERROR;
      V_ERROR(out) = static_cast<SCODE>(value.integer);
      break;
    case VarType::Bool:
      V_VT(out) = VT_BOOL;
      V_BOOL(out) = static_cast<VARIANT_BOOL>(value.integer);
      break;
    case VarType::Array: {
      static const std::vector<Variant> kNone;
      V_ARRAY(out) = ToSafeArray(value.elements ? *value.elements : kNone);
      V_VT(out) = VT_ARRAY | VT_VARIANT;
      break;
    }
    default:  // a type that automation does not define, as it came
      V_VT(out) = static_cast<VARTYPE>(value.type);
      break;
  }
}

ObjectRef FromDispatch(IDispatch* dispatch) {
  if (dispatch == nullptr) return nullptr;
  if (ObjectRef ours = ObjectBehind(dispatch)) return ours;
  return std::make_shared<DispatchObject>(ComPtr<IDispatch>::Share(dispatch));
}

IDispatch* ToDispatch(const ObjectRef& object) {
  if (!object) return nullptr;
  if (auto* over_dispatch = dynamic_cast<DispatchObject*>(object.get())) {
    IDispatch* dispatch = over_dispatch->Dispatch();
    if (dispatch != nullptr) dispatch->AddRef();
    return dispatch;
  }
  return NewObjectDispatch(object);
}

bool SameVariant(const Variant& a, const Variant& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case VarType::Empty:
    case VarType::Null:
      return true;
    case VarType::UI1:
    case VarType::UI2:
    case VarType::UI4:
    case VarType::UI8:
      return a.unsigned_integer == b.unsigned_integer;
    case VarType::R4:
    case VarType::R8:
    case VarType::Date:
      return std::memcmp(&a.real, &b.real, sizeof a.real) == 0;
    case VarType::Bstr:
      return a.text == b.text;
    case VarType::Dispatch:
    case VarType::Unknown:
      return a.object == b.object;
    case VarType::Array: {
      size_t na = a.elements ? a.elements->size() : 0;
      size_t nb = b.elements ? b.elements->size() : 0;
      if (na != nb) return false;
      for (size_t i = 0; i < na; ++i) {
        if (!SameVariant((*a.elements)[i], (*b.elements)[i])) return false;
      }
      return true;
    }
    default:
      return a.integer == b.integer;
  }
}

}  // namespace brevantor
