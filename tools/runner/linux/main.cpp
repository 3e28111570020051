// brevantor-runner [--pasta-base DIR] SCRIPT|-
// Plays a host script against the plug-in and prints its transcript.
#include <getopt.h>

#include <iostream>
#include <optional>
#include <string>

#include "player.h"
#include "script/runner_factory.h"
#include "script/script_file.h"
#include "script/transcript.h"

namespace {

constexpr char kUsage[] =
    "usage: brevantor-runner [--pasta-base DIR] SCRIPT|-\n"
    "Plays a host script (\"-\": standard input) against the plug-in and prints its\n"
    "transcript (see docs/host-scripts.md).\n"
    "  --pasta-base DIR  the base folder the plug-in's components name\n"
    "  -h, --help        this text\n"
    "  --version         the version of the build\n";

int UsageError(const std::string& reason) {
  std::cerr << "brevantor-runner: " << reason << "\n" << kUsage;
  return brevantor::script::kExitUsageError;
}

enum Option : int { kHelp = 'h', kBaseFolder = 256, kVersion };

}  // namespace

int main(int argc, char** argv) {
  static const option kOptions[] = {
      {"pasta-base", required_argument, nullptr, kBaseFolder},
      {"help", no_argument, nullptr, kHelp},
      {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  };
  std::optional<brevantor::Text> pasta_base;
  opterr = 0;  // the errors are told below, with the usage
  for (;;) {
    const int option = getopt_long(argc, argv, ":h", kOptions, nullptr);
    if (option == -1) break;
    switch (option) {
      case kBaseFolder:
        pasta_base = brevantor::FromUtf8(optarg);
        break;
      case kHelp:
        std::cout << kUsage;
        return 0;
      case kVersion:
        std::cout << "brevantor-runner " << BREVANTOR_VERSION << "\n";
        return 0;
      case ':':
        return UsageError(std::string("option ") + argv[optind - 1] + " needs a value");
      default:
        return UsageError(std::string("unknown option ") + argv[optind - 1]);
    }
  }
  if (argc - optind != 1) return UsageError("one SCRIPT is needed (\"-\" for standard input)");
  const std::string script_path = argv[optind];

  auto statements = brevantor::script::ReadScriptFile(script_path, std::cerr);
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
