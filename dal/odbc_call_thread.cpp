#include "dal/odbc_call_thread.h"

#include <condition_variable>
#include <exception>
#include <mutex>

#include "dal/odbc_handle.h"

namespace brevantor::odbc {

struct CallThread::State {
  std::mutex mutex;
  std::condition_variable changed;
  std::function<void()> call;
  bool pending = false;  // a call waits for the thread
  bool running = false;  // the thread runs one
  bool stop = false;
  std::exception_ptr thrown;

  void Serve() {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return pending || stop; });
      if (!pending) return;
      std::function<void()> next = std::move(call);
      pending = false;
      lock.unlock();
      std::exception_ptr error;
      try {
        next();
      } catch (...) {
        error = std::current_exception();
      }
      // What the call holds goes here, on this thread, before the caller
      // hears of its end.
      next = nullptr;
      lock.lock();
      thrown = error;
      running = false;
      changed.notify_all();
    }
  }
};

CallThread::CallThread()
    : state_(std::make_shared<State>()),
      thread_(StartOwnThread([state = state_] { state->Serve(); })) {
  if (!thread_) {
    throw Failure(kOdbcFailure, kSource, u"No thread could be started for the connection's calls.");
  }
}

CallThread::~CallThread() {
  bool idle = false;
  {
    std::lock_guard lock(state_->mutex);
    state_->stop = true;
    idle = !state_->running;
    state_->changed.notify_all();
  }
  if (idle) thread_->AwaitEnd(std::chrono::seconds(1));
}

bool CallThread::Run(std::function<void()> call, std::chrono::milliseconds bound) {
  {
    std::lock_guard lock(state_->mutex);
    state_->call = std::move(call);
    state_->pending = true;
    state_->running = true;
    state_->thrown = nullptr;
    state_->changed.notify_all();
  }
  return Wait(bound);
}

bool CallThread::Wait(std::chrono::milliseconds bound) {
  std::unique_lock lock(state_->mutex);
  auto returned = [this] { return !state_->running; };
  if (bound.count() > 0) {
    if (!state_->changed.wait_for(lock, bound, returned)) return false;
  } else {
    state_->changed.wait(lock, returned);
  }
  if (std::exception_ptr thrown = std::exchange(state_->thrown, nullptr)) {
    std::rethrow_exception(thrown);
  }
  return true;
}

}  // namespace brevantor::odbc
