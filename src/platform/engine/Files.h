#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// The one way the engine reads and writes files that outside hands can reach (the data folder,
// settings named on the command line, content).
class Files {
 public:
  // Larger files are refused: nothing the game reads comes near, and reading one whole must not
  // eat the device's memory.
  static constexpr size_t kMaxReadBytes = 16 * 1024 * 1024;

  struct Read {
    enum class Status {
      Ok,
      Missing,     // nothing of that name (or no folder)
      NotAFile,    // a folder, a FIFO, a device: never opened for reading
      TooLarge,    // over the limit
      Unreadable,  // no permission or an I/O error; `error` says which
    };
    Status status = Status::Missing;
    std::string text;
    // Why, for a log line, for every status but Ok and Missing.
    std::string error;

    bool Ok() const { return status == Status::Ok; }
  };

  // The whole of a regular file (a link to one counts), at most maxBytes. Never blocks on a FIFO
  // and never reads a device.
  static Read ReadText(const std::filesystem::path& file, size_t maxBytes = kMaxReadBytes);

  // Replaces `file` whole: writes a new file of a unique name beside it, created exclusively and
  // never through a link, forces it to the disk, renames it over `file` and syncs the folder, so
  // a crash at any moment leaves the old or the new content. Creates the folder when missing.
  // What a crashed earlier write of `file` left beside it (its unique file, never renamed) is
  // removed first, so crashes never pile such files up. Empty on success, else the reason.
  static std::string WriteAtomically(const std::filesystem::path& file, std::string_view text);

  // Renames `file` to "<file><suffix>", or, when that exists, "<file><suffix>.2", ".3", ...:
  // never over an earlier copy. The new path, or empty with the reason in `error`.
  static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view suffix,
                                         std::string& error);
};

}  // namespace eng
