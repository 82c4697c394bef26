#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Serializer.h"

namespace eng {

// The files the stand-ins keep in the data folder, read and written through the engine's Files:
// their settings and their state across runs.
class StandInFile {
 public:
  // Longer than any wait a stand-in stages; a larger time would wait for ever without saying so
  // (the settings' "hang" says so).
  static constexpr float kMaxSeconds = 3600;

  // The settings record T read from `file`. A missing file gives the defaults silently; one that
  // is no readable JSON object (not JSON, not a regular file, over the size limit) gives the
  // defaults with a warning naming `owner`; unknown keys and values of the wrong type are named
  // in warnings and keep their defaults, while the rest is read.
  template <class T>
  static T ReadSettings(const std::filesystem::path& file, std::string_view owner) {
    T settings;
    const Files::Read read = Files::ReadText(file);
    if (read.status == Files::Read::Status::Missing) return settings;
    std::string why = read.error;
    const std::optional<Json> json = read.Ok() ? ParseJson(read.text, &why) : std::nullopt;
    if (!json || !json->is_object()) {
      Log::Warning("{}: {}; the {} runs with its default settings", file.string(),
                   json ? "not a JSON object" : why, owner);
      return settings;
    }
    // Strict only for the report: every problem is named, and reading goes on past it.
    ReadContext ctx(ReadContext::Mode::Strict, file.string());
    Serializer<T>::Read(settings, *json, ctx);
    for (const std::string& problem : ctx.Problems())
      Log::Warning("{}", problem);
    return settings;
  }

  // A settings word the stand-in does not know would silently mean something else: it falls back
  // to `fallback`, with a warning naming the file and the key.
  static void CheckWord(std::string& value, std::string_view key,
                        std::initializer_list<const char*> words, const char* fallback,
                        const std::filesystem::path& file);
  // A time below 0 or above kMaxSeconds is brought into that range, with a warning.
  static void CheckSeconds(float& value, std::string_view key, const std::filesystem::path& file);
};

// One stand-in's state record T kept in a file across runs: read on first use, written whole and
// atomically at every change. A file that is not a readable T is moved aside (<file>.damaged, or
// .damaged.2, ...: never over an earlier copy) with a warning, and the state starts over. A file
// that cannot be read at all (no permission, not a regular file) or moved aside is left alone
// with an error: the state starts over in memory and is not written this run. `file` names the
// file when it is needed, since the data folder is known only once the engine runs.
template <class T>
class StandInStateFile {
 public:
  StandInStateFile(std::filesystem::path (*file)(), const char* owner)
      : file_(file), owner_(owner) {}

  T& State() {
    if (!loaded_) loaded_ = Read();
    return *loaded_;
  }

  void Write() {
    const std::string reason =
        !blocked_.empty() ? blocked_ : Files::WriteAtomically(file_(), ToJson(State()).dump(2));
    if (!reason.empty()) Log::Error("{}: could not write {}: {}", owner_, file_().string(), reason);
  }

  // The next use reads the file again (a new process).
  void Forget() {
    loaded_.reset();
    blocked_.clear();
  }

 private:
  T Read() {
    T state;
    const std::filesystem::path file = file_();
    const Files::Read read = Files::ReadText(file);
    if (read.status == Files::Read::Status::Missing) return state;
    if (read.status == Files::Read::Status::NotAFile ||
        read.status == Files::Read::Status::Unreadable) {
      blocked_ = fmt::format("{} cannot be read ({})", file.string(), read.error);
      Log::Error("{}: {}; it is left alone, and the state is not saved this run", owner_, blocked_);
      return state;
    }
    std::string why = read.error;
    const std::optional<Json> json = read.Ok() ? ParseJson(read.text, &why) : std::nullopt;
    if (json && FromJson(state, *json)) return state;
    if (json) why = "not a JSON object";
    std::string error;
    const std::filesystem::path damaged = Files::MoveAside(file, ".damaged", error);
    if (damaged.empty()) {
      blocked_ =
          fmt::format("{} is damaged and could not be moved aside ({})", file.string(), error);
      Log::Error("{}: {}; starting over, and the state is not saved this run", owner_, blocked_);
    } else {
      Log::Warning("{}: {} could not be read ({}); moved to {} and starting over", owner_,
                   file.string(), why, damaged.string());
    }
    return T{};
  }

  std::filesystem::path (*file_)();
  const char* owner_;
  std::optional<T> loaded_;
  // Set when the file could be neither read nor moved aside: a write would replace it.
  std::string blocked_;
};

}  // namespace eng
