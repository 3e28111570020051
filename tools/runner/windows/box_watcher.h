// Plays the user in front of the message boxes: a thread of its own finds
// each box that this process shows, notes its title, text and style, and
// presses its button, so that the plug-in's modal boxes return.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/variant.h"

namespace brevantor::runner {

struct SeenBox {
  Text title;
  Text text;
  uint32_t style = 0;  // icon and buttons, as MessageBox takes them
};

class BoxWatcher {
 public:
  BoxWatcher();
  ~BoxWatcher();
  BoxWatcher(const BoxWatcher&) = delete;
  BoxWatcher& operator=(const BoxWatcher&) = delete;

  // The boxes closed since the last call, in the order they were shown.
  std::vector<SeenBox> Take();

 private:
  void Watch();
  void Handle(HWND box);

  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<SeenBox> seen_;
  std::thread thread_;
};

}  // namespace brevantor::runner
