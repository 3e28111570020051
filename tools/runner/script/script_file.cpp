#include "script/script_file.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace brevantor::script {

std::optional<std::vector<Statement>> ReadScriptFile(const std::string& path,
                                                     std::ostream& errors) {
  std::string contents;
  if (path == "-") {
    contents.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      errors << path << ": cannot be read\n";
      return std::nullopt;
    }
    contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  if (contents.rfind("\xEF\xBB\xBF", 0) == 0) contents.erase(0, 3);
  try {
    return ReadScript(contents);
  } catch (const ScriptError& error) {
    errors << path << ":" << error.Line() << ": " << error.Message() << "\n";
    return std::nullopt;
  }
}

}  // namespace brevantor::script
