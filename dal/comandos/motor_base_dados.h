// The database engine behind a data-access component, for the commands that
// word a statement for the engine they run on. A component that does not
// offer it (an outside one, a test's) gets the portable statements.
#pragma once

#include <memory>

#include "platform/components.h"

namespace brevantor {

class MotorBaseDados {
 public:
  virtual ~MotorBaseDados() = default;
  // The engine's name as its driver gives it ("SQLite", "PostgreSQL",
  // "Microsoft SQL Server"); the empty text when there is no connection or
  // the driver does not say.
  virtual Text NomeMotor() const = 0;
};

// The engine of the component, or the empty text when it does not say.
Text NomeMotorDe(const DalLigacao& oDal);

}  // namespace brevantor
