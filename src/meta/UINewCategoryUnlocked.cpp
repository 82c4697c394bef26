/*
 * Announces a weapon category: the level's shooting mode picks the saved flag to set, the icon,
 * the name and a sample gun, which UIModelFit places in the slot before it is sized for the
 * screen.
 */
#include "meta/UINewCategoryUnlocked.h"

#include "core/Var.h"
#include "meta/UIModelFit.h"
#include "player/Gun.h"

ENG_REGISTER(UINewCategoryUnlocked)

namespace {

constexpr float kGunScale = 3250;
constexpr float kGunWidth = 0.175f;
constexpr float kGunHeight = 0.125f;

}  // namespace

UINewCategoryUnlocked* UINewCategoryUnlocked::Init(ShootingMode mode) {
  if (!Var::save) return this;
  PlayerSave& player = Var::save->player;
  Gun::Type gun = Gun::Type::None;
  eng::Sprite* sprite = nullptr;
  const char* name = nullptr;
  // Explosive is tested first, so a mode carrying both flags announces explosive alone and leaves
  // the assault flag as it was.
  if (HasFlag(mode, ShootingMode::Explosive)) {
    player.explosive_type_unlocked = true;
    sprite = explosive.Get();
    name = "EXPLOSIVE";
    gun = Gun::Type::Bazooka;
  } else if (HasFlag(mode, ShootingMode::Automatic)) {
    player.assault_type_unlocked = true;
    sprite = automatic.Get();
    name = "AUTOMATIC";
    gun = Gun::Type::M4A1;
  }
  // A gun still at None means that neither branch ran, so the panel keeps its present content.
  if (gun == Gun::Type::None) return this;
  if (eng::Image* image = icon.Get()) image->SetSprite(sprite);
  if (eng::Text* label = text.Get()) label->SetText(name);
  eng::Transform* spot = weaponSpot.Get();
  eng::GameObject* model = UIModelFit::PlaceGun(gun, spot);
  Var::ResizeGameObjectForUI(model, spot != nullptr ? spot->Parent() : nullptr, 0, kGunScale,
                             kGunWidth, kGunHeight);
  return this;
}
