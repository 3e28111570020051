// A shared library that, when anything loads it, says so in the
// environment of the process that loaded it.
#include <cstdlib>

namespace {

[[gnu::constructor]] void Carregada() { setenv("BREVANTOR_ARMADILHA", "carregada", 1); }

}  // namespace
