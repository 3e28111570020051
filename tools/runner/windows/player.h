// Plays the statements of a host script through COM, as the host would,
// and writes the transcript.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oaidl.h>

#include <string>
#include <vector>

#include "box_watcher.h"
#include "platform/windows/com_ptr.h"
#include "script/script_reader.h"
#include "script/transcript.h"

namespace brevantor::runner {

class Player {
 public:
  explicit Player(script::Transcript& transcript) : transcript_(transcript) {}
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Plays every statement; returns false when an object could not be
  // created, which ends the play at that statement.
  bool Play(const std::vector<script::Statement>& statements);

 private:
  struct Named {
    std::string name;
    ComPtr<IDispatch> object;
  };

  bool Create(const script::Statement& statement);
  void Release(const std::string& name);
  IDispatch* Find(const std::string& name);
  void Call(IDispatch* solucao, const script::Statement& statement);
  void Property(IDispatch* result, const script::Statement& statement);
  // The boxes shown during the last call, in order.
  void WriteBoxes();

  script::Transcript& transcript_;
  BoxWatcher watcher_;
  std::vector<Named> objects_;  // in the order of their creation
};

}  // namespace brevantor::runner
