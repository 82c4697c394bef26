/*
 * Shows the fire, cancel and reload controls and the two scroll arrows. UpdateUI sets the buttons
 * from the focus and shooting state, UpdateReload follows the reload events, and both drive the
 * fire button's tint and the reload indicator, so the later call wins. The arrows take their alpha
 * from scroll events and fade through GameUpdate when no finger is down.
 */
#include "player/hud/UIControls.h"

#include <algorithm>

#include "core/The.h"
#include "core/audio/Sounds.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "math/Color.h"
#include "player/CinemaCameraController.h"
#include "player/Controls.h"
#include "player/MovementControls.h"
#include "player/Player.h"
#include "ui/Image.h"

ENG_REGISTER(UIControls)

namespace {

constexpr float kReloadDone = 0.99f;
// Alpha per second: an arrow needs a third of a second to come up fully and a quarter to go.
constexpr float kRaiseRate = 3;
constexpr float kFadeRate = 4;
const eng::Color kNotReady(0.5f, 0.5f, 0.5f, 1);

void Show(const eng::Ref<eng::GameObject>& object, bool show) {
  if (eng::GameObject* o = object.Get()) o->SetActive(show);
}

bool Visible(const eng::Ref<eng::GameObject>& object) {
  const eng::GameObject* o = object.Get();
  return o != nullptr && o->ActiveSelf();
}

bool ThirdPersonView() {
  const CinemaCameraController* cam = The::Camera.Get();
  return cam != nullptr && cam->GetCurrentCamType() == Cameras::ThirdPerson;
}

// Changes the arrow's alpha by `change`, within 0..1.
void AddAlpha(eng::Image* arrow, float change) {
  if (arrow == nullptr) return;
  eng::Color c = arrow->GetColor();
  c.a = std::clamp(c.a + change, 0.0f, 1.0f);
  arrow->SetColor(c);
}

// A missing arrow counts as faded out, so it does not keep SideScrolling busy.
float Alpha(const eng::Image* arrow) {
  return arrow != nullptr ? arrow->GetColor().a : 0;
}

}  // namespace

void UIControls::Awake() {
  if (const eng::GameObject* fire = fireButton.Get())
    fireImg = fire->GetComponentInChildren<eng::Image>(true);
}

void UIControls::OnEnable() {
  if (Sounds* sounds = The::UISounds.Get()) sounds->unMuteVehicles();
  reloading_ = Player::onReloadingProgress.Subscribe(this, &UIControls::UpdateReload);
  scrolling_ = MovementControls::onScrolling.Subscribe(this, &UIControls::SideScrolling);
}

void UIControls::OnDisable() {
  reloading_.Disconnect();
  scrolling_.Disconnect();
}

// The ring's parent is switched, so whatever else sits under it shows and hides too.
void UIControls::ShowReload(bool show) {
  const eng::Image* ring = reload.Get();
  const eng::Transform* indicator = ring != nullptr ? ring->GetTransform()->Parent() : nullptr;
  if (indicator != nullptr) indicator->GetGameObject()->SetActive(show);
}

void UIControls::UpdateUI(Focus focus, bool canShoot, ShootingMode mode) {
  Show(fireButton, focus == Focus::Default);
  Show(hiddenFire, focus == Focus::Unfocused);
  Show(cancel, focus == Focus::Focused &&
                   (HasFlag(mode, ShootingMode::Sniper) || HasFlag(mode, ShootingMode::Explosive)));
  const Controls* controls = The::Controls.Get();
  const bool projectile = controls != nullptr && controls->IsProjectileActive();
  // Visible reads the states set by the Show calls above, so this has to follow them.
  ShowReload((Visible(fireButton) || Visible(hiddenFire)) && !canShoot && ThirdPersonView() &&
             !projectile);
  if (eng::Image* fire = fireImg.Get()) fire->SetColor(canShoot ? eng::Color::white() : kNotReady);
}

void UIControls::UpdateReload(float progress) {
  if (eng::Image* ring = reload.Get()) ring->SetFillAmount(progress);
  // Progress of 0.99 already counts as finished, so the indicator goes without waiting for exactly
  // 1.
  const bool reloading = progress < kReloadDone;
  ShowReload(reloading && ThirdPersonView());
  if (eng::Image* fire = fireImg.Get()) fire->SetColor(reloading ? kNotReady : eng::Color::white());
}

void UIControls::SideScrolling(float amount, eng::Vector2) {
  eng::Image* l = left.Get();
  eng::Image* r = right.Get();
  // With both arrows gone there is nothing to fade; this spares idle frames further colour writes.
  if (amount == 0 && Alpha(l) <= 0 && Alpha(r) <= 0) return;
  const float dt = eng::Time::DeltaTime();
  const float up = dt * kRaiseRate;
  const float down = dt * kFadeRate;
  if (amount < 0) {
    AddAlpha(l, up);
    AddAlpha(r, -down);
  } else if (amount > 0) {
    AddAlpha(l, -down);
    AddAlpha(r, up);
  } else {
    AddAlpha(l, -down);
    AddAlpha(r, -down);
  }
}

void UIControls::GameUpdate(float, int fingerCount) {
  // While a finger is down the arrows change by scroll events alone.
  if (fingerCount == 0) SideScrolling(0, eng::Vector2());
}
