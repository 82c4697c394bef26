/*
 * Attaches components to game objects, switches the objects on and off, and finds them by tag or
 * path across the loaded scenes. Attach binds a component to its object and, on a live one, wakes
 * and enables it; Lifecycle works out activity in the hierarchy. Tag searches filter the list
 * AllObjects gathers, while Find starts from the scene roots itself. The Component accessors at
 * the end go through the object pointer that Attach sets.
 */
#include "engine/GameObject.h"

#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace eng {
namespace {

// Pre-order walk. An object that is skipped, as inactive or being destroyed, takes its whole
// subtree with it.
void Collect(GameObject* g, bool includeInactive, std::vector<GameObject*>& out) {
  if (!includeInactive && !g->ActiveInHierarchy()) return;
  if (g->IsDestroyPending()) return;
  out.push_back(g);
  for (Transform* child : g->GetTransform()->Children())
    Collect(child->GetGameObject(), includeInactive, out);
}

}  // namespace

ENG_REGISTER(GameObject)

GameObject::GameObject() = default;

GameObject::~GameObject() {
  // Components go in reverse order, the Transform last, so none sees a half-gone object.
  while (!components_.empty())
    components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* g = Lifecycle::NewObject(std::move(name), nullptr, parent);
  return g;
}

void GameObject::SetLayer(int layer) {
  // Layers run from 0 to 31; anything else leaves the old layer in place.
  if (layer < 0 || layer > 31) {
    Log::Warning("layer {} is out of range for \"{}\"; kept {}", layer, name_, layer_);
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Lifecycle::RefreshActive(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->transform_ = transform_;
  c->type_ = &c->GetType();
  components_.push_back(std::move(component));
  // During a build or on an inactive object the component is only stored; its Awake waits for
  // activation.
  if (!Lifecycle::Building() && activeInHierarchy_ && !destroyPending_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have deactivated or destroyed the object, or enabled the component already, so
    // everything is checked again to keep enabling from running wrongly or twice.
    if (activeInHierarchy_ && !destroyPending_ && !c->destroyPending_ && c->Enabled() &&
        !c->enableCalled_) {
      Lifecycle::SetComponentEnabled(c, true);
    }
  }
  return c;
}

Component* GameObject::AddComponentOfType(const TypeInfo& type) {
  if (type.kind != TypeKind::Component || type.create == nullptr) return nullptr;
  auto* c = static_cast<Component*>(type.create());
  return Attach(std::unique_ptr<Component>(c));
}

std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
  std::vector<GameObject*> out;
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (GameObject* root : scene->Roots())
      Collect(root, includeInactive, out);
  }
  return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* g : AllObjects(false)) {
    if (g->tag_ == tag) return g;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : AllObjects(false)) {
    if (g->tag_ == tag) out.push_back(g);
  }
  return out;
}

GameObject* GameObject::Find(std::string_view path) {
  const size_t slash = path.find('/');
  // "UI/Canvas/Panel" gives the root name "UI" and leaves "Canvas/Panel" for the Transform;
  // without a slash the whole path is the root name.
  const std::string_view first = path.substr(0, slash);
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (GameObject* root : scene->Roots()) {
      if (root->name_ != first || root->destroyPending_) continue;
      if (slash == std::string_view::npos) {
        if (root->activeInHierarchy_) return root;
        continue;
      }
      Transform* t = root->transform_->Find(path.substr(slash + 1));
      // An inactive match doesn't end the search: a later root of the same name may still hold an
      // active one.
      if (t != nullptr && t->GetGameObject()->activeInHierarchy_) return t->GetGameObject();
    }
  }
  return nullptr;
}

const std::string& Component::Name() const {
  return gameObject_->Name();
}
const std::string& Component::Tag() const {
  return gameObject_->Tag();
}
bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}
bool Component::IsActiveAndEnabled() const {
  return gameObject_->ActiveInHierarchy() && Enabled() && enableCalled_;
}
Component::~Component() = default;

}  // namespace eng
