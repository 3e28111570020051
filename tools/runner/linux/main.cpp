// brevantor-runner [--pasta-base DIR] SCRIPT|-
// Plays a host script against the plug-in and prints its transcript.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "player.h"
#include "script/runner_factory.h"
#include "script/script_reader.h"
#include "script/transcript.h"

namespace {

constexpr int kScriptError = 1;
constexpr int kUsageError = 2;
constexpr int kObjectNotCreated = 3;

int Usage() {
  std::cerr << "usage: brevantor-runner [--pasta-base DIR] SCRIPT|-\n";
  return kUsageError;
}

bool ReadAll(const std::string& path, std::string& contents) {
  if (path == "-") {
    contents.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<brevantor::Text> pasta_base;
  std::optional<std::string> script_path;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--pasta-base") {
      if (++i == argc) return Usage();
      pasta_base = brevantor::FromUtf8(argv[i]);
    } else if (!script_path && (argument == "-" || argument.rfind("-", 0) != 0)) {
      script_path = argument;
    } else {
      return Usage();
    }
  }
  if (!script_path) return Usage();

  std::string contents;
  if (!ReadAll(*script_path, contents)) {
    std::cerr << *script_path << ": cannot be read\n";
    return kScriptError;
  }
  if (contents.rfind("\xEF\xBB\xBF", 0) == 0) contents.erase(0, 3);

  std::vector<brevantor::script::Statement> statements;
  try {
    statements = brevantor::script::ReadScript(contents);
  } catch (const brevantor::script::ScriptError& error) {
    std::cerr << *script_path << ":" << error.Line() << ": " << error.Message() << "\n";
    return kScriptError;
  }

  bool played = false;
  {
    brevantor::script::Transcript transcript(std::cout);
    brevantor::runner::Player player(transcript,
                                     brevantor::runner::RunnerComponentFactory(pasta_base));
    played = player.Play(statements);
  }
  std::cout.flush();
  return played ? 0 : kObjectNotCreated;
}
