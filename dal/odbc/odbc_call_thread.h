// The thread on which the ODBC calls of one connection run, one at a time,
// and the caller's bounded wait for each. A call that the database never
// answers (a server that stopped, a path that drops every packet) keeps
// its thread; the caller leaves at the bound and the thread ends once the
// call returns, if ever.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/own_thread.h"

namespace brevantor::odbc {

class CallThread {
 public:
  // A Failure when the system cannot start a thread.
  CallThread();
  // The thread ends after the call it runs, if any. An idle thread is
  // waited for a moment (OwnThread::AwaitEnd); one still in a call is not.
  ~CallThread();
  CallThread(const CallThread&) = delete;
  CallThread& operator=(const CallThread&) = delete;

  // Runs `call` on the thread and waits for it up to `bound` (zero: no
  // bound). True when it returned in time, what it threw thrown here;
  // false when it had not: it goes on on the thread, so that everything it
  // uses must be its own. The previous call must have returned.
  bool Run(std::function<void()> call, std::chrono::milliseconds bound);

  // After a Run that answered false: waits up to `bound` more for the call,
  // as Run does.
  bool Wait(std::chrono::milliseconds bound);

 private:
  struct State;
  std::shared_ptr<State> state_;
  std::unique_ptr<OwnThread> thread_;
};

}  // namespace brevantor::odbc
