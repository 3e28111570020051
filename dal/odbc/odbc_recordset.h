// The rows of a query held in memory, as the data-access component hands
// them out: all rows read, positioned on the first.
#pragma once

#include <vector>

#include "platform/components.h"

namespace brevantor::odbc {

class MemoryRecordset : public Recordset {
 public:
  MemoryRecordset(std::vector<Text> columns, std::vector<std::vector<Variant>> rows)
      : columns_(std::move(columns)), rows_(std::move(rows)) {}

  int32_t RecordCount() const override { return static_cast<int32_t>(rows_.size()); }
  void MoveFirst() override { current_ = 0; }
  bool Eof() const override { return current_ >= rows_.size(); }
  void MoveNext() override;
  Variant Fields(const Text& name) const override;

 private:
  std::vector<Text> columns_;
  std::vector<std::vector<Variant>> rows_;
  size_t current_ = 0;
};

// Error numbers of a recordset used wrongly.
inline constexpr int32_t kNoCurrentRow = 3021;
inline constexpr int32_t kColumnNotFound = 3265;

}  // namespace brevantor::odbc
