#include "engine/Files.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace eng {
namespace {

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The unique files of atomic writes are "<file>.tmp.XXXXXX".
constexpr const char* kTempInfix = ".tmp.";
constexpr size_t kTempUniqueChars = 6;

// Removes the unique files of earlier writes named "<prefix>XXXXXX" in `folder`: a process
// killed between their creation and their rename left them. Links are removed, never followed;
// folders are left alone.
void RemoveLeftovers(const std::filesystem::path& folder, const std::string& prefix) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + kTempUniqueChars || !name.starts_with(prefix)) continue;
    std::error_code typeError;
    if (it->symlink_status(typeError).type() == std::filesystem::file_type::directory) continue;
    ::unlink(it->path().c_str());
  }
}

Files::Read Failed(Files::Read::Status status, std::string error) {
  Files::Read result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

Files::Read FromErrno(int error) {
  if (error == ENOENT || error == ENOTDIR) return Files::Read{};
  return Failed(Files::Read::Status::Unreadable, ErrnoText(error));
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a FIFO, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  return "not a regular file";
}

}  // namespace

Files::Read Files::ReadText(const std::filesystem::path& file, size_t maxBytes) {
  // Looked at before opening, since opening a device or a FIFO can itself block or act; looked at
  // again once open, in case the name changed in between.
  struct stat before {};
  if (::stat(file.c_str(), &before) != 0) return FromErrno(errno);
  if (!S_ISREG(before.st_mode)) return Failed(Read::Status::NotAFile, KindOf(before.st_mode));
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return FromErrno(errno);
  Read result;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    result = FromErrno(errno);
  } else if (!S_ISREG(opened.st_mode)) {
    result = Failed(Read::Status::NotAFile, KindOf(opened.st_mode));
  } else if (static_cast<uint64_t>(opened.st_size) > maxBytes) {
    result = Failed(Read::Status::TooLarge, std::to_string(opened.st_size) + " bytes, more than " +
                                                std::to_string(maxBytes));
  } else {
    result.status = Read::Status::Ok;
    result.text.reserve(static_cast<size_t>(opened.st_size));
    char chunk[64 * 1024];
    while (true) {
      const ssize_t got = ::read(fd, chunk, sizeof(chunk));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        result = FromErrno(errno);
        break;
      }
      if (got == 0) break;
      // The file may grow while it is read.
      if (result.text.size() + static_cast<size_t>(got) > maxBytes) {
        result = Failed(Read::Status::TooLarge, "more than " + std::to_string(maxBytes) + " bytes");
        break;
      }
      result.text.append(chunk, static_cast<size_t>(got));
    }
  }
  ::close(fd);
  return result;
}

std::string Files::WriteAtomically(const std::filesystem::path& file, std::string_view text) {
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return ec.message();
  RemoveLeftovers(folder, file.filename().string() + kTempInfix);
  // mkostemp creates the file exclusively under a fresh name: a planted file or link of any name
  // is never written through.
  std::string temp = file.string() + kTempInfix + "XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return ErrnoText(errno);
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return ErrnoText(error);
  }
  // The rename lives in the folder; syncing it makes the new name survive a power cut. Best
  // effort: some file systems refuse fsync on a folder, and the content is already safe.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return "";
}

std::filesystem::path Files::MoveAside(const std::filesystem::path& file, std::string_view suffix,
                                       std::string& error) {
  const std::string base = file.string() + std::string(suffix);
  for (int n = 1;; ++n) {
    const std::string to = n == 1 ? base : base + "." + std::to_string(n);
    // RENAME_NOREPLACE refuses an existing name instead of replacing it, with no race.
    bool moved = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
    // A file system without it: a hard link is just as exclusive.
    if (!moved && errno == EINVAL)
      moved = ::link(file.c_str(), to.c_str()) == 0 && ::unlink(file.c_str()) == 0;
    if (moved) {
      error.clear();
      return to;
    }
    if (errno != EEXIST) {
      error = ErrnoText(errno);
      return {};
    }
  }
}

}  // namespace eng
