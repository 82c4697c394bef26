#include "anim/Material.h"

#include <memory>
#include <vector>

#include "engine/ResetRegistry.h"

ENG_REGISTER(eng::Material);

namespace eng {
namespace {

std::vector<std::unique_ptr<Material>>& Copies() {
  static std::vector<std::unique_ptr<Material>> copies;
  return copies;
}

const bool kMaterialReset = (ResetRegistry::Add(&Material::Reset), true);

}  // namespace

Material* Material::CreateCopy(const Material& source) {
  std::unique_ptr<Material> copy(new Material());
  copy->shader_ = source.shader_;
  copy->properties_ = source.properties_;
  copy->copyName_ = source.Name() + " (Instance)";
  Copies().push_back(std::move(copy));
  return Copies().back().get();
}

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
