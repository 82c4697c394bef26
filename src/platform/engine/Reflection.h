#pragma once

// The one reflection facility: a type declares its serialized fields and its content-callable
// methods once, in a static Reflect block next to its members. The same declaration serves
// content loading, saving, copying, inspection and tests.
//
//   class EnemySpot : public eng::Behaviour {
//     ENG_OBJECT(EnemySpot, eng::Behaviour)
//    public:
//     int gun = 1;
//     float health = 100;
//     void Alert();
//     static void Reflect(eng::TypeBuilder<EnemySpot>& t) {
//       t.Field("gun", &EnemySpot::gun).Field("health", &EnemySpot::health).Method("Alert",
//       &EnemySpot::Alert);
//     }
//   };
//   ENG_REGISTER(EnemySpot);   // in the .cpp: makes the type loadable by name
//
// Every registered type has a name of its own; two types under one name stop the program at
// start-up. A class template names each instance it is used with:
//
//   template <class T>
//   class GoTo : public BaseBehaviour {
//     ENG_OBJECT_TEMPLATE(GoTo, BaseBehaviour)
//     ...
//   };
//   ENG_TYPE_NAME("GoTo<Transform>", GoTo<eng::Transform>)   // in the header, after the template
//   ENG_TYPE_NAME("GoTo<Vector3>", GoTo<Vector3>)
//   ENG_REGISTER(GoTo<eng::Transform>)                        // in the .cpp
//
// Object types get their base's fields and methods first. Plain records (saved games,
// configuration) only need the Reflect block; one that extends another record names its base
// there, and gets the base's fields first:
//
//   struct BossDesign : Design {
//     Bosses type = Bosses::YellowBoss;
//     static void Reflect(eng::TypeBuilder<BossDesign>& t) {
//       t.Base<Design>().Field("type", &BossDesign::type);
//     }
//   };

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/MathSerializer.h"
#include "engine/Serializer.h"
#include "engine/TypeInfo.h"

namespace eng {

class Asset;

// The registered name of a class template's instance, given with ENG_TYPE_NAME. Left undefined:
// an instance used without a name does not compile.
template <class T>
struct TypeName;

// Grants the reflection facility access to what ENG_OBJECT types keep private (constructors,
// lifecycle overrides).
class TypeAccess {
 public:
  template <class T>
  static Object* Create() {
    return new T();
  }

  template <class T>
  static std::shared_ptr<const void> MakeDefault() {
    return std::shared_ptr<const T>(new T(),
                                    [](const T* t) { delete static_cast<const Object*>(t); });
  }

  // A lifecycle call counts only when T (or a class between T and Component) overrides it.
  template <class T>
  static uint32_t Callbacks() {
    using Root = typename T::LifecycleRoot;
    uint32_t flags = 0;
    if (!std::is_same_v<decltype(&T::Update), void (Root::*)()>) flags |= kCallUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Root::*)()>) flags |= kCallFixedUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Root::*)()>) flags |= kCallLateUpdate;
    if (!std::is_same_v<decltype(&T::OnBeforeRender), void (Root::*)()>) flags |= kCallBeforeRender;
    return flags;
  }
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A serialized field; `name` is its key in JSON.
  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base");
    const TypeInfo& (*recordType)() = nullptr;
    if constexpr (Reflected<M> && !std::is_base_of_v<Object, M>) recordType = &TypeOf<M>;
    info_.fields.push_back(
        FieldInfo{name, [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); },
                  [](void* m, const Json& j, ReadContext& ctx) {
                    return Serializer<M>::Read(*static_cast<M*>(m), j, ctx);
                  },
                  [](const void* m, Json& j, WriteContext& ctx) {
                    Serializer<M>::Write(*static_cast<const M*>(m), j, ctx);
                  },
                  recordType});
    return *this;
  }

  // The record this record extends: its fields come first, before the record's own. Object
  // types need no such line; they inherit from the base they name in ENG_OBJECT.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "B must be a base of the type");
    static_assert(!std::is_base_of_v<Object, T>, "object types inherit through ENG_OBJECT");
    Inherit<B>();
    return *this;
  }

  // A rule our own content must keep (see RuleInfo): `holds` is asked after the fields are read,
  // by the content check and every strict read.
  TypeBuilder& Rule(const char* what, bool (*holds)(const T&)) {
    info_.rules.push_back(
        RuleInfo{what, [holds](const void* self) { return holds(*static_cast<const T*>(self)); }});
    return *this;
  }

  // Methods content may call by name: no argument, or one int, float, bool, string or asset.
  template <class C>
  TypeBuilder& Method(const char* name, void (C::*fn)()) {
    return Add(name, ArgKind::None, nullptr,
               [fn](void* self, const MethodArg&) { (static_cast<T*>(self)->*fn)(); });
  }
  template <class C>
  TypeBuilder& Method(const char* name, void (C::*fn)(int)) {
    return Add(name, ArgKind::Int, nullptr,
               [fn](void* self, const MethodArg& a) { (static_cast<T*>(self)->*fn)(a.i); });
  }
  template <class C>
  TypeBuilder& Method(const char* name, void (C::*fn)(float)) {
    return Add(name, ArgKind::Float, nullptr,
               [fn](void* self, const MethodArg& a) { (static_cast<T*>(self)->*fn)(a.f); });
  }
  template <class C>
  TypeBuilder& Method(const char* name, void (C::*fn)(bool)) {
    return Add(name, ArgKind::Bool, nullptr,
               [fn](void* self, const MethodArg& a) { (static_cast<T*>(self)->*fn)(a.b); });
  }
  template <class C>
  TypeBuilder& Method(const char* name, void (C::*fn)(const std::string&)) {
    return Add(name, ArgKind::String, nullptr,
               [fn](void* self, const MethodArg& a) { (static_cast<T*>(self)->*fn)(a.s); });
  }
  template <class C, class A>
  requires std::is_base_of_v<Asset, A> TypeBuilder& Method(const char* name, void (C::*fn)(A*));

 private:
  template <class>
  friend TypeInfo BuildType();

  // Puts the base's fields and methods first, reached through the type.
  template <class B>
  void Inherit() {
    const TypeInfo& base = TypeOf<B>();
    info_.base = &base;
    std::vector<FieldInfo> fields;
    for (const FieldInfo& f : base.fields) {
      fields.push_back(FieldInfo{
          f.name, [a = f.address](void* self) { return a(static_cast<B*>(static_cast<T*>(self))); },
          f.read, f.write, f.recordType});
    }
    info_.fields.insert(info_.fields.begin(), fields.begin(), fields.end());
    std::vector<MethodInfo> methods;
    for (const MethodInfo& m : base.methods) {
      methods.push_back(
          MethodInfo{m.name, m.arg, m.assetType, [c = m.call](void* self, const MethodArg& a) {
                       c(static_cast<B*>(static_cast<T*>(self)), a);
                     }});
    }
    info_.methods.insert(info_.methods.begin(), methods.begin(), methods.end());
    std::vector<RuleInfo> rules;
    for (const RuleInfo& r : base.rules) {
      rules.push_back(RuleInfo{r.what, [h = r.holds](const void* self) {
                                 return h(static_cast<const B*>(static_cast<const T*>(self)));
                               }});
    }
    info_.rules.insert(info_.rules.begin(), rules.begin(), rules.end());
  }

  TypeBuilder& Add(const char* name, ArgKind kind, const TypeInfo* assetType,
                   std::function<void(void*, const MethodArg&)> call) {
    info_.methods.push_back(MethodInfo{name, kind, assetType, std::move(call)});
    return *this;
  }

  TypeInfo& info_;
};

std::string DemangledName(const std::type_info& type);
// Loads the asset a content-wired call names as its argument (null, logged, when it cannot).
Object* LoadAssetArgument(std::string_view path, const TypeInfo& type);

template <class T>
template <class C, class A>
requires std::is_base_of_v<Asset, A> TypeBuilder<T>
&TypeBuilder<T>::Method(const char* name, void (C::*fn)(A*)) {
  return Add(name, ArgKind::Asset, &TypeOf<A>(), [fn](void* self, const MethodArg& a) {
    A* asset = a.s.empty() ? nullptr : dynamic_cast<A*>(LoadAssetArgument(a.s, TypeOf<A>()));
    (static_cast<T*>(self)->*fn)(asset);
  });
}

template <class T>
TypeInfo BuildType() {
  TypeInfo info;
  if constexpr (requires { T::kTypeName; }) {
    info.name = T::kTypeName;
  } else {
    info.name = DemangledName(typeid(T));
  }
  info.cppType = &typeid(T);
  TypeBuilder<T> builder(info);
  if constexpr (std::is_base_of_v<Object, T>) {
    info.kind = T::kKind;
    info.fromObject = [](Object* o) -> void* { return static_cast<T*>(o); };
    info.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    if constexpr (!std::is_abstract_v<T>) {
      info.create = &TypeAccess::Create<T>;
      info.makeDefault = &TypeAccess::MakeDefault<T>;
    }
    if constexpr (requires { typename T::LifecycleRoot; })
      info.callbacks = TypeAccess::Callbacks<T>();
    using B = typename T::ReflectBase;
    if constexpr (requires { B::kTypeName; }) builder.template Inherit<B>();
  } else if constexpr (std::is_default_constructible_v<T>) {
    info.makeDefault = [] { return std::shared_ptr<const void>(std::make_shared<const T>()); };
  }
  if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) T::Reflect(builder);
  return info;
}

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = BuildType<T>();
  return info;
}

// Makes a type loadable by name from content. Returns true so it can initialise a static. A second
// type under a name already taken is a programming error: it prints both types and stops the
// program, at start-up, where every registration runs.
bool RegisterType(const TypeInfo& info);
const TypeInfo* FindRegisteredType(std::string_view name);
std::vector<const TypeInfo*> RegisteredTypes();

// False for a type that only inherits its reflected name: a type naming it as its base would
// leave that base's own base out of the reflected chain, which type checks walk.
template <class B>
constexpr bool kNamesItself = true;
template <class B>
requires requires {
  typename B::ReflectSelf;
}
constexpr bool kNamesItself<B> = std::is_same_v<typename B::ReflectSelf, B>;

}  // namespace eng

#define ENG_CONCAT_INNER(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_INNER(a, b)

// Put first in the body of every concrete object type (components, assets, list elements).
// Leaves the body in private access. The type's registered name is its class name.
#define ENG_OBJECT(T, BaseT) ENG_OBJECT_NAMED(T, BaseT, #T)

// The same for a class template (T is its own name inside the template, as in `GoTo`): each
// instance takes the name ENG_TYPE_NAME gives it.
#define ENG_OBJECT_TEMPLATE(T, BaseT) ENG_OBJECT_NAMED(T, BaseT, ::eng::TypeName<T>::value)

#define ENG_OBJECT_NAMED(T, BaseT, NAME)                                                       \
 public:                                                                                       \
  using ReflectBase = BaseT;                                                                   \
  using ReflectSelf = T;                                                                       \
  static constexpr const char* kTypeName = NAME;                                               \
  const ::eng::TypeInfo& GetType() const override {                                            \
    static_assert(std::is_base_of_v<BaseT, T>, "ENG_OBJECT names a base the type lacks");      \
    static_assert(::eng::kNamesItself<BaseT>, "the base named in ENG_OBJECT must declare it"); \
    return ::eng::TypeOf<T>();                                                                 \
  }                                                                                            \
                                                                                               \
 private:                                                                                      \
  friend class ::eng::TypeAccess;

// Names one instance of a class template (at global scope, after the template):
// ENG_TYPE_NAME("Shoot<Spot>", Shoot<Spot>).
#define ENG_TYPE_NAME(NAME, ...)               \
  template <>                                  \
  struct eng::TypeName<__VA_ARGS__> {          \
    static constexpr const char* value = NAME; \
  };

// __COUNTER__ rather than __LINE__: sources compiled together (unity builds) may register at the
// same line.
#define ENG_REGISTER(...)                                                                 \
  namespace {                                                                             \
  const bool ENG_CONCAT(kEngRegistered,                                                   \
                        __COUNTER__) = ::eng::RegisterType(::eng::TypeOf<__VA_ARGS__>()); \
  }
