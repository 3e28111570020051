// Writes the transcript of a played host script: the same bytes on every
// platform for the same calls and the same answers.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/variant.h"
#include "script/script_reader.h"

namespace brevantor::script {

class Transcript {
 public:
  explicit Transcript(std::ostream& out) : out_(out) {}

  // "> " and the statement, before it runs.
  void Statement(const script::Statement& statement);
  // A message box shown while the statement ran.
  void Box(const Text& title, uint32_t style, const Text& text);
  // The member's result.
  void Result(const Variant& value);
  // A by-reference argument after the call.
  void Argument(const std::string& name, const Variant& value);
  void ObjectArgument(const std::string& name, bool refers_to_object);
  // A failure that the member let through to its caller.
  void Failure(int32_t number, const Text& description);

 private:
  void Line(const std::string& text);
  std::ostream& out_;
};

}  // namespace brevantor::script
