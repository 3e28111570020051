// The Linux profile functions on names that are no regular file, on a file
// beyond the size cap and on a UTF-16 file: the first two read as a missing
// file at once, and a write leaves each of them as it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "platform/profile_functions.h"
#include "profile_file.h"
#include "support/temp_folder.h"

namespace brevantor {
namespace {

using namespace std::string_literals;
using test_support::TempFolder;

constexpr auto kPromptly = std::chrono::seconds(5);

// Runs `call` on a thread of its own and tells whether it ended within a few
// seconds. A call that waits on a FIFO is then released by opening the
// FIFO's other end, so that a regression fails the test instead of hanging
// the suite.
bool EndsPromptly(const std::function<void()>& call, const std::string& fifo) {
  std::packaged_task<void()> task(call);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  const bool prompt = done.wait_for(kPromptly) == std::future_status::ready;
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
  }
  runner.join();
  return prompt;
}

struct KindCase {
  const char* name;
  std::function<void(const TempFolder&, const std::string&)> make;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class ProfileFileKindTest : public ::testing::TestWithParam<KindCase> {
 protected:
  ProfileFileKindTest() { GetParam().make(folder_, path_); }

  TempFolder folder_;
  const std::string path_ = folder_.PathOf("KAVEN.EMP");
};

TEST_P(ProfileFileKindTest, ReadsAsMissingAtOnce) {
  char buffer[16] = "";
  DWORD result = 0;
  EXPECT_TRUE(EndsPromptly(
      [&] {
        result =
            GetPrivateProfileStringA("s", "k", "default", buffer, sizeof buffer, path_.c_str());
      },
      path_));
  EXPECT_EQ(result, 7u);
  EXPECT_STREQ(buffer, "default");
  EXPECT_EQ(profile::ReadWholeFile(path_).status, profile::ReadStatus::kFailed);
}

TEST_P(ProfileFileKindTest, IsNeitherWrittenNorReplaced) {
  struct stat before;
  ASSERT_EQ(::lstat(path_.c_str(), &before), 0);
  BOOL result = 1;
  EXPECT_TRUE(EndsPromptly(
      [&] { result = WritePrivateProfileStringA("s", "k", "v", path_.c_str()); }, path_));
  EXPECT_EQ(result, 0);
  struct stat after;
  ASSERT_EQ(::lstat(path_.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

INSTANTIATE_TEST_SUITE_P(NotARegularFile, ProfileFileKindTest,
                         ::testing::Values(KindCase{"Fifo",
                                                    [](const TempFolder&, const std::string& path) {
                                                      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
                                                    }},
                                           KindCase{"SymbolicLinkToDevZero",
                                                    [](const TempFolder&, const std::string& path) {
                                                      std::filesystem::create_symlink("/dev/zero",
                                                                                      path);
                                                    }},
                                           KindCase{"CharacterDevice",
                                                    [](const TempFolder&, const std::string& path) {
                                                      // A device node of its own needs privileges;
                                                      // a link to /dev/null is opened as the device
                                                      // itself.
                                                      std::filesystem::create_symlink("/dev/null",
                                                                                      path);
                                                    }},
                                           KindCase{"Folder",
                                                    [](const TempFolder&, const std::string& path) {
                                                      std::filesystem::create_directory(path);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file of `size` bytes that holds the key k=v at its start.
std::string FileOfSize(size_t size) {
  std::string bytes = "[s]\r\nk=v\r\n";
  bytes.resize(size, ';');
  return bytes;
}

TEST(ProfileFileCapTest, AFileAtTheCapIsRead) {
  TempFolder folder;
  folder.Write("test.ini", FileOfSize(profile::kMaxFileBytes));
  const std::string path = folder.PathOf("test.ini");
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "default", buffer, sizeof buffer, path.c_str()), 1u);
  EXPECT_STREQ(buffer, "v");
  EXPECT_TRUE(WritePrivateProfileStringA("s", "k", "w", path.c_str()));
}

TEST(ProfileFileCapTest, AFileOneByteOverTheCapReadsAsMissingAndStays) {
  TempFolder folder;
  const std::string bytes = FileOfSize(profile::kMaxFileBytes + 1);
  folder.Write("test.ini", bytes);
  const std::string path = folder.PathOf("test.ini");
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "default", buffer, sizeof buffer, path.c_str()), 7u);
  EXPECT_STREQ(buffer, "default");
  EXPECT_EQ(WritePrivateProfileStringA("s", "k", "w", path.c_str()), 0);
  EXPECT_EQ(WritePrivateProfileStringA("s", "k", nullptr, path.c_str()), 0);
  EXPECT_EQ(folder.Read("test.ini"), bytes);
}

// Windows writes into a UTF-16 file in UTF-16; here such a file is read but
// never rewritten, rather than rewritten in Windows-1252.
TEST(ProfileFileUtf16Test, IsNotWritten) {
  TempFolder folder;
  const std::string bytes = "\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0"s;
  folder.Write("test.ini", bytes);
  const std::string path = folder.PathOf("test.ini");
  EXPECT_EQ(WritePrivateProfileStringA("s", "k", "w", path.c_str()), 0);
  EXPECT_EQ(WritePrivateProfileStringA("s", nullptr, nullptr, path.c_str()), 0);
  EXPECT_EQ(folder.Read("test.ini"), bytes);
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "", buffer, sizeof buffer, path.c_str()), 1u);
  EXPECT_STREQ(buffer, "v");
}

}  // namespace
}  // namespace brevantor
