#include "dal/odbc_recordset.h"

#include "dal/odbc_handle.h"

namespace brevantor::odbc {
namespace {

char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c; }

bool SameName(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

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
