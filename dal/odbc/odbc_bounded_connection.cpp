/*
 * Sends the ODBC work of one connection to its CallThread and turns a missed bound into a Failure.
 * Open allocates the handles and connects; Command, Query and Prepare each take a new statement
 * from NewStatement and hand a body to RunStatement, as Execute does with a prepared one.
 * RunStatement waits, cancels, waits again and at last gives the connection up. Bodies own copies
 * of their input and write results through shared pointers, because a body may still be running
 * after its caller has left. given_up_ and an empty handles_ both bar further statements.
 */
#include "dal/odbc/odbc_bounded_connection.h"

#include <algorithm>
#include <string>
#include <utility>

#include "dal/odbc/odbc_dbms.h"
#include "dal/odbc/odbc_parameters.h"
#include "dal/odbc/odbc_result.h"
#include "platform/own_thread.h"

namespace brevantor::odbc {
namespace {

// ODBC declares its input texts as non-const pointers, hence the cast.
SQLWCHAR* Chars(const Text& text) { return const_cast<SQLWCHAR*>(Wide(text)); }
SQLINTEGER Length(const Text& text) { return static_cast<SQLINTEGER>(text.size()); }

// SQL_NO_DATA passes as success: an UPDATE or DELETE that matches no row may return it.
void Check(const odbc::Handle& statement, SQLRETURN rc, const Text& secret) {
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    throw FailureFrom(statement, secret, u"The statement failed.");
  }
}

SQLRETURN Connect(const odbc::Handle& connection, const OdbcConnection& target) {
  auto length = [](const Text& s) { return static_cast<SQLSMALLINT>(s.size()); };
  if (target.use_connect) {
    return SQLConnectW(connection.Get(), Chars(target.dsn), length(target.dsn), Chars(target.user),
                       length(target.user), Chars(target.password), length(target.password));
  }
  // SQL_DRIVER_NOPROMPT makes an incomplete text fail instead of opening a dialog, which nobody
  // might be there to answer.
  return SQLDriverConnectW(connection.Get(), nullptr, Chars(target.text), length(target.text),
                           nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
}

Text Seconds(std::chrono::seconds seconds) { return FromUtf8(std::to_string(seconds.count())); }

}  // namespace

BoundedConnection::BoundedConnection(std::shared_ptr<ConnectionHandles> handles, Text password,
                                     const Waits& waits)
    : handles_(std::move(handles)),
      password_(std::move(password)),
      waits_(waits),
      thread_(std::make_unique<CallThread>()) {}

BoundedConnection::Opening BoundedConnection::Open(std::shared_ptr<odbc::Handle> environment,
                                                   const OdbcConnection& target,
                                                   const Waits& waits) {
  auto handles = std::make_shared<ConnectionHandles>();
  handles->connection = odbc::Handle::Allocate(SQL_HANDLE_DBC, environment->Get());
  if (!handles->connection) throw FailureFrom(*environment, {}, u"No ODBC connection handle.");
  handles->environment = std::move(environment);
  // The login timeout has to be set before the connect to have an effect. With zero the driver
  // keeps its own default.
  if (waits.login_seconds > 0) {
    SQLSetConnectAttrW(handles->connection.Get(), SQL_ATTR_LOGIN_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(waits.login_seconds)), 0);
  }
  // Built before the connect, since the connect already runs on its thread_, which the constructor
  // starts.
  auto connection = std::make_shared<BoundedConnection>(handles, target.password, waits);

  struct Outcome {
    SQLRETURN rc = SQL_ERROR;
    Diagnostics refusal;
    Text dbms;
  };
  // Shared with the call, which may still write to it after Open has returned on a timeout.
  auto outcome = std::make_shared<Outcome>();
  // A login bound of 15 s gives 15 + 3 = 18 s here, so that the driver's own timeout can report
  // first. Zero stays zero, which Run takes as no bound.
  const std::chrono::seconds bound = waits.login_seconds > 0
                                         ? std::chrono::seconds(waits.login_seconds) + kCancelGrace
                                         : std::chrono::seconds(0);
  const bool returned = connection->thread_->Run(
      [handles, target, outcome] {
        outcome->rc = Connect(handles->connection, target);
        if (SQL_SUCCEEDED(outcome->rc)) {
          outcome->dbms = DbmsName(handles->connection);
        } else {
          // Read on the connection thread right after the failed connect, before another call on
          // the handle can replace the diagnostics.
          outcome->refusal = ReadDiagnostics(SQL_HANDLE_DBC, handles->connection.Get());
        }
      },
      bound);
  // Not returned: the thread keeps the handles and frees them if the
  // driver ever returns.
  if (!returned) return {nullptr, {}, true};
  if (!SQL_SUCCEEDED(outcome->rc)) return {nullptr, outcome->refusal, false};
  connection->dbms_ = outcome->dbms;
  return {connection, {}, false};
}

void BoundedConnection::EnsureUsable() const {
  // Asked before handles_, because Close also empties handles_ on a connection given up, and the
  // caller should still hear the more telling reason.
  if (given_up_) {
    throw Failure(error_number::kObjectClosed, kSource,
                  u"The database connection was given up when the database stopped answering; "
                  u"the company must be opened again.",
                  kTimeoutState);
  }
  if (!handles_)
    throw Failure(error_number::kObjectClosed, kSource, u"The database connection is not open.");
}

std::shared_ptr<Statement> BoundedConnection::NewStatement() {
  EnsureUsable();
  auto statement = std::make_shared<Statement>();
  statement->handle = odbc::Handle::Allocate(SQL_HANDLE_STMT, handles_->connection.Get());
  if (!statement->handle) {
    throw FailureFrom(handles_->connection, password_, u"No ODBC statement handle.");
  }
  statement->owner = handles_;
  if (waits_.statement_seconds > 0) {
    // The driver's own bound, where it has one (a server's statement
    // timeout, the SQL Server drivers' client timer); the wait here bounds
    // the rest. A driver that cannot keep to it says so with a warning.
    SQLSetStmtAttrW(statement->handle.Get(), SQL_ATTR_QUERY_TIMEOUT,
                    reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(waits_.statement_seconds)),
                    0);
  }
  return statement;
}

// With a statement bound of 30 s the cancel goes out after 31 s and the connection is given up
// after 34 s. A bound of zero or less waits without end and never cancels. What the body throws
// before the cancel reaches the caller unchanged.
void BoundedConnection::RunStatement(const std::shared_ptr<Statement>& statement,
                                     std::function<void(const odbc::Handle&)> body) {
  EnsureUsable();
  const std::chrono::seconds bound(std::max(waits_.statement_seconds, 0));
  const std::chrono::seconds cancel_at = bound.count() > 0 ? bound + kCancelAfter : bound;
  if (thread_->Run([statement, body = std::move(body)] { body(statement->handle); }, cancel_at)) {
    return;
  }
  // The canceller keeps the statement while it asks; a driver whose cancel
  // waits on the silent server keeps its own thread.
  StartOwnThread([statement] { SQLCancel(statement->handle.Get()); });
  // A body that still completes despite the cancel counts as a success, and its result is used.
  try {
    if (thread_->Wait(kCancelGrace)) return;  // it ended as it was cancelled
  } catch (const Failure& f) {
    // The driver's number and SQLSTATE are kept; HYT00 fills in only where the driver gave no
    // state.
    throw Failure(f.Number(), kSource,
                  u"The statement did not finish within " + Seconds(cancel_at) +
                      u" s and was cancelled. " + f.Description(),
                  f.SqlState().empty() ? Text(kTimeoutState) : f.SqlState());
  }
  GiveUp(cancel_at + kCancelGrace);
}

// The flag is set before the throw, so that later calls stop in EnsureUsable. They must not reach
// thread_, whose Run requires that the previous call has returned.
void BoundedConnection::GiveUp(std::chrono::seconds waited) {
  given_up_ = true;
  throw Failure(error_number::kObjectClosed, kSource,
                u"The database did not answer within " + Seconds(waited) +
                    u" s, not even to a cancel; the connection was given up.",
                kTimeoutState);
}

int64_t BoundedConnection::Command(const Text& text, const std::vector<Variant>& values) {
  auto statement = NewStatement();
  // Held by both sides: after a give-up the body may still store its count here, when this frame
  // is long gone.
  auto changed = std::make_shared<int64_t>(-1);
  RunStatement(statement, [text, values, secret = password_, changed](const odbc::Handle& s) {
    // Lives until the body ends, so the bound buffers are still there while the statement
    // executes.
    BoundParameters bound(s, values, secret);
    Check(s, SQLExecDirectW(s.Get(), Chars(text), Length(text)), secret);
    *changed = RowsChanged(s, secret);
  });
  return *changed;
}

std::shared_ptr<Recordset> BoundedConnection::Query(const Text& text,
                                                    const std::vector<Variant>& values) {
  auto statement = NewStatement();
  auto rows = std::make_shared<std::shared_ptr<Recordset>>();
  // ReadResult is part of the body, so fetching the rows counts against the same bound as the
  // execution.
  RunStatement(statement, [text, values, secret = password_, rows](const odbc::Handle& s) {
    BoundParameters bound(s, values, secret);
    Check(s, SQLExecDirectW(s.Get(), Chars(text), Length(text)), secret);
    *rows = ReadResult(s, secret);
  });
  return *rows;
}

// The returned statement holds the connection's handles through its owner, so a Close does not
// disconnect while the caller keeps it.
std::shared_ptr<Statement> BoundedConnection::Prepare(const Text& text) {
  auto statement = NewStatement();
  RunStatement(statement, [text, secret = password_](const odbc::Handle& s) {
    Check(s, SQLPrepareW(s.Get(), Chars(text), Length(text)), secret);
  });
  return statement;
}

std::shared_ptr<Recordset> BoundedConnection::Execute(const std::shared_ptr<Statement>& prepared,
                                                      const std::vector<Variant>& values) {
  EnsureUsable();
  // Compares the handles by identity: a statement prepared on another BoundedConnection, or before
  // a reopening, is refused.
  if (prepared->owner != handles_) {
    throw Failure(error_number::kObjectClosed, kSource,
                  u"The prepared statement's connection is closed.");
  }
  auto rows = std::make_shared<std::shared_ptr<Recordset>>();
  RunStatement(prepared, [values, secret = password_, rows](const odbc::Handle& s) {
    // Whatever happens, the statement is left without a cursor and without
    // values, ready for the next run: the values unbound before their
    // buffers go, the cursor closed last.
    struct CursorClosed {
      const odbc::Handle& s;
      ~CursorClosed() { SQLFreeStmt(s.Get(), SQL_CLOSE); }
    } cursor_closed{s};
    // Declared between the two guards on purpose. Locals are destroyed in reverse order, which
    // gives: unbind, free the buffers, close the cursor.
    BoundParameters bound(s, values, secret);
    struct ValuesUnbound {
      const odbc::Handle& s;
      ~ValuesUnbound() { SQLFreeStmt(s.Get(), SQL_RESET_PARAMS); }
    } values_unbound{s};
    Check(s, SQLExecute(s.Get()), secret);
    *rows = ReadResult(s, secret);
  });
  return *rows;
}

void BoundedConnection::Close() {
  // Also makes a second Close harmless, since the first one leaves handles_ empty. The thread of a
  // connection given up may still be in a call, so nothing more is queued on it.
  if (given_up_ || !handles_) {
    handles_.reset();
    return;
  }
  // The last holder of the handles disconnects: here the thread, unless a
  // prepared statement still holds them.
  const std::chrono::seconds bound(std::max(waits_.statement_seconds, 0));
  // Moving handles_ into the call leaves the member empty at once and lets the thread drop this
  // reference, so a slow disconnect holds the caller only up to the bound. A bound of zero waits
  // until it is done.
  if (!thread_->Run([handles = std::move(handles_)]() mutable { handles.reset(); }, bound)) {
    given_up_ = true;
  }
}

}  // namespace brevantor::odbc
