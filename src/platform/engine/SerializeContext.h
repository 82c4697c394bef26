#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonFwd.h"

namespace eng {

class Object;
class TypeInfo;

// Links references between objects of one content file while it is read or written. The content
// loader provides one; outside data (saves, configuration) has none and holds no references.
class ReferenceLinker {
 public:
  virtual ~ReferenceLinker() = default;
  // Asks for the object at `path` (from the file's root); `accept` picks the first object there
  // (the game object, then its components in order) that fits; `assign` receives it.
  virtual void Defer(std::string path, bool (*accept)(Object*), std::function<void(Object*)> assign,
                     std::string where) = 0;
  // An object outside the hierarchy being copied, by its index in the copy's external list.
  virtual Object* External(size_t index) = 0;
  // The JSON form of a reference to `target` (a path inside the hierarchy, or an external index).
  virtual Json Write(Object* target) = 0;
};

// State of one read: strict for our own content (every problem is an error naming the file and
// the path), lenient for outside data (problems keep defaults and reading goes on).
class ReadContext {
 public:
  enum class Mode { Strict, Lenient };

  explicit ReadContext(Mode mode, std::string source = {})
      : mode_(mode), source_(std::move(source)) {}

  bool Strict() const { return mode_ == Mode::Strict; }
  const std::string& Source() const { return source_; }

  void Push(std::string_view key);
  void Push(size_t index);
  void Pop() {
    path_.resize(marks_.back());
    marks_.pop_back();
  }
  // The JSON path being read, e.g. "objects[2].components[0].gun".
  std::string Path() const;

  // Records a problem at the current path, or at a path remembered earlier.
  void Problem(std::string_view what);
  void ProblemAt(std::string_view path, std::string_view what);
  // A problem already worded by another read (a nested file), kept as it is.
  void AddProblem(std::string line) { problems_.push_back(std::move(line)); }
  const std::vector<std::string>& Problems() const { return problems_; }
  bool Ok() const { return problems_.empty(); }

  ReferenceLinker* linker = nullptr;

 private:
  Mode mode_;
  std::string source_;
  // The parts pushed, one after another ("objects[2].components"), and where each part starts:
  // one buffer that grows once, not a string per part.
  std::string path_;
  std::vector<size_t> marks_;
  std::vector<std::string> problems_;
};

// State of one write. Saved games and configuration records are written in full, every field;
// content (scenes, templates, levels, written by tools and read by people) holds only what differs
// from a default-constructed instance of each type.
class WriteContext {
 public:
  enum class Mode { Full, Content };

  explicit WriteContext(Mode mode = Mode::Full) : mode_(mode) {}

  bool Content() const { return mode_ == Mode::Content; }

  ReferenceLinker* linker = nullptr;

 private:
  friend void WriteFields(const TypeInfo& info, const void* self, Json& json, WriteContext& ctx);

  // What a record field is compared with: the same field of its owner's default instance, which
  // may differ from a default-constructed record of the field's type.
  struct Baseline {
    const void* field = nullptr;
    const TypeInfo* type = nullptr;
    const void* value = nullptr;
  };

  Mode mode_;
  Baseline baseline_;
};

// Keeps a path element pushed for the scope.
class PathScope {
 public:
  template <class K>
  PathScope(ReadContext& ctx, K key) : ctx_(ctx) {
    ctx_.Push(key);
  }
  ~PathScope() { ctx_.Pop(); }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  ReadContext& ctx_;
};

}  // namespace eng
