#pragma once

#include "platform/variant.h"

namespace brevantor {

// The screen as the windowing layer gives it, reached by member name:
// Width, Height, TwipsPerPixelX and TwipsPerPixelY, all in the unit of a
// form's position and size.
ObjectRef ObterEcra();

// Puts another screen in place of the real one for the current thread, for
// as long as the object lives: ObterEcra() returns the given object. The
// screen in place before comes back when it ends, so substitutes may nest.
class EcraSubstituto {
 public:
  explicit EcraSubstituto(ObjectRef ecra);
  ~EcraSubstituto();
  EcraSubstituto(const EcraSubstituto&) = delete;
  EcraSubstituto& operator=(const EcraSubstituto&) = delete;

 private:
  ObjectRef anterior_;
};

}  // namespace brevantor
