// The error numbers that the plug-in raises or meets, each by one name: the
// automation layer's run-time errors, as a host script sees them (their
// texts: platform/automation_errors.h), and the numbers of the data-access
// layer's own failures, as a data-access component of the host's kind gives
// them (a database's failure keeps the number its driver gives).
#pragma once

#include <cstdint>

namespace brevantor::error_number {

// The automation layer's run-time errors.
constexpr int32_t kInvalidProcedureCall = 5;
constexpr int32_t kOverflow = 6;
constexpr int32_t kOutOfMemory = 7;
constexpr int32_t kSubscriptOutOfRange = 9;
constexpr int32_t kTypeMismatch = 13;
constexpr int32_t kOutOfStackSpace = 28;
constexpr int32_t kInvalidUseOfNull = 94;
constexpr int32_t kObjectRequired = 424;
constexpr int32_t kObjectVariableNotSet = 91;
constexpr int32_t kMemberNotFound = 438;
constexpr int32_t kArgumentNotOptional = 449;
constexpr int32_t kWrongNumberOfArguments = 450;
constexpr int32_t kBadVariableType = 458;

// An unexpected failure of a component, as the HRESULT E_FAIL.
constexpr int32_t kUnspecifiedFailure = -2147467259;  // 0x80004005
// An operation on a connection that is not open, as ADO's "operation is not
// allowed when the object is closed".
constexpr int32_t kObjectClosed = 3704;
// A row that cannot be located for updating, as OLE DB's 0x80040E38.
constexpr int32_t kRowCannotBeLocated = -2147217864;

}  // namespace brevantor::error_number
