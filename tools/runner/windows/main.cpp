// brevantor-runner-win SCRIPT|-
// Plays a host script against the registered Brevantor.dll through COM, as
// the host does, and prints its transcript: the same format as the runner
// of every other platform.
#include <fcntl.h>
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

int Usage() {
  std::cerr << "usage: brevantor-runner-win SCRIPT|-\n";
  return brevantor::script::kExitUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  // The transcript's bytes as they are: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
  if (argc != 2) return Usage();
  std::string script_path = argv[1];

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
