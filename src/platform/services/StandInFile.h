#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Serializer.h"

namespace eng {

// The files the stand-ins keep in the data folder: their settings and their state across runs.
class StandInFile {
 public:
  // The whole text of `file`; none when it does not exist, empty when it cannot be read.
  static std::optional<std::string> ReadText(const std::filesystem::path& file);

  // Writes a sibling file, forces it to the disk, then renames it over `file`: a crash at any
  // moment leaves the old or the new text, never a torn one. Creates the folder. False (logged
  // with `owner`) when it could not be written.
  static bool WriteAtomically(const std::filesystem::path& file, std::string_view text,
                              std::string_view owner);

  // The state record T kept in `file`: a new T when there is no file. A file that cannot be read
  // as T is moved to <file>.damaged with a warning naming `owner`, and a new T is returned, so
  // the next write cannot overwrite what may still be recovered.
  template <class T>
  static T ReadState(const std::filesystem::path& file, std::string_view owner) {
    T state;
    const std::optional<std::string> text = ReadText(file);
    if (!text) return state;
    const std::optional<Json> json = ParseJson(*text);
    if (json && FromJson(state, *json)) return state;
    MoveAside(file, owner);
    return T{};
  }

  // The settings record T read from `file`. A missing file gives the defaults silently; one that is
  // not a JSON object gives the defaults with a warning naming `owner`; unknown keys and values of
  // the wrong type are named in warnings and keep their defaults, while the rest is read.
  template <class T>
  static T ReadSettings(const std::filesystem::path& file, std::string_view owner) {
    T settings;
    const std::optional<std::string> text = ReadText(file);
    if (!text) return settings;
    const std::optional<Json> json = ParseJson(*text);
    if (!json || !json->is_object()) {
      Log::Warning("{}: not a JSON object; the {} runs with its default settings", file.string(),
                   owner);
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
  // A negative time becomes 0, with a warning.
  static void CheckSeconds(float& value, std::string_view key, const std::filesystem::path& file);

 private:
  static void MoveAside(const std::filesystem::path& file, std::string_view owner);
};

// One stand-in's state record T kept in a file across runs: read on first use (ReadState), written
// whole and atomically at every change. `file` names the file when it is needed, since the data
// folder is known only once the engine runs.
template <class T>
class StandInStateFile {
 public:
  StandInStateFile(std::filesystem::path (*file)(), const char* owner)
      : file_(file), owner_(owner) {}

  T& State() {
    if (!loaded_) loaded_ = StandInFile::ReadState<T>(file_(), owner_);
    return *loaded_;
  }
  void Write() { StandInFile::WriteAtomically(file_(), ToJson(State()).dump(2), owner_); }
  // The next use reads the file again (a new process).
  void Forget() { loaded_.reset(); }

 private:
  std::filesystem::path (*file_)();
  const char* owner_;
  std::optional<T> loaded_;
};

}  // namespace eng
