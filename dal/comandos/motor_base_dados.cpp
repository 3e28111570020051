/*
 * Finds the engine name by a run-time cast; components lacking MotorBaseDados give empty text.
 */
#include "dal/comandos/motor_base_dados.h"

namespace brevantor {

Text NomeMotorDe(const DalLigacao& oDal) {
  const auto* motor = dynamic_cast<const MotorBaseDados*>(&oDal);
  return motor != nullptr ? motor->NomeMotor() : Text();
}

}  // namespace brevantor
