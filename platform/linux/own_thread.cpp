#include "platform/own_thread.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace brevantor {
namespace {

struct Ending {
  std::mutex mutex;
  std::condition_variable ended_changed;
  bool ended = false;
};

class LinuxThread : public OwnThread {
 public:
  LinuxThread(std::thread thread, std::shared_ptr<Ending> ending)
      : thread_(std::move(thread)), ending_(std::move(ending)) {}
  ~LinuxThread() override {
    if (thread_.joinable()) thread_.detach();
  }

  void AwaitEnd(std::chrono::milliseconds bound) override {
    if (!thread_.joinable()) return;
    std::unique_lock lock(ending_->mutex);
    if (!ending_->ended_changed.wait_for(lock, bound, [this] { return ending_->ended; })) return;
    lock.unlock();
    thread_.join();  // past its body: it is ending
  }

 private:
  std::thread thread_;
  std::shared_ptr<Ending> ending_;
};

}  // namespace

std::unique_ptr<OwnThread> StartOwnThread(std::function<void()> body) {
  auto ending = std::make_shared<Ending>();
  try {
    std::thread thread([body = std::move(body), ending] {
      try {
        body();
      } catch (...) {
        // The body reports its own outcome; nothing may leave the thread.
      }
      std::lock_guard lock(ending->mutex);
      ending->ended = true;
      ending->ended_changed.notify_all();
    });
    return std::make_unique<LinuxThread>(std::move(thread), std::move(ending));
  } catch (const std::system_error&) {
    return nullptr;
  }
}

}  // namespace brevantor
