// Plays the statements of a host script against the plug-in classes and
// writes the transcript.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/components.h"
#include "plugin/result.h"
#include "plugin/solucao.h"
#include "script/script_reader.h"
#include "script/transcript.h"

namespace brevantor::runner {

class Player {
 public:
  Player(script::Transcript& transcript, std::shared_ptr<ComponentFactory> factory);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Plays every statement; returns false when an object could not be
  // created, which ends the play at that statement.
  bool Play(const std::vector<script::Statement>& statements);

 private:
  using Object = std::variant<std::unique_ptr<Solucao>, std::unique_ptr<Result>>;
  struct Named {
    std::string name;
    Object object;
  };

  bool Create(const script::Statement& statement);
  void Release(const std::string& name);
  Object& Find(const std::string& name);
  void Call(Solucao& solucao, const script::Statement& statement);
  void Property(Result& result, const script::Statement& statement);

  script::Transcript& transcript_;
  std::shared_ptr<ComponentFactory> factory_;
  std::vector<Named> objects_;  // in the order of their creation
};

}  // namespace brevantor::runner
