// brevantor-tool as a function: the command line read, the command run on
// the installation's components (with the base folder that --pasta-base
// names), its report written; the result is the exit code.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "progresso.h"

namespace brevantor::ferramenta {

// Exit code of a command line that cannot be read.
inline constexpr int kErroDeUso = 2;

// progresso: what erros can show of the progress of a long run (--quiet
// shows none). A report that cannot be written whole to saida is told on
// erros with the system's reason, and the exit code is 1; an erros that
// cannot be written, which nothing can tell, makes an exit code of 0 a 1.
int CorrerFerramenta(const std::vector<std::string>& argumentos, std::ostream& saida,
                     std::ostream& erros, ModoProgresso progresso);

// The progress that a standard error can show: redrawn on a terminal that
// follows the terminal sequences, none elsewhere or when TERM is "dumb".
ModoProgresso ModoDoTerminal(bool terminal, const char* term);

}  // namespace brevantor::ferramenta
