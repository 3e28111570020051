// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include "platform/own_thread.h"

namespace brevantor {
namespace {

struct Start {
  std::function<void()> body;
  HMODULE module;
};

DWORD WINAPI Run(LPVOID parameter) {
  Start* start = static_cast<Start*>(parameter);
  const HMODULE module = start->module;
  try {
    start->body();
  } catch (...) {
    // The body reports its own outcome; nothing may leave the thread.
  }
  delete start;
  // Releases this thread's reference to the library and ends the thread
  // without returning into the library's code.
  FreeLibraryAndExitThread(module, 0);
}

// The thread ends on its own; waiting for it could wait on the loader lock
// that a library detach holds.
class WindowsThread : public OwnThread {
 public:
  void AwaitEnd(std::chrono::milliseconds) override {}
};

}  // namespace

std::unique_ptr<OwnThread> StartOwnThread(std::function<void()> body) {
  HMODULE module = nullptr;
  // A reference of the thread's own to the library that holds this code.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCWSTR>(&StartOwnThread), &module)) {
    return nullptr;
  }
  auto* start = new Start{std::move(body), module};
  HANDLE thread = CreateThread(nullptr, 0, Run, start, 0, nullptr);
  if (thread == nullptr) {
    delete start;
    FreeLibrary(module);
    return nullptr;
  }
  CloseHandle(thread);
  return std::make_unique<WindowsThread>();
}

}  // namespace brevantor
