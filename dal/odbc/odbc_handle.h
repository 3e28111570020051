// ODBC handles owned by RAII, and the failures built from their diagnostics.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "odbc_headers.h"
#include "platform/error_numbers.h"
#include "platform/variant.h"

namespace brevantor::odbc {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "ODBC wide texts must be UTF-16");

inline SQLWCHAR* Wide(Text& s) { return reinterpret_cast<SQLWCHAR*>(s.data()); }
inline const SQLWCHAR* Wide(const Text& s) { return reinterpret_cast<const SQLWCHAR*>(s.c_str()); }

// One ODBC handle of a given type, freed when the object goes. A connection
// handle that is still connected is disconnected first.
class Handle {
 public:
  Handle() = default;
  Handle(SQLSMALLINT type, SQLHANDLE handle) : type_(type), handle_(handle) {}
  ~Handle() { Reset(); }
  Handle(Handle&& other) noexcept
      : type_(other.type_), handle_(std::exchange(other.handle_, nullptr)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Reset();
      type_ = other.type_;
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  // Allocates a handle of `type` under `parent`; an empty Handle when the
  // driver manager refuses.
  static Handle Allocate(SQLSMALLINT type, SQLHANDLE parent);

  SQLHANDLE Get() const { return handle_; }
  SQLSMALLINT Type() const { return type_; }
  explicit operator bool() const { return handle_ != SQL_NULL_HANDLE; }
  void Reset();

 private:
  SQLSMALLINT type_ = 0;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// The diagnostic records of a handle: the first record's native error and
// SQLSTATE, and every record as "[SQLSTATE] message", one a line.
struct Diagnostics {
  SQLINTEGER native_error = 0;
  Text first_state;
  Text text;
};
Diagnostics ReadDiagnostics(SQLSMALLINT type, SQLHANDLE handle);

// Error number of a failure whose driver gave no native error.
inline constexpr int32_t kOdbcFailure = error_number::kUnspecifiedFailure;
inline constexpr char16_t kSource[] = u"DalLigacao";

// A Failure from the handle's diagnostics, withheld when they hold `secret`
// (the connection's password); `context` says what was being done when the
// driver gave none.
Failure FailureFrom(const Handle& handle, const Text& secret, const Text& context);

}  // namespace brevantor::odbc
