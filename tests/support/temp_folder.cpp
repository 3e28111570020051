#include "support/temp_folder.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace brevantor::test_support {
namespace {

// Enough tries that only a broken temporary folder makes them all collide.
constexpr int kAttempts = 100;

std::string RandomName(std::mt19937_64& random) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::uniform_int_distribution<size_t> pick(0, sizeof(kDigits) - 2);
  std::string name = "brevantor-";
  for (int i = 0; i < 12; ++i) name += kDigits[pick(random)];
  return name;
}

}  // namespace

TempFolder::TempFolder() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device seed;
  std::mt19937_64 random((static_cast<uint64_t>(seed()) << 32) ^ seed());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::filesystem::path candidate = base / RandomName(random);
    std::error_code error;
    // False without an error: the name is taken, so another one is tried.
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = std::move(candidate);
      return;
    }
    if (error) throw std::system_error(error, "cannot create " + candidate.string());
  }
  throw std::runtime_error("no free folder name under " + base.string());
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Give back write permission first, so that read-only content goes too.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    if (!it->is_symlink(ignored)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::PathOf(std::string_view name) const {
  return (path_ / std::filesystem::path(std::string(name))).string();
}

void TempFolder::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream file(PathOf(name), std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error("cannot create " + PathOf(name));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + PathOf(name));
}

std::optional<std::string> TempFolder::Read(std::string_view name) const {
  std::ifstream file(PathOf(name), std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace brevantor::test_support
