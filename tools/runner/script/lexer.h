// Splits one line of a host script into tokens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/variant.h"

namespace brevantor::script {

struct Token {
  enum class Kind {
    Identifier,  // [A-Za-z_][A-Za-z0-9_]*
    Number,      // -?digits(.digits)?([eE][+-]?digits)?
    String,      // "..." with its escapes resolved
    Punct,       // one of ( ) [ ] { } , : . =
    End,         // the end of the line, or a # that starts a comment
  };
  Kind kind = Kind::End;
  std::string text;       // as written (for a String: without its quotes, unresolved)
  Text string;            // String: the text it stands for
  bool integral = false;  // Number: no fraction and no exponent
};

// The tokens of a line, ending with an End token; throws ScriptError with
// the line number for a character or escape it cannot read.
std::vector<Token> Tokenize(std::string_view line, int line_number);

}  // namespace brevantor::script
