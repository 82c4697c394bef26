/*
 * Makes material copies and owns them in one list until their owner dies or the list is reset. A
 * copy is tied to its owner by slot and instance id, which the end-of-frame sweep checks.
 */
#include "anim/Material.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/ResetRegistry.h"

ENG_REGISTER(eng::Material);

namespace eng {
namespace {

struct MaterialCopy {
  std::unique_ptr<Material> material;
  uint32_t ownerSlot;
  uint64_t ownerSerial;
};

// A function-local static is built on first use, whatever the order in which static objects are
// initialised.
std::vector<MaterialCopy>& Copies() {
  static std::vector<MaterialCopy> copies;
  return copies;
}

// Copies whose owner has gone go after the frame's deferred destroys; a scene reload would
// otherwise leave every copy its renderers made behind.
class MaterialCopySweep : public EngineSystem {
 public:
  void OnEndOfFrame() override {
    std::erase_if(Copies(), [](const MaterialCopy& c) {
      return !Object::IsAlive(c.ownerSlot, c.ownerSerial);
    });
  }
};

MaterialCopySweep materialCopySweep;
const bool kMaterialCopySweep = (Engine::AddSystem(&materialCopySweep), true);
const bool kMaterialReset = (ResetRegistry::Add(&Material::Reset), true);

}  // namespace

// The returned pointer is not owning. It survives growth of the list, which moves the unique_ptr
// and not the material, but dangles once the sweep or Reset drops the copy.
Material* Material::CreateCopy(const Material& source, const Object& owner) {
  std::unique_ptr<Material> copy(new Material());
  copy->shader_ = source.shader_;
  copy->properties_ = source.properties_;
  copy->copyName_ = source.Name() + " (Instance)";
  Copies().push_back(MaterialCopy{std::move(copy), owner.Slot(), owner.InstanceId()});
  return Copies().back().material.get();
}

// A copy of "Art/Metal" is "Metal (Instance)", and a copy of that copy gains a second suffix.
std::string Material::Name() const {
  if (!copyName_.empty()) return copyName_;
  const size_t slash = Path().rfind('/');
  return slash == std::string::npos ? Path() : Path().substr(slash + 1);
}

Color Material::GetColor() const {
  return properties_.HasColor(kColor) ? properties_.GetColor(kColor) : Color::white();
}

void Material::Reset() {
  Copies().clear();
}

}  // namespace eng
