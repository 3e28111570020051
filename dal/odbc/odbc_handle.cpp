#include "dal/odbc/odbc_handle.h"

#include <algorithm>
#include <vector>

#include "platform/withheld_message.h"

namespace brevantor::odbc {

Handle Handle::Allocate(SQLSMALLINT type, SQLHANDLE parent) {
  SQLHANDLE handle = SQL_NULL_HANDLE;
  SQLRETURN rc = SQLAllocHandle(type, parent, &handle);
  if (!SQL_SUCCEEDED(rc)) return Handle();
  return Handle(type, handle);
}

void Handle::Reset() {
  if (handle_ == SQL_NULL_HANDLE) return;
  if (type_ == SQL_HANDLE_STMT) SQLFreeStmt(handle_, SQL_CLOSE);
  if (type_ == SQL_HANDLE_DBC) SQLDisconnect(handle_);  // fails harmlessly when not connected
  SQLFreeHandle(type_, handle_);
  handle_ = SQL_NULL_HANDLE;
}

Diagnostics ReadDiagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  Diagnostics d;
  if (handle == SQL_NULL_HANDLE) return d;
  for (SQLSMALLINT record = 1;; ++record) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    std::vector<SQLWCHAR> message(1024);
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRecW(type, handle, record, state, &native, message.data(),
                                  static_cast<SQLSMALLINT>(message.size()), &length);
    if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
      message.resize(static_cast<size_t>(length) + 1);
      rc = SQLGetDiagRecW(type, handle, record, state, &native, message.data(),
                          static_cast<SQLSMALLINT>(message.size()), &length);
    }
    if (!SQL_SUCCEEDED(rc)) break;
    Text st(reinterpret_cast<const char16_t*>(state));
    size_t n = std::min(static_cast<size_t>(std::max<SQLSMALLINT>(length, 0)), message.size() - 1);
    Text msg(reinterpret_cast<const char16_t*>(message.data()), n);
    while (!msg.empty() && (msg.back() == u'\n' || msg.back() == u'\r')) msg.pop_back();
    if (record == 1) {
      d.native_error = native;
      d.first_state = st;
    }
    if (!d.text.empty()) d.text += u'\n';
    d.text += u"[" + st + u"] " + msg;
  }
  return d;
}

Failure FailureFrom(const Handle& handle, const Text& secret, const Text& context) {
  Diagnostics d = ReadDiagnostics(handle.Type(), handle.Get());
  Text description = d.text.empty() ? context : WithholdSecrets(d.text, secret);
  int32_t number = d.native_error != 0 ? d.native_error : kOdbcFailure;
  return Failure(number, kSource, description, d.first_state);
}

}  // namespace brevantor::odbc
