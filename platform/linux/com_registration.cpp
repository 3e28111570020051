#include "platform/com_registration.h"

namespace brevantor {

std::optional<ComRegistration> FindComRegistration(const Text&) { return std::nullopt; }

}  // namespace brevantor
