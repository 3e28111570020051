#include "dal/odbc/odbc_call_thread.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

#include "dal/odbc/odbc_handle.h"

namespace brevantor::odbc {

// How long each side first watches for the other before it sleeps: the
// calls of a save follow each other closely, and a thread that sleeps
// between them waits to be woken each time, which a busy machine makes
// slow.
constexpr auto kWatch = std::chrono::microseconds(1000);

template <typename Condition>
void Watch(Condition condition) {
  const auto until = std::chrono::steady_clock::now() + kWatch;
  // Without giving the processor up: on a busy machine a yield would let
  // another program run its whole time slice first.
  while (!condition() && std::chrono::steady_clock::now() < until) {
  }
}

struct CallThread::State {
  std::mutex mutex;
  std::condition_variable changed;
  std::function<void()> call;
  // Changed under the mutex; read without it while watching.
  std::atomic<bool> pending = false;  // a call waits for the thread
  std::atomic<bool> running = false;  // the thread runs one
  std::atomic<bool> stop = false;
  std::exception_ptr thrown;

  void Serve() {
    std::unique_lock lock(mutex);
    for (;;) {
      lock.unlock();
      Watch([this] { return pending.load() || stop.load(); });
      lock.lock();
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
  Watch([this] { return !state_->running.load(); });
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
