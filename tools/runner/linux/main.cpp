// brevantor-runner [--pasta-base DIR] SCRIPT|-
// Plays a host script against the plug-in and prints its transcript.
#include <iostream>
#include <optional>
#include <string>

#include "player.h"
#include "script/runner_factory.h"
#include "script/script_file.h"
#include "script/transcript.h"

namespace {

int Usage() {
  std::cerr << "usage: brevantor-runner [--pasta-base DIR] SCRIPT|-\n";
  return brevantor::script::kExitUsageError;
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

  auto statements = brevantor::script::ReadScriptFile(*script_path, std::cerr);
  if (!statements) return brevantor::script::kExitScriptError;

  bool played = false;
  {
    brevantor::script::Transcript transcript(std::cout);
    brevantor::runner::Player player(transcript,
                                     brevantor::runner::RunnerComponentFactory(pasta_base));
    played = player.Play(*statements);
  }
  std::cout.flush();
  return played ? 0 : brevantor::script::kExitObjectNotCreated;
}
