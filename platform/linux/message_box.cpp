#include "platform/message_box.h"

#include <cstdio>
#include <string>
#include <utility>

#include "message_sink.h"

namespace brevantor {
namespace {

thread_local MessageSink current_sink;

// Line breaks are written as \r and \n so that a box stays one line.
std::string OneLine(const Text& text) {
  std::string out;
  for (char c : ToUtf8(text)) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

MessageSinkScope::MessageSinkScope(MessageSink sink) : previous_(std::move(current_sink)) {
  current_sink = std::move(sink);
}

MessageSinkScope::~MessageSinkScope() { current_sink = std::move(previous_); }

void ShowMessageBox(const Text& text, const Text& title, uint32_t style) {
  // The windowing layer reads both as texts that end at their first NUL.
  const Text shown_text = text.substr(0, text.find(u'\0'));
  const Text shown_title = title.substr(0, title.find(u'\0'));
  if (current_sink) {
    current_sink(shown_text, shown_title, style);
    return;
  }
  std::fprintf(stderr, "[%s] %s (style %u)\n", OneLine(shown_title).c_str(),
               OneLine(shown_text).c_str(), static_cast<unsigned>(style));
}

}  // namespace brevantor
