// brevantor-tool as a function: the command line read, the command run on
// the installation's components (with the base folder that --pasta-base
// names), its report written; the result is the exit code.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace brevantor::ferramenta {

// Exit code of a command line that cannot be read.
inline constexpr int kErroDeUso = 2;

// terminal: whether erros is a terminal (progress redrawn in place).
int CorrerFerramenta(const std::vector<std::string>& argumentos, std::ostream& saida,
                     std::ostream& erros, bool terminal);

}  // namespace brevantor::ferramenta
