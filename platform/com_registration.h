// How the registry of this process's bitness registers a COM class, as a
// host of that bitness meets it when it creates the class by its ProgID.
#pragma once

#include <optional>

#include "platform/variant.h"

namespace brevantor {

struct ComRegistration {
  bool registered = false;  // the ProgID names a class whose server file exists
  Text class_id;            // "{...}"
  Text server;              // the class's InprocServer32
  Text version;             // the class's VERSION
  Text reason;              // why it is not registered
};

// Nothing on a platform without COM.
std::optional<ComRegistration> FindComRegistration(const Text& prog_id);

}  // namespace brevantor
