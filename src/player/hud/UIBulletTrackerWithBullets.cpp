/*
 * Shows the magazine through the layout's children: Initialize picks how many are active, and
 * UpdateBullets then only recolours them, so a reload turns dimmed pictures white again.
 */
#include "player/hud/UIBulletTrackerWithBullets.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Color.h"
#include "ui/Image.h"

ENG_REGISTER(UIBulletTrackerWithBullets)

namespace {
constexpr float kSpentAlpha = 0.1f;
}  // namespace

void UIBulletTrackerWithBullets::Initialize() {
  const eng::Transform* bullets = layout.Get();
  if (bullets == nullptr) return;
  const int count = Count();
  for (int i = 0; i < bullets->ChildCount(); ++i)
    bullets->GetChild(i)->GetGameObject()->SetActive(i < count);
}

void UIBulletTrackerWithBullets::UpdateBullets() {
  const eng::Transform* bullets = layout.Get();
  if (bullets == nullptr || GetGun() == nullptr) return;
  const int count = Count();
  for (int i = 0; i < bullets->ChildCount(); ++i) {
    // With 7 of 10 left, children 0 to 6 are white and 7 to 9 dimmed; later ones are recoloured
    // too but stay inactive.
    if (auto* image = bullets->GetChild(i)->GetGameObject()->GetComponent<eng::Image>())
      image->SetColor(i < count ? eng::Color::white() : eng::Color(1, 1, 1, kSpentAlpha));
  }
}
