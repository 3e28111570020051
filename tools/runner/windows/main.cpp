// brevantor-runner-win SCRIPT|-
// Plays a host script against the registered Brevantor.dll through COM, as
// the host does, and prints its transcript: the same format as the runner
// of every other platform.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "com_host.h"
#include "player.h"
#include "script/script_reader.h"
#include "script/transcript.h"

namespace {

constexpr int kScriptError = 1;
constexpr int kUsageError = 2;
constexpr int kObjectNotCreated = 3;
constexpr int kNoApartment = 4;

int Usage() {
  std::cerr << "usage: brevantor-runner-win SCRIPT|-\n";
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
  // The transcript's bytes as they are: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
  if (argc != 2) return Usage();
  std::string script_path = argv[1];

  std::string contents;
  if (!ReadAll(script_path, contents)) {
    std::cerr << script_path << ": cannot be read\n";
    return kScriptError;
  }
  if (contents.rfind("\xEF\xBB\xBF", 0) == 0) contents.erase(0, 3);

  std::vector<brevantor::script::Statement> statements;
  try {
    statements = brevantor::script::ReadScript(contents);
  } catch (const brevantor::script::ScriptError& error) {
    std::cerr << script_path << ":" << error.Line() << ": " << error.Message() << "\n";
    return kScriptError;
  }

  brevantor::runner::Apartment apartment;
  if (!apartment.Ok()) {
    std::cerr << "COM cannot be initialised\n";
    return kNoApartment;
  }
  bool played = false;
  {
    brevantor::script::Transcript transcript(std::cout);
    brevantor::runner::Player player(transcript);
    played = player.Play(statements);
  }
  std::cout.flush();
  return played ? 0 : kObjectNotCreated;
}
