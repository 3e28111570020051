// brevantor-tool: explain and backfill, for the people who deploy and
// support the plug-in (see docs/tools.md). On Linux the command line is
// UTF-8 already, and the progress bar is redrawn in place on a terminal.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "ferramenta.h"

int main(int argc, char** argv) {
  std::vector<std::string> argumentos(argv + 1, argv + argc);
  const int codigo = brevantor::ferramenta::CorrerFerramenta(argumentos, std::cout, std::cerr,
                                                             isatty(STDERR_FILENO) == 1);
  std::cout.flush();
  return codigo;
}
