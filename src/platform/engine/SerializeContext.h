#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace eng {

class Object;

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
  void Pop() { path_.pop_back(); }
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
  std::vector<std::string> path_;
  std::vector<std::string> problems_;
};

class WriteContext {
 public:
  ReferenceLinker* linker = nullptr;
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
