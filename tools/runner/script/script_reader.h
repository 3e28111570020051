// Reads a host script: one host call a line, checked against the interfaces
// of the two public classes before anything runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/literal.h"
#include "script/members.h"
#include "script/script_error.h"

namespace brevantor::script {

struct Statement {
  enum class Kind {
    New,      // new Solucao s1
    Release,  // release s1
    Call,     // s1.Member(arguments)
    Put,      // r1.Property = value
    Get,      // r1.Property
  };
  Kind kind = Kind::Call;
  int line = 0;
  ClassKind class_kind = ClassKind::Solucao;  // the class of the object
  std::string object;                         // the object's name in the script
  const Method* method = nullptr;             // Call
  const ResultProperty* property = nullptr;   // Put, Get
  std::vector<Literal> arguments;             // Call: in parameter order; Put: the value
};

// Reads a whole script; throws ScriptError at the first line that is wrong.
std::vector<Statement> ReadScript(std::string_view script);

// Reads one value literal (as an argument is written); throws ScriptError
// with line 1 when it is not one.
Literal ReadLiteral(std::string_view text);

// The statement as the transcript echoes it.
std::string FormatStatement(const Statement& statement);

}  // namespace brevantor::script
