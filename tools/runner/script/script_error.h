// The error of a host script that cannot be played.
#pragma once

#include <stdexcept>
#include <string>

namespace brevantor::script {

// The line (from 1) and what is wrong with it.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message),
        line_(line),
        message_(message) {}
  int Line() const { return line_; }
  const std::string& Message() const { return message_; }

 private:
  int line_;
  std::string message_;
};

}  // namespace brevantor::script
