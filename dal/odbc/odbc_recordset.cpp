#include "dal/odbc/odbc_recordset.h"

#include "dal/odbc/odbc_handle.h"
#include "platform/ascii_case.h"

namespace brevantor::odbc {
namespace {

bool SameName(const Text& a, const Text& b) { return SameAsciiLetters(a, b); }

}  // namespace

void MemoryRecordset::MoveNext() {
  if (Eof())
    throw Failure(kNoCurrentRow, kSource, u"There is no current row: the end was reached.");
  ++current_;
}

Variant MemoryRecordset::Fields(const Text& name) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (SameName(columns_[i], name)) {
      if (Eof()) {
        throw Failure(kNoCurrentRow, kSource, u"There is no current row: the end was reached.");
      }
      return rows_[current_][i];
    }
  }
  throw Failure(kColumnNotFound, kSource, u"The result has no column named " + name + u".");
}

}  // namespace brevantor::odbc
