/*
 * Turns JSON content into game objects and back: template instances, clones, scenes and content
 * checks go through one recursive builder. A build creates objects and reads their fields while
 * references are queued in a linker; once the whole file stands the linker resolves them, and only
 * after the build scope closes are the roots activated. Cloning saves the original to JSON and
 * builds that, with targets outside the copied hierarchy carried in a list of externals. Problems
 * collect in a read context with their place in the file, and the build goes on without the part
 * that failed.
 */
#include "engine/ContentLoader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <system_error>

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/MathSerializer.h"
#include "engine/ProjectSettings.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Transform.h"

namespace eng {
namespace {

// Templates inside templates; deeper is refused.
constexpr int kMaxTemplateDepth = 32;
// Objects below one another in one build (templates included); every walk of a hierarchy
// recurses once per level.
constexpr int kMaxObjectDepth = 100;
// Objects one build may create: a template placed many times over, in templates placed many
// times over, multiplies.
constexpr size_t kMaxObjects = 100000;

// What an object has when its content does not say.
constexpr const char* kDefaultName = "GameObject";
// Used when saving: a content save leaves the tag out when it equals this, so it must be the tag a
// new object starts with.
constexpr const char* kDefaultTag = "Untagged";

// Takes one step of a path: "#2" is the child at index 2, other text the first child of that name.
// A child whose own name starts with '#' can be reached by its index only.
Transform* ChildByPart(Transform* from, std::string_view part) {
  if (!part.empty() && part[0] == '#') {
    const std::string_view digits = part.substr(1);
    int index = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // Decimal digits only, and an index that fits: "#4294967296" is no child, not child 0.
    if (digits.empty() || digits[0] == '-' || error != std::errc() ||
        end != digits.data() + digits.size())
      return nullptr;
    return from->GetChild(index);
  }
  for (Transform* c : from->Children()) {
    if (c->GetGameObject()->Name() == part) return c;
  }
  return nullptr;
}

// Takes one part per turn: "Arm/#1" goes to the child named Arm, then to that one's child at index
// 1. An empty path gives `from` itself, which is how an override names the template's root. A part
// that fits nothing ends the walk with null.
Transform* FindPath(Transform* from, std::string_view path) {
  while (from != nullptr && !path.empty()) {
    const size_t slash = path.find('/');
    from = ChildByPart(from, path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return from;
}

// Links references of one file: to objects below a template's root, or below a scene's roots.
class FileLinker : public ReferenceLinker {
 public:
  FileLinker(std::vector<Object*>* externals) : externals_(externals) {}

  void SetRoot(GameObject* root) { root_ = root; }
  void AddSceneRoot(GameObject* root) { sceneRoots_.push_back(root); }

  // `accept` tells whether an object found at the path will do, and `assign` stores it. `where` is
  // kept with them because the context has moved on to other places by the time Resolve reports a
  // problem.
  void Defer(std::string path, bool (*accept)(Object*), std::function<void(Object*)> assign,
             std::string where) override {
    // A file that links anything links several: room for them at once rather than grown one by
    // one, each growth moving every entry.
    if (pending_.capacity() == 0) pending_.reserve(kPendingRoom);
    pending_.push_back(Pending{std::move(path), accept, std::move(assign), std::move(where)});
  }

  // Null when the index is past the list or there is no list, as in scenes and template instances.
  Object* External(size_t index) override {
    return externals_ != nullptr && index < externals_->size() ? (*externals_)[index] : nullptr;
  }

  // Writes a target below the saved root as its index path, since siblings may share a name but
  // not an index: the first child of the root's third child is "#2/#0". The loop climbs from the
  // target to the root and puts each part in front. A component is written as the path of its
  // object. Any other target is appended to the externals and the JSON holds its index there;
  // without such a list it is written as null.
  Json Write(Object* target) override {
    GameObject* g = dynamic_cast<GameObject*>(target);
    if (g == nullptr) {
      if (auto* c = dynamic_cast<Component*>(target)) g = c->GetGameObject();
    }
    if (g != nullptr && root_ != nullptr && g->GetTransform()->IsChildOf(*root_->GetTransform())) {
      std::string path;
      for (Transform* t = g->GetTransform(); t != root_->GetTransform(); t = t->Parent()) {
        path = "#" + std::to_string(t->GetSiblingIndex()) + (path.empty() ? "" : "/" + path);
      }
      return Json{{"ref", path}};
    }
    if (externals_ == nullptr) return Json(nullptr);
    externals_->push_back(target);
    return Json{{"external", externals_->size() - 1}};
  }

  // Runs once every object of the file exists, so a reference can lead to one built later. With a
  // root set, paths start below it. In a scene the first part names a root, and of several roots
  // with that name the first that has the rest of the path is taken. A reference that fails is
  // reported and its `assign` does not run.
  void Resolve(ReadContext& ctx) {
    for (Pending& p : pending_) {
      Transform* at = nullptr;
      if (root_ != nullptr) {
        at = FindPath(root_->GetTransform(), p.path);
      } else {
        const size_t slash = p.path.find('/');
        const std::string_view first = std::string_view(p.path).substr(0, slash);
        for (GameObject* r : sceneRoots_) {
          if (r->Name() != first) continue;
          at = slash == std::string::npos
                   ? r->GetTransform()
                   : FindPath(r->GetTransform(), std::string_view(p.path).substr(slash + 1));
          if (at != nullptr) break;
        }
      }
      if (at == nullptr) {
        ctx.ProblemAt(p.where, "broken reference \"" + p.path + "\"");
        continue;
      }
      GameObject* g = at->GetGameObject();
      // The object itself is tried before its components, and those in their order, so where two
      // would fit the first is linked.
      Object* found = p.accept(g) ? g : nullptr;
      for (size_t i = 0; found == nullptr && i < g->ComponentCount(); ++i) {
        if (p.accept(g->ComponentAt(i))) found = g->ComponentAt(i);
      }
      if (found == nullptr) {
        ctx.ProblemAt(p.where, "nothing of the referenced kind at \"" + p.path + "\"");
        continue;
      }
      p.assign(found);
    }
    pending_.clear();
  }

 private:
  static constexpr size_t kPendingRoom = 16;
  struct Pending {
    std::string path;
    bool (*accept)(Object*);
    std::function<void(Object*)> assign;
    std::string where;
  };
  // Null for a scene, whose paths start at one of sceneRoots_ instead.
  GameObject* root_ = nullptr;
  std::vector<GameObject*> sceneRoots_;
  std::vector<Pending> pending_;
  std::vector<Object*>* externals_;
};

// A value as an error line shows it: scalars as they are (long strings cut), lists and objects
// by kind only, since they can be any size.
std::string Excerpt(const Json& j) {
  constexpr size_t kShown = 64;
  if (j.is_array()) return "a list";
  if (j.is_object()) return "an object";
  // With the default handler, dump throws on bytes that are not UTF-8, which would end the load
  // while it is only reporting a problem.
  const std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

// The keys an object in content may have, found in one pass over its members rather than one
// search of them per key.
enum class ObjectKey {
  // The order matters: ApplyNested lets an override set just the keys before Components, so a new
  // key that an override may set goes above it. Count is the size of the array in ObjectKeys;
  // Unknown shares its value, so it must not be used as an index there.
  Name,
  Active,
  Layer,
  Tag,
  Position,
  Rotation,
  Scale,
  Components,
  Children,
  Template,
  Overrides,
  Count,
  Unknown = Count
};

// Switches on the length first, so a key is compared with four names at most: "position",
// "rotation", "children" and "template" have eight letters each. A new key needs its line under
// its own length, or it reads as unknown.
ObjectKey KeyNamed(std::string_view key) {
  switch (key.size()) {
    case 3:
      if (key == "tag") return ObjectKey::Tag;
      break;
    case 4:
      if (key == "name") return ObjectKey::Name;
      break;
    case 5:
      if (key == "layer") return ObjectKey::Layer;
      if (key == "scale") return ObjectKey::Scale;
      break;
    case 6:
      if (key == "active") return ObjectKey::Active;
      break;
    case 8:
      if (key == "position") return ObjectKey::Position;
      if (key == "rotation") return ObjectKey::Rotation;
      if (key == "children") return ObjectKey::Children;
      if (key == "template") return ObjectKey::Template;
      break;
    case 9:
      if (key == "overrides") return ObjectKey::Overrides;
      break;
    case 10:
      if (key == "components") return ObjectKey::Components;
      break;
    default:
      break;
  }
  return ObjectKey::Unknown;
}

// The members of one object's JSON by key; null where absent.
class ObjectKeys {
 public:
  // Starts empty for an override, whose keys are added one by one after each is checked.
  ObjectKeys() = default;
  // `j` must be an object, because key() throws on the iterator of a list. The values are pointed
  // at and not copied, so the JSON has to outlive this.
  explicit ObjectKeys(const Json& j) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const ObjectKey key = KeyNamed(it.key());
      unknown_ = unknown_ || key == ObjectKey::Unknown;
      Set(key, &it.value());
    }
  }

  // The first value of a key wins, as a search of the members finds it.
  void Set(ObjectKey key, const Json* value) {
    if (key != ObjectKey::Unknown && values_[static_cast<size_t>(key)] == nullptr)
      values_[static_cast<size_t>(key)] = value;
  }
  const Json* operator[](ObjectKey key) const { return values_[static_cast<size_t>(key)]; }
  // Whether the JSON read had a key no object has; nearly all content has none, so the search for
  // them, key by key, is made only then.
  bool AnyUnknown() const { return unknown_; }

 private:
  std::array<const Json*, static_cast<size_t>(ObjectKey::Count)> values_{};
  bool unknown_ = false;
};

// How many entries a list in content has; 0 for anything else.
size_t ListSize(const Json* list) {
  return list != nullptr && list->is_array() ? list->size() : 0;
}

// Builds the objects of one load. The same builder goes on into nested templates, so the depth,
// the object count and the list of open templates hold for the whole build and not for each file.
class Builder {
 public:
  explicit Builder(std::vector<Object*>* externals) : externals_(externals) {}

  // Builds one object of a file whose references `linker` links.
  GameObject* Build(const Json& j, Transform* parent, Scene* scene, ReadContext& ctx,
                    FileLinker& linker, int depth) {
    if (!j.is_object()) {
      ctx.Problem("an object must be a JSON object");
      return nullptr;
    }
    // nesting_ counts the objects above this one, so of plain objects the hundredth level is still
    // built and the next is refused. A placed template takes two levels while its own file is
    // built: one for the object that places it and one for the template's root.
    if (nesting_ >= kMaxObjectDepth) {
      ctx.Problem("objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                  " levels; not built");
      return nullptr;
    }
    // The first refusal finds the count at 100000, reports and raises it to 100001; later refusals
    // no longer match and stay silent.
    if (built_ >= kMaxObjects) {
      // One line for the build, not one per object refused.
      if (built_++ == kMaxObjects)
        ctx.Problem("more than " + std::to_string(kMaxObjects) + " objects; the rest is not built");
      return nullptr;
    }
    const Nesting nested(nesting_);
    const ObjectKeys keys(j);
    // Nothing is created for the placing object: the template's root takes its place, and the keys
    // beside "template" are applied to that root after its own file is built, so they win over the
    // template's values.
    if (keys[ObjectKey::Template] != nullptr) {
      GameObject* g = BuildNested(j, keys, parent, scene, ctx, depth);
      if (g != nullptr) ApplyNested(g, keys, ctx, linker, depth);
      return g;
    }

    // A plain object has no template, so only these keys can be wrong in it.
    const bool misnamed = keys.AnyUnknown() || keys[ObjectKey::Overrides] != nullptr;
    for (auto it = j.begin(); misnamed && it != j.end(); ++it) {
      const ObjectKey key = KeyNamed(it.key());
      if (key == ObjectKey::Unknown || key == ObjectKey::Template || key == ObjectKey::Overrides) {
        PathScope scope(ctx, std::string_view(it.key()));
        ctx.Problem("unknown object key");
      }
    }
    std::string name = kDefaultName;
    // A name read here is the object's already; one that could not be read is read again with the
    // other keys, so its problem is told as before.
    const Json* nameJson = keys[ObjectKey::Name];
    const bool named = nameJson != nullptr && ReadValue(name, *nameJson, "name", ctx);
    GameObject* g =
        Lifecycle::NewObject(std::move(name), scene, parent, ListSize(keys[ObjectKey::Components]),
                             ListSize(keys[ObjectKey::Children]));
    // Counted only where an object is created, so placing a template costs one for its root and
    // not two.
    ++built_;
    ApplyObjectKeys(g, keys, ctx, named);
    AddComponents(g, keys, ctx);
    AddChildren(g, keys, ctx, linker, depth);
    return g;
  }

  // Object-level keys shared by plain objects, nested template roots and overrides.
  void ApplyObjectKeys(GameObject* g, const ObjectKeys& j, ReadContext& ctx, bool named = false) {
    if (const Json* it = j[ObjectKey::Name]; it != nullptr && !named) {
      std::string name = g->Name();
      ReadValue(name, *it, "name", ctx);
      g->SetName(name);
    }
    if (const Json* it = j[ObjectKey::Layer]; it != nullptr) {
      PathScope scope(ctx, "layer");
      int layer = -1;
      if (it->is_string()) {
        layer = ProjectSettings::NameToLayer(it->get<std::string>());
      } else if (it->is_number_integer()) {
        layer = it->get<int>();
      }
      // Layers run from 0 to 31. The -1 set above stays for a value that is neither a string nor
      // an integer, so true, 2.5 and 40 all end here, and the object keeps the layer it had.
      if (layer < 0 || layer > 31) {
        ctx.Problem("unknown layer " + Excerpt(*it));
      } else {
        g->SetLayer(layer);
      }
    }
    if (const Json* it = j[ObjectKey::Tag]; it != nullptr) {
      std::string tag;
      if (ReadValue(tag, *it, "tag", ctx)) {
        // An unknown tag is reported but still set, unlike an unknown layer.
        if (!ProjectSettings::IsKnownTag(tag)) {
          PathScope scope(ctx, "tag");
          ctx.Problem("unknown tag \"" + tag + "\"");
        }
        g->SetTag(tag);
      }
    }
    Transform* t = g->GetTransform();
    // A position or scale that cannot be read is reported and leaves the transform as it was.
    if (const Json* it = j[ObjectKey::Position]; it != nullptr) {
      Vector3 p = t->LocalPosition();
      if (ReadValue(p, *it, "position", ctx)) t->SetLocalPosition(p);
    }
    if (const Json* it = j[ObjectKey::Rotation]; it != nullptr) {
      PathScope scope(ctx, "rotation");
      // Four entries are read as a quaternion, anything else as Euler degrees: [0, 90, 0] is a
      // quarter turn about y.
      if (it->is_array() && it->size() == 4) {
        Quaternion q;
        if (Serializer<Quaternion>::Read(q, *it, ctx)) t->SetLocalRotation(q);
      } else {
        Vector3 e;
        if (Serializer<Vector3>::Read(e, *it, ctx)) {
          t->SetLocalRotation(Quaternion::Euler(e));
        } else {
          ctx.Problem("a rotation is [x, y, z] degrees or a quaternion [x, y, z, w]");
        }
      }
    }
    if (const Json* it = j[ObjectKey::Scale]; it != nullptr) {
      Vector3 s = t->LocalScale();
      if (ReadValue(s, *it, "scale", ctx)) t->SetLocalScale(s);
    }
    if (const Json* it = j[ObjectKey::Active]; it != nullptr) {
      bool active = true;
      if (ReadValue(active, *it, "active", ctx)) g->SetActive(active);
    }
  }

  // Adds the components in list order. An entry that is wrong is reported and skipped, and the
  // ones after it are still added.
  void AddComponents(GameObject* g, const ObjectKeys& j, ReadContext& ctx) {
    const Json* it = j[ObjectKey::Components];
    if (it == nullptr) return;
    PathScope scope(ctx, "components");
    if (!it->is_array()) {
      ctx.Problem("components must be a list");
      return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      PathScope item(ctx, i);
      const Json& cj = (*it)[i];
      // The type is under "$type" when there is one, else under "type": both found in one pass.
      const Json* dollarType = nullptr;
      const Json* plainType = nullptr;
      if (cj.is_object()) {
        for (auto m = cj.begin(); m != cj.end(); ++m) {
          const std::string_view name = m.key();
          if (name == "$type" && dollarType == nullptr) dollarType = &m.value();
          if (name == "type" && plainType == nullptr) plainType = &m.value();
        }
      }
      // In {"$type": "Door", "type": 2} the type is Door, and only "$type" is passed to ReadFields
      // as the type's key, which leaves "type" free to be a field.
      const char* key = dollarType != nullptr ? "$type" : "type";
      const Json* typeJson = dollarType != nullptr ? dollarType : plainType;
      if (typeJson == nullptr || !typeJson->is_string()) {
        ctx.Problem("a component needs a \"type\"");
        continue;
      }
      const std::string& typeName = typeJson->get_ref<const std::string&>();
      const TypeInfo* type = FindRegisteredType(typeName);
      // A registered type may still be unfit here: one of another kind, such as an asset, or one
      // that cannot be created. Transform is refused because the object already has its own, set
      // by the position, rotation and scale keys.
      if (type == nullptr || type->kind != TypeKind::Component || type->create == nullptr ||
          typeName == "Transform") {
        ctx.Problem("unknown component type \"" + typeName + "\"");
        continue;
      }
      CheckTypeKey(*type, key, ctx);
      // The component exists before its fields are read. The BuildScope held by the callers keeps
      // activation back, so Awake finds the fields filled.
      Component* c = g->AddComponentOfType(*type);
      ReadFields(*type, type->fromObject(c), cj, ctx, {key});
    }
  }

  void AddChildren(GameObject* g, const ObjectKeys& j, ReadContext& ctx, FileLinker& linker,
                   int depth) {
    const Json* it = j[ObjectKey::Children];
    if (it == nullptr) return;
    PathScope scope(ctx, "children");
    if (!it->is_array()) {
      ctx.Problem("children must be a list");
      return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      PathScope item(ctx, i);
      // Only roots are given the scene; a child gets its parent instead. A child that cannot be
      // built leaves no gap, so those after it move up by one "#" index.
      Build((*it)[i], g->GetTransform(), nullptr, ctx, linker, depth);
    }
  }

  // A template placed inside another file; its own references are linked inside it.
  GameObject* BuildNested(const Json& j, const ObjectKeys& keys, Transform* parent, Scene* scene,
                          ReadContext& ctx, int depth) {
    for (auto it = j.begin(); keys.AnyUnknown() && it != j.end(); ++it) {
      if (KeyNamed(it.key()) == ObjectKey::Unknown) {
        PathScope scope(ctx, std::string_view(it.key()));
        ctx.Problem("unknown key of a nested template");
      }
    }
    PathScope scope(ctx, "template");
    // Build comes here only when the key is present, so the pointer is not null.
    const Json& pathJson = *keys[ObjectKey::Template];
    if (!pathJson.is_string()) {
      ctx.Problem("a template is named by its path");
      return nullptr;
    }
    const std::string path = pathJson.get<std::string>();
    // `depth` counts templates inside templates, apart from nesting_, which counts objects. The
    // outermost file has depth 0, so 32 templates can open below it, one inside the other, and the
    // next is refused.
    if (depth >= kMaxTemplateDepth) {
      ctx.Problem("templates nest deeper than " + std::to_string(kMaxTemplateDepth) + " at \"" +
                  path + "\"");
      return nullptr;
    }
    // A path that names nothing is not passed to Load, which logs its own failures; the problem
    // below tells it once, with its place in the outer file.
    const Template* t = Resources::Exists(path) ? Resources::Load<Template>(path) : nullptr;
    if (t == nullptr) {
      ctx.Problem("missing template \"" + path + "\"");
      return nullptr;
    }
    return BuildFile(*t, parent, scene, ctx, depth + 1);
  }

  // Counts the objects above the one being built.
  class Nesting {
   public:
    explicit Nesting(int& level) : level_(level) { ++level_; }
    ~Nesting() { --level_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    int& level_;
  };

  // Builds a whole template file, links its references, and records its problems in `outer`.
  GameObject* BuildFile(const Template& t, Transform* parent, Scene* scene, ReadContext& outer,
                        int depth) {
    // A template that reaches itself, through any path, would grow without end.
    if (!t.Path().empty() && std::any_of(templates_.begin(), templates_.end(),
                                         [&t](const std::string* p) { return *p == t.Path(); })) {
      outer.Problem("template \"" + t.Path() + "\" contains itself; not built");
      return nullptr;
    }
    // Listed only while it is being built, so one template may be placed many times side by side,
    // while A holding B holding A is refused.
    templates_.push_back(&t.Path());
    // The file gets a context and a linker of its own: its problems are told from the template's
    // path, and its references start at its own root, whatever file places it.
    ReadContext ctx(outer.Strict() ? ReadContext::Mode::Strict : ReadContext::Mode::Lenient,
                    t.Path());
    FileLinker linker(externals_);
    ctx.linker = &linker;
    GameObject* g = Build(t.Root(), parent, scene, ctx, linker, depth);
    // Linked before ApplyNested renames objects or adds children, so the template's paths meet the
    // hierarchy its own file describes.
    if (g != nullptr) {
      linker.SetRoot(g);
      linker.Resolve(ctx);
    }
    for (const std::string& p : ctx.Problems())
      outer.AddProblem(p);
    templates_.pop_back();
    return g;
  }

  // The outer file's additions to a nested template: root keys, components, children, overrides.
  void ApplyNested(GameObject* g, const ObjectKeys& j, ReadContext& ctx, FileLinker& linker,
                   int depth) {
    // These additions are read with the outer file's context and linker, so references in them
    // start from the outer file's root. Overrides come last, so they can also reach the components
    // and children added just before.
    ApplyObjectKeys(g, j, ctx);
    AddComponents(g, j, ctx);
    AddChildren(g, j, ctx, linker, depth);
    const Json* it = j[ObjectKey::Overrides];
    if (it == nullptr) return;
    PathScope scope(ctx, "overrides");
    if (!it->is_array()) {
      ctx.Problem("overrides must be a list");
      return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      PathScope item(ctx, i);
      const Json& o = (*it)[i];
      std::string path;
      // The tests go in this order because operator[] on a const object has no defined result for
      // an absent key.
      if (!o.is_object() || !o.contains("path") || !ReadValue(path, o["path"], "path", ctx)) {
        ctx.Problem("an override needs a \"path\"");
        continue;
      }
      Transform* at = FindPath(g->GetTransform(), path);
      if (at == nullptr) {
        ctx.Problem("no object at \"" + path + "\" in the template");
        continue;
      }
      // An override is one of two kinds. With "component", its "fields" are read into the first
      // component of that type at the path. Without it, the other keys are set on the object
      // itself: {"path": "", "layer": 3} puts the template's root on layer 3.
      if (auto c = o.find("component"); c != o.end()) {
        const TypeInfo* type = c->is_string() ? FindRegisteredType(c->get<std::string>()) : nullptr;
        Component* target = nullptr;
        for (size_t k = 0;
             type != nullptr && target == nullptr && k < at->GetGameObject()->ComponentCount();
             ++k) {
          Component* candidate = at->GetGameObject()->ComponentAt(k);
          if (type->isInstance(candidate)) target = candidate;
        }
        if (target == nullptr) {
          ctx.Problem("no component " + Excerpt(*c) + " at \"" + path + "\"");
          continue;
        }
        // The match may be of a type derived from the one named, so the fields are read by the
        // component's own type, which knows the derived ones too.
        const TypeInfo& actual = target->GetType();
        PathScope fields(ctx, "fields");
        if (auto f = o.find("fields");
            f == o.end() || !ReadFields(actual, actual.fromObject(target), *f, ctx)) {
          ctx.Problem("a component override needs \"fields\"");
        }
        continue;
      }
      ObjectKeys objectKeys;
      for (auto k = o.begin(); k != o.end(); ++k) {
        if (k.key() == "path") continue;
        const ObjectKey key = KeyNamed(k.key());
        // Name, active, layer, tag and the transform keys pass; components, children, templates
        // and further overrides do not.
        if (key == ObjectKey::Unknown || key >= ObjectKey::Components) {
          PathScope scope(ctx, std::string_view(k.key()));
          ctx.Problem("unknown override key");
          continue;
        }
        objectKeys.Set(key, &k.value());
      }
      ApplyObjectKeys(at->GetGameObject(), objectKeys, ctx);
    }
  }

  // The scope is open for this one read, so a failure is told under `key`. On false the caller
  // decides what to keep.
  template <class T>
  static bool ReadValue(T& value, const Json& j, const char* key, ReadContext& ctx) {
    PathScope scope(ctx, std::string_view(key));
    if (Serializer<T>::Read(value, j, ctx)) return true;
    ctx.Problem("wrong type of value");
    return false;
  }

 private:
  std::vector<Object*>* externals_;
  // The paths of the templates being built, outermost first; each template outlives its build.
  std::vector<const std::string*> templates_;
  // Raised and lowered by Nesting, so each early return in Build restores it.
  int nesting_ = 0;
  size_t built_ = 0;
};

}  // namespace

namespace {

void Report(const ReadContext& ctx) {
  for (const std::string& p : ctx.Problems())
    Log::Error("content: {}", p);
  Resources::AddProblems(ctx.Problems());
}

// A scene or a copy may be built while another build runs (an Awake that instantiates); each
// build activates its own objects only once its references are linked.
class BuildScope {
 public:
  BuildScope() { Lifecycle::BeginBuild(); }
  ~BuildScope() { Lifecycle::EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

// The common path of Instantiate and Clone. When `override` is given, that saved hierarchy is
// built instead of the template's root, and `t` only lends its path to the report.
GameObject* Place(const Template& t, const Json* override, Transform* parent,
                  bool worldPositionStays, std::vector<Object*>* externals) {
  GameObject* g = nullptr;
  ReadContext report(ReadContext::Mode::Strict, t.Path());
  {
    BuildScope building;
    Builder builder(externals);
    if (override != nullptr) {
      ReadContext ctx(ReadContext::Mode::Strict, "copy");
      FileLinker linker(externals);
      ctx.linker = &linker;
      g = builder.Build(*override, worldPositionStays ? nullptr : parent, nullptr, ctx, linker, 0);
      if (g != nullptr) {
        linker.SetRoot(g);
        linker.Resolve(ctx);
      }
      for (const std::string& p : ctx.Problems())
        report.AddProblem(p);
    } else {
      g = builder.BuildFile(t, worldPositionStays ? nullptr : parent, nullptr, report, 0);
    }
    // The root was built without a parent, so its position was read as a world position, and the
    // move keeps it: read as [5, 0, 0], it gets a local x of 2 under an unturned, unscaled parent
    // at x 3. This happens inside the build scope, before anything wakes up.
    if (g != nullptr && worldPositionStays && parent != nullptr)
      g->GetTransform()->SetParent(parent, true);
  }
  // Reported before activation, so content problems stand in the log ahead of what the objects'
  // own hooks write.
  Report(report);
  if (g != nullptr) Lifecycle::Activate(g);
  return g;
}

// The content form of an object leaves out what a new object has: content written by tools keeps
// to what matters. A copy writes everything.
Json SaveObject(GameObject* g, WriteContext& ctx) {
  Json j = Json::object();
  // Values are compared with their defaults in written form. In Content mode an object that has
  // every default, with no components or children, saves as {}; a full save has all nine keys.
  auto put = [&](const char* key, Json value, const Json& byDefault) {
    if (!ctx.Content() || value != byDefault) j[key] = std::move(value);
  };
  auto form = [&ctx](const auto& value) {
    Json out;
    Serializer<std::decay_t<decltype(value)>>::Write(value, out, ctx);
    return out;
  };
  // A layer without a name is written as its number, which ApplyObjectKeys reads as well as a
  // name.
  auto layerForm = [](int layer) {
    const std::string& name = ProjectSettings::LayerToName(layer);
    return name.empty() ? Json(layer) : Json(name);
  };
  put("name", g->Name(), kDefaultName);
  put("active", g->ActiveSelf(), true);
  put("layer", layerForm(g->Layer()), layerForm(0));
  put("tag", g->Tag(), kDefaultTag);
  Transform* t = g->GetTransform();
  put("position", form(t->LocalPosition()), form(Vector3::zero()));
  put("rotation", form(t->LocalRotation()), form(Quaternion::identity()));
  put("scale", form(t->LocalScale()), form(Vector3::one()));
  Json components = Json::array();
  for (size_t i = 0; i < g->ComponentCount(); ++i) {
    Component* c = g->ComponentAt(i);
    // The transform is saved by the keys above, and AddComponents would refuse it in the list. A
    // component already marked for destruction is not carried over.
    if (c == t || c->IsDestroyPending()) continue;
    const TypeInfo& type = c->GetType();
    Json cj = Json::object();
    cj[TypeKeyFor(type)] = type.name;
    WriteFields(type, type.fromObject(c), cj, ctx);
    components.push_back(std::move(cj));
  }
  put("components", std::move(components), Json::array());
  Json children = Json::array();
  // Children keep their order and none is skipped, so the "#" indices the linker writes fit the
  // rebuilt hierarchy.
  for (Transform* child : t->Children())
    children.push_back(SaveObject(child->GetGameObject(), ctx));
  put("children", std::move(children), Json::array());
  return j;
}

Json SaveHierarchy(GameObject* root, std::vector<Object*>* externals, WriteContext::Mode mode) {
  FileLinker linker(externals);
  // Set before saving, as the linker needs the root to tell references inside the hierarchy from
  // those that leave it.
  linker.SetRoot(root);
  WriteContext ctx(mode);
  ctx.linker = &linker;
  return SaveObject(root, ctx);
}

}  // namespace

GameObject* ContentLoader::Instantiate(const Template& t, Transform* parent,
                                       bool worldPositionStays) {
  return Place(t, nullptr, parent, worldPositionStays, nullptr);
}

// Copies by saving everything and building the result. A reference inside the hierarchy then leads
// to the copy's own object, while one that leaves it is saved as an index into `externals` and
// leads to the same target as before. The list must therefore live until Place returns.
GameObject* ContentLoader::Clone(GameObject* original, Transform* parent, bool worldPositionStays) {
  if (original == nullptr) return nullptr;
  std::vector<Object*> externals;
  const Json saved = SaveHierarchy(original, &externals, WriteContext::Mode::Full);
  Template source;
  return Place(source, &saved, parent, worldPositionStays, &externals);
}

// There is no externals list here, so a reference that leaves the hierarchy is saved as null: an
// index into a list means nothing once the list is gone.
Json ContentLoader::Save(GameObject* root) {
  return SaveHierarchy(root, nullptr, WriteContext::Mode::Content);
}

// False when the JSON cannot be loaded or the build met a problem. A problem does not undo the
// load: the objects that could be built stay in the scene and are activated.
bool ContentLoader::LoadScene(const std::string& path, Scene* scene) {
  const Json* json = Resources::LoadJson(path);
  if (json == nullptr) return false;
  ReadContext ctx(ReadContext::Mode::Strict, path);
  std::vector<GameObject*> roots;
  {
    BuildScope building;
    FileLinker linker(nullptr);
    ctx.linker = &linker;
    Builder builder(nullptr);
    auto objects = json->is_object() ? json->find("objects") : json->end();
    if (objects == json->end() || !objects->is_array()) {
      ctx.Problem("a scene is {\"objects\": [...]}");
    } else {
      PathScope scope(ctx, "objects");
      for (size_t i = 0; i < objects->size(); ++i) {
        PathScope item(ctx, i);
        if (GameObject* g = builder.Build((*objects)[i], nullptr, scene, ctx, linker, 0)) {
          roots.push_back(g);
          linker.AddSceneRoot(g);
        }
      }
    }
    // Waits for the last root, since a reference may lead to a root further down the list.
    linker.Resolve(ctx);
  }
  Report(ctx);
  for (GameObject* g : roots) {
    // Activating one root runs hooks that can reach the others, so each is tested through a Ref
    // just before its turn.
    if (Ref<GameObject>(g)) Lifecycle::Activate(g);
  }
  return ctx.Ok();
}

// Builds the file much as a load would, but in a scratch scene and without activating anything,
// and returns the problems instead of logging them through Report.
std::vector<std::string> ContentLoader::Check(const std::string& path) {
  // Drops what earlier loads left, so the problems taken at the end belong to this check.
  Resources::TakeProblems();
  const Json* json = Resources::LoadJson(path);
  if (json == nullptr) return {path + ": missing or not JSON"};
  // For "Project", being readable JSON is the whole check.
  if (path == "Project") return {};
  ReadContext ctx(ReadContext::Mode::Strict, path);
  // A type key marks a data asset. Without one, an "objects" member marks a scene, and anything
  // else is tried as a template.
  if (json->is_object() && json->contains(TypeKeyIn(*json))) {
    if (Resources::LoadAsset(path, TypeOf<Asset>()) == nullptr) ctx.Problem("not a loadable asset");
  } else {
    Scene scratch;
    {
      BuildScope building;
      FileLinker linker(nullptr);
      ctx.linker = &linker;
      Builder builder(nullptr);
      if (json->is_object() && json->contains("objects")) {
        const Json& objects = (*json)["objects"];
        PathScope scope(ctx, "objects");
        for (size_t i = 0; objects.is_array() && i < objects.size(); ++i) {
          PathScope item(ctx, i);
          if (GameObject* g = builder.Build(objects[i], nullptr, &scratch, ctx, linker, 0)) {
            linker.AddSceneRoot(g);
          }
        }
        linker.Resolve(ctx);
      } else if (const Template* t = Resources::Load<Template>(path)) {
        // BuildFile makes and resolves a linker of its own, so there is nothing to resolve here.
        builder.BuildFile(*t, nullptr, &scratch, ctx, 0);
      }
    }
    // Nothing woke up, so nothing is told it goes.
    Lifecycle::DestroyAll(&scratch);
  }
  // What Resources gathered along the way comes first, then the problems of the file itself.
  std::vector<std::string> problems = Resources::TakeProblems();
  problems.insert(problems.end(), ctx.Problems().begin(), ctx.Problems().end());
  return problems;
}

}  // namespace eng
