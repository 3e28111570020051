#include "platform/odbc_visibility.h"

namespace brevantor {

std::optional<Text> DataSourceVisibilityNotice() { return std::nullopt; }

}  // namespace brevantor
