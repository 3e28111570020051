// brevantor-runner-win SCRIPT|-
// Plays a host script against the registered Brevantor.dll through COM, as
// the host does, and prints its transcript: the same format as the runner
// of every other platform.
#include <fcntl.h>
#include <getopt.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "com_host.h"
#include "player.h"
#include "script/script_file.h"
#include "script/transcript.h"

namespace {

constexpr int kNoApartment = 4;

constexpr char kUsage[] =
    "usage: brevantor-runner-win SCRIPT|-\n"
    "Plays a host script (\"-\": standard input) against the registered Brevantor.dll\n"
    "through COM and prints its transcript (see docs/host-scripts.md).\n"
    "  -h, --help  this text\n"
    "  --version   the version of the build\n";

int UsageError(const std::string& reason) {
  std::cerr << "brevantor-runner-win: " << reason << "\n" << kUsage;
  return brevantor::script::kExitUsageError;
}

enum Option : int { kHelp = 'h', kVersion = 256 };

}  // namespace

int main(int argc, char** argv) {
  // The transcript's bytes as they are: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
  static const option kOptions[] = {
      {"help", no_argument, nullptr, kHelp},
      {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  };
  opterr = 0;  // the errors are told below, with the usage
  for (;;) {
    const int option = getopt_long(argc, argv, "h", kOptions, nullptr);
    if (option == -1) break;
    if (option == kHelp) {
      std::cout << kUsage;
      return 0;
    }
    if (option == kVersion) {
      std::cout << "brevantor-runner-win " << BREVANTOR_VERSION << "\n";
      return 0;
    }
    return UsageError(std::string("unknown option ") + argv[optind - 1]);
  }
  if (argc - optind != 1) return UsageError("one SCRIPT is needed (\"-\" for standard input)");
  const std::string script_path = argv[optind];

  auto statements = brevantor::script::ReadScriptFile(script_path, std::cerr);
  if (!statements) return brevantor::script::kExitScriptError;

  brevantor::runner::Apartment apartment;
  if (!apartment.Ok()) {
    std::cerr << "COM cannot be initialised\n";
    return kNoApartment;
  }
  bool played = false;
  {
    brevantor::script::Transcript transcript(std::cout);
    brevantor::runner::Player player(transcript);
    played = player.Play(*statements);
  }
  std::cout.flush();
  return played ? 0 : brevantor::script::kExitObjectNotCreated;
}
