#pragma once

#include "platform/variant.h"

namespace brevantor {

// The screen as the windowing layer gives it, reached by member name:
// Width, Height, TwipsPerPixelX and TwipsPerPixelY, all in the unit of a
// form's position and size.
ObjectRef CurrentScreen();

// Puts another screen in place of the real one for the current thread, for
// as long as the object lives: CurrentScreen() returns the given object. The
// screen in place before comes back when it ends, so stand-ins may nest.
class ScreenStandIn {
 public:
  explicit ScreenStandIn(ObjectRef screen);
  ~ScreenStandIn();
  ScreenStandIn(const ScreenStandIn&) = delete;
  ScreenStandIn& operator=(const ScreenStandIn&) = delete;

 private:
  ObjectRef previous_;
};

}  // namespace brevantor
