// What the load tests measure of this process.
#pragma once

#include <cstddef>

#include "db/empresa_teste.h"

namespace brevantor::reliability {

using namespace empresa_teste;

// Open file descriptors and resident pages of this process.
size_t DescritoresAbertos();
size_t PaginasResidentes();
// Bytes that the program has allocated and not freed (the sanitizer's count
// under ASan, the allocator's otherwise).
size_t BytesAlocados();
// Whether this is the sanitizer build, whose allocator holds freed blocks
// back and maps memory in steps of its own, so that the resident size says
// little about a small leak there.
bool ComSanitizador();

}  // namespace brevantor::reliability
