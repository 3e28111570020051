// Owning holders for COM interface pointers, BSTRs and VARIANTs.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oaidl.h>
#include <oleauto.h>

#include <utility>

#include "platform/variant.h"

namespace brevantor {

// Holds one reference to an interface and releases it at its end.
template <typename I>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference that the caller already owns.
  static ComPtr Attach(I* p) {
    ComPtr result;
    result.p_ = p;
    return result;
  }
  // Adds a reference of its own.
  static ComPtr Share(I* p) {
    if (p != nullptr) p->AddRef();
    return Attach(p);
  }
  ComPtr(const ComPtr& other) : p_(other.p_) {
    if (p_ != nullptr) p_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~ComPtr() {
    if (p_ != nullptr) p_->Release();
  }

  I* get() const { return p_; }
  I* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // The address for an out parameter; drops the reference held so far.
  I** Out() {
    *this = ComPtr();
    return &p_;
  }
  // The address of the held pointer, for an in-out parameter: the callee
  // may release it and put another in its place.
  I** Address() { return &p_; }
  // Gives up the reference to the caller.
  I* Detach() { return std::exchange(p_, nullptr); }

 private:
  I* p_ = nullptr;
};

// Holds one BSTR and frees it at its end.
class UniqueBstr {
 public:
  UniqueBstr() = default;
  explicit UniqueBstr(const Text& text);
  UniqueBstr(const UniqueBstr&) = delete;
  UniqueBstr(UniqueBstr&& other) noexcept : bstr_(other.Detach()) {}
  UniqueBstr& operator=(UniqueBstr&& other) noexcept {
    std::swap(bstr_, other.bstr_);
    return *this;
  }
  ~UniqueBstr() { SysFreeString(bstr_); }

  BSTR get() const { return bstr_; }
  BSTR* Out() {
    SysFreeString(bstr_);
    bstr_ = nullptr;
    return &bstr_;
  }
  // The address of the held BSTR, for an in-out parameter.
  BSTR* Address() { return &bstr_; }
  BSTR Detach() { return std::exchange(bstr_, nullptr); }

 private:
  BSTR bstr_ = nullptr;
};

// Holds one VARIANT and clears it at its end.
class UniqueVariant {
 public:
  UniqueVariant() { VariantInit(&value_); }
  UniqueVariant(const UniqueVariant&) = delete;
  UniqueVariant& operator=(const UniqueVariant&) = delete;
  ~UniqueVariant() { VariantClear(&value_); }

  VARIANT* get() { return &value_; }
  const VARIANT* get() const { return &value_; }

 private:
  VARIANT value_;
};

// The text of a BSTR; a null BSTR is the empty text.
Text TextFromBstr(BSTR bstr);

}  // namespace brevantor
