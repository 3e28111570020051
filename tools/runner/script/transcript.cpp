#include "script/transcript.h"

namespace brevantor::script {

void Transcript::Line(const std::string& text) { out_ << text << '\n'; }

void Transcript::Statement(const script::Statement& statement) {
  Line("> " + FormatStatement(statement));
}

void Transcript::Box(const Text& title, uint32_t style, const Text& text) {
  Line("  box " + QuoteText(title) + " " + std::to_string(style) + " " + QuoteText(text));
}

void Transcript::Result(const Variant& value) { Line("  = " + FormatVariant(value)); }

void Transcript::Argument(const std::string& name, const Variant& value) {
  Line("  " + name + " = " + FormatVariant(value));
}

void Transcript::ObjectArgument(const std::string& name, bool refers_to_object) {
  Line("  " + name + " = " + (refers_to_object ? "Object" : "Nothing"));
}

void Transcript::Failure(int32_t number, const Text& description) {
  Line("  failure " + std::to_string(number) + " " + QuoteText(description));
}

}  // namespace brevantor::script
