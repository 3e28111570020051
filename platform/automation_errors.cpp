#include "platform/automation_errors.h"

namespace brevantor {
namespace {

struct AutomationError {
  int32_t number;
  const char16_t* text;
};

constexpr AutomationError kAutomationErrors[] = {
    {error_number::kInvalidProcedureCall, u"Invalid procedure call or argument"},
    {error_number::kOverflow, u"Overflow"},
    {error_number::kOutOfMemory, u"Out of memory"},
    {error_number::kSubscriptOutOfRange, u"Subscript out of range"},
    {error_number::kTypeMismatch, u"Type mismatch"},
    {error_number::kOutOfStackSpace, u"Out of stack space"},
    {error_number::kObjectVariableNotSet, u"Object variable or With block variable not set"},
    {error_number::kInvalidUseOfNull, u"Invalid use of Null"},
    {error_number::kObjectRequired, u"Object required"},
    {error_number::kMemberNotFound, u"Object doesn't support this property or method"},
    {error_number::kArgumentNotOptional, u"Argument not optional"},
    {error_number::kWrongNumberOfArguments,
     u"Wrong number of arguments or invalid property assignment"},
    {error_number::kBadVariableType,
     u"Variable uses an Automation type not supported in Visual Basic"},
};

}  // namespace

Text AutomationErrorText(int32_t number) {
  for (const AutomationError& error : kAutomationErrors) {
    if (error.number == number) return error.text;
  }
  return Text();
}

Failure AutomationFailure(int32_t number, Text source, const Text& detail) {
  Text text = AutomationErrorText(number);
  if (!detail.empty()) text += u": " + detail;
  return Failure(number, std::move(source), std::move(text));
}

}  // namespace brevantor
