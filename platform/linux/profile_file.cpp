#include "profile_file.h"

#include <fcntl.h>
#include <iconv.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <random>

namespace brevantor::profile {
namespace {

// One iconv conversion descriptor, closed when it goes out of scope.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (Valid()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Appends the conversion of one character; false when it has none.
  bool Append(char byte, std::string& out) {
    char* in = &byte;
    size_t in_left = 1;
    char buffer[8];
    char* next = buffer;
    size_t out_left = sizeof(buffer);
    if (iconv(handle_, &in, &in_left, &next, &out_left) == static_cast<size_t>(-1)) return false;
    out.append(buffer, next);
    return true;
  }

 private:
  iconv_t handle_;
};

// A file descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now; false when the close reported an error (a write lost).
  bool Close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0;
  }

 private:
  int fd_;
};

// A temporary file that is removed unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool RenameTo(const std::string& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

 private:
  std::string path_;
};

bool IsUndefinedByte(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The file that a write must change: the target of a symbolic link, the
// path itself otherwise.
std::string ResolveTarget(const std::string& path) {
  struct stat link_status;
  if (::lstat(path.c_str(), &link_status) != 0 || !S_ISLNK(link_status.st_mode)) return path;
  std::unique_ptr<char, decltype(&::free)> resolved(::realpath(path.c_str(), nullptr), &::free);
  return resolved ? std::string(resolved.get()) : path;
}

// Rewrites the file through its own descriptor: not safe against a crash in
// the middle, the way for a file in a folder that takes no new files.
bool RewriteInPlace(const std::string& path, std::string_view bytes) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (!file.Valid()) return false;
  if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0) return false;
  return file.Close();
}

}  // namespace

std::string PathFrom1252(std::string_view name) {
  Converter converter("UTF-8", "WINDOWS-1252");
  std::string path;
  path.reserve(name.size());
  for (char ch : name) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      path.push_back(ch);
    } else if (IsUndefinedByte(byte) || !converter.Valid() || !converter.Append(ch, path)) {
      // U+0080 to U+00FF in UTF-8: the undefined bytes stand for themselves.
      path.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      path.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return path;
}

FileContents ReadWholeFile(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer; the check
  // below is made on the descriptor itself, so nothing can be swapped in
  // between.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.Valid()) {
    if (errno == ENOENT || errno == ENOTDIR) return {ReadStatus::kMissing, {}};
    return {ReadStatus::kFailed, {}};
  }
  struct stat status;
  if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<uintmax_t>(status.st_size) > kMaxFileBytes) {
    return {ReadStatus::kFailed, {}};
  }
  const int flags = ::fcntl(file.Get(), F_GETFL);
  if (flags == -1 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) == -1) {
    return {ReadStatus::kFailed, {}};
  }
  // The size may have changed since fstat (or be 0 for a file of a virtual
  // file system), so the reads stop as soon as they pass the cap.
  FileContents contents{ReadStatus::kRead, {}};
  contents.bytes.reserve(static_cast<size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof(buffer));
    if (got < 0) {
      if (errno == EINTR) continue;
      return {ReadStatus::kFailed, {}};
    }
    if (got == 0) break;
    contents.bytes.append(buffer, static_cast<size_t>(got));
    if (contents.bytes.size() > kMaxFileBytes) return {ReadStatus::kFailed, {}};
  }
  return contents;
}

bool MayWrite(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return ::access(path.c_str(), W_OK) == 0;
}

bool ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  const std::string target = ResolveTarget(path);
  struct stat status;
  const bool exists = ::stat(target.c_str(), &status) == 0;
  if (exists && !MayWrite(target)) return false;

  const size_t slash = target.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::random_device entropy;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string temporary_path = (slash == std::string::npos ? std::string() : folder) + "." +
                                       base + ".tmp" + std::to_string(::getpid()) + "." +
                                       std::to_string(entropy());
    // 0666 lets the process's umask decide a new file's permissions, as for
    // any file the process creates.
    Descriptor file(::open(temporary_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.Valid()) {
      if (errno == EEXIST) continue;
      return exists && RewriteInPlace(target, bytes);
    }
    TemporaryFile temporary(temporary_path);
    if (exists) {
      ::fchmod(file.Get(), status.st_mode & 07777);
      // Only the superuser may give the file back to its owner; the others
      // keep it as theirs, which they already are in the usual case.
      if (::fchown(file.Get(), status.st_uid, status.st_gid) != 0) {
        ::fchmod(file.Get(), status.st_mode & 0777);
      }
    }
    if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0 || !file.Close()) return false;
    if (!temporary.RenameTo(target)) return false;
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Valid()) ::fsync(directory.Get());
    return true;
  }
  return false;
}

}  // namespace brevantor::profile
