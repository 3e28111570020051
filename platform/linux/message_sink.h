// Where message boxes go on Linux, which has no windowing layer of its own
// for the plug-in: by default one readable line on standard error. A test or
// the host-script runner installs a sink of its own for the current thread.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/variant.h"

namespace brevantor {

using MessageSink = std::function<void(const Text& text, const Text& title, uint32_t style)>;

// Installs a sink for this thread while it lives; the previous one comes
// back at its end.
class MessageSinkScope {
 public:
  explicit MessageSinkScope(MessageSink sink);
  ~MessageSinkScope();
  MessageSinkScope(const MessageSinkScope&) = delete;
  MessageSinkScope& operator=(const MessageSinkScope&) = delete;

 private:
  MessageSink previous_;
};

}  // namespace brevantor
