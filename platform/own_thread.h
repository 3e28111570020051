// A thread of the plug-in's own that nobody has to wait for: it runs its
// body to the end on its own. The data-access component runs a
// connection's calls on one, so that a caller can stop waiting for a call
// that the database never answers.
//
// The thread may outlive every object of the plug-in. On Windows it holds a
// reference to the library that holds this code, so that the host cannot
// unload the library under it (released as the thread ends), and AwaitEnd
// returns at once. On Linux AwaitEnd joins a thread that ends within the
// bound, so that its libraries' per-thread data is freed before the
// process can exit. The body must never call into the host or into COM.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace brevantor {

class OwnThread {
 public:
  // Lets the thread go on.
  virtual ~OwnThread() = default;
  // Waits up to `bound` for the body and the thread to have ended, where
  // the platform needs it (above).
  virtual void AwaitEnd(std::chrono::milliseconds bound) = 0;
};

// Empty when the system cannot start a thread (the body is then not run).
std::unique_ptr<OwnThread> StartOwnThread(std::function<void()> body);

}  // namespace brevantor
