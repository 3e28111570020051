// One open ODBC connection whose every call ends within its bound on the
// caller's side, whatever the database does.
//
// The calls run on a thread of the connection's own (dal/odbc/odbc_call_thread.h)
// and the caller waits for each at most: the login bound for the connect,
// the statement bound for a statement or the close. A statement still
// running kCancelAfter past its bound is cancelled (SQLCancel: the SQLite driver interrupts
// it, the PostgreSQL driver asks the server to cancel it, the SQL Server
// drivers send an attention); when it has not stopped kCancelGrace later the
// connection is given up: the caller gets a Failure at once and every later
// call fails alike, while the thread keeps the call and the handles it
// uses, and frees them if it ever returns. A connect that has not returned
// at its bound and kCancelGrace is given up the same way.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "dal/odbc/odbc_call_thread.h"
#include "dal/odbc/odbc_connect.h"
#include "dal/odbc/odbc_handle.h"
#include "platform/components.h"

namespace brevantor::odbc {

// How long past its bound a statement is left to the driver's own bound
// (a busy or statement timeout that ends it with the driver's own message)
// before it is cancelled here, and how long it then still has to stop.
inline constexpr std::chrono::seconds kCancelAfter{1};
inline constexpr std::chrono::seconds kCancelGrace{3};

// SQLSTATE of a call that ran out of time (the ODBC "timeout expired").
inline constexpr char16_t kTimeoutState[] = u"HYT00";

// An environment and a connection handle, freed connection first.
struct ConnectionHandles {
  std::shared_ptr<Handle> environment;
  Handle connection;
};

// A statement handle and the connection that it belongs to, which it keeps
// until it is freed, on whichever thread lets it go last.
struct Statement {
  std::shared_ptr<ConnectionHandles> owner;
  Handle handle;
};

class BoundedConnection : public std::enable_shared_from_this<BoundedConnection> {
 public:
  struct Opening {
    std::shared_ptr<BoundedConnection> connection;  // empty: not connected
    Diagnostics refusal;                            // why not, as the driver said
    bool timed_out = false;                         // the driver did not answer in time
  };

  // Connects to `target` on a new connection thread.
  static Opening Open(std::shared_ptr<Handle> environment, const OdbcConnection& target,
                      const Waits& waits);

  // SQL_DBMS_NAME, as the driver told it when the connection opened.
  const Text& Dbms() const { return dbms_; }
  // The connection handle, for the support tool's catalog questions (asked
  // on the caller's thread, between calls).
  SQLHDBC Handle() const { return handles_->connection.Get(); }

  int64_t Command(const Text& text, const std::vector<Variant>& values);
  std::shared_ptr<Recordset> Query(const Text& text, const std::vector<Variant>& values);

  // A statement prepared once, run by Execute with each call's values.
  std::shared_ptr<Statement> Prepare(const Text& text);
  std::shared_ptr<Recordset> Execute(const std::shared_ptr<Statement>& prepared,
                                     const std::vector<Variant>& values);

  // Disconnects within the statement bound; a connection given up is only
  // let go.
  void Close();

  BoundedConnection(std::shared_ptr<ConnectionHandles> handles, Text password, const Waits& waits);

 private:
  std::shared_ptr<Statement> NewStatement();
  // Runs `body` on the connection thread with `statement`, bounded as above.
  void RunStatement(const std::shared_ptr<Statement>& statement,
                    std::function<void(const odbc::Handle&)> body);
  [[noreturn]] void GiveUp(std::chrono::seconds waited);
  void EnsureUsable() const;

  std::shared_ptr<ConnectionHandles> handles_;
  Text password_;
  Waits waits_;
  Text dbms_;
  std::unique_ptr<CallThread> thread_;
  bool given_up_ = false;
};

}  // namespace brevantor::odbc
