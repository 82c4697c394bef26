/*
 * Checks the beam of a laser gun in the hands view: how long a shot keeps it lit and where it
 * ends. The fixture gives the hands a gun, then works on the hands' own copy of it, whose
 * specialEffect holds the beam's lines and whose specialEffect2 marks the point hit. Tests call
 * PlayShoot, step time and read those objects.
 */
#include "player/LaserHands.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "player/HandsView.h"

namespace {

// Counts how often its object is switched on.
class EnableCounter : public eng::Behaviour {
  ENG_OBJECT(EnableCounter, eng::Behaviour)

 public:
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

ENG_REGISTER(EnableCounter);

class LaserHandsTest : public test::HandsView {
 protected:
  void SetUp() override {
    HandsView::SetUp();
    hands = MakeHands<LaserHands>("LaserHands");
    ASSERT_NE(hands, nullptr);
    hands->SetGun(MakeGun(Gun::Type::SciFiAssault));
    StepFrames(1);
    copy = hands->GetCurrentGun();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->specialEffect.Get(), nullptr);
    ASSERT_NE(copy->specialEffect2.Get(), nullptr);
    // The beam is still off here, so inactive children have to be included or no line would be
    // found.
    lines = copy->specialEffect->GetComponentsInChildren<eng::LineRenderer>(true);
    ASSERT_FALSE(lines.empty());
  }

  bool BeamOn() const { return copy->specialEffect->ActiveSelf(); }
  bool EndPointOn() const { return copy->specialEffect2->ActiveSelf(); }
  bool Firing() const { return copy->GetComponent<eng::Animator>()->GetBool(LaserHands::kShoot); }

  LaserHands* hands = nullptr;
  Gun* copy = nullptr;
  std::vector<eng::LineRenderer*> lines;
};

TEST_F(LaserHandsTest, AStreamOfShotsKeepsOneBeamOnUntilTheLastShotsTimeRunsOut) {
  EXPECT_FALSE(BeamOn());
  // Added while the beam is off, so the count starts with the first shot. A beam that blinked
  // between shots would count past 1.
  auto* counter = copy->specialEffect->AddComponent<EnableCounter>();
  for (int shot = 0; shot < 5; ++shot) {
    hands->PlayShoot();
    // A new shot sets the time back to the full value; it does not add to what is left.
    EXPECT_EQ(hands->BeamTimeLeft(), LaserHands::kBeamTime);
    EXPECT_TRUE(BeamOn());
    EXPECT_TRUE(Firing());
    StepSeconds(0.1);
  }
  EXPECT_EQ(counter->enables, 1);
  EXPECT_TRUE(BeamOn());
  // The last shot is 0.1 seconds old before this step and 0.2 after it, so the beam time ends
  // between the two.
  StepSeconds(0.1);
  EXPECT_FALSE(BeamOn());
  EXPECT_FALSE(Firing());
  // No muzzle flash or shell for a beam.
  EXPECT_EQ(eng::GameObject::Find("MuzzleFlash"), nullptr);
  EXPECT_EQ(eng::GameObject::Find("Shell"), nullptr);
}

TEST_F(LaserHandsTest, TheBeamRunsFromTheMuzzleToWhatTheScreenCentreHitsWithinReach) {
  struct Case {
    const char* name;
    float wall;  // distance ahead; 0 for none
    std::string_view layer;
    bool shooting;
    bool hits;
  };
  const Case cases[] = {
      {"nothing ahead", 0, "Default", true, false},
      {"a wall in reach", 10, "Default", true, true},
      {"a wall past the reach", 25, "Default", true, false},
      {"the player's own body", 10, "Player", true, false},
      {"a bullet", 10, "Bullet", true, false},
      {"the sound catcher", 10, "SFXCatcher", true, false},
      {"a wall while not shooting", 10, "Default", false, false},
  };
  main->GetTransform()->SetPosition({0, 1, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject* wall = c.wall > 0 ? Wall(c.wall, c.layer) : nullptr;
    // Centred half a unit further out so that the near face lies at the given distance: 10.5 for a
    // wall at 10.
    if (wall != nullptr) wall->GetTransform()->SetPosition({0, 1, c.wall + 0.5f});
    if (c.shooting) hands->PlayShoot();
    StepFrames(1);
    // A miss draws the beam to 35 units, even past the wall at 25 that is out of reach.
    const eng::Vector3 end = c.hits ? eng::Vector3(0, 1, c.wall) : eng::Vector3(0, 1, 35);
    EXPECT_EQ(EndPointOn(), c.hits);
    if (c.hits) {
      EXPECT_NEAR((copy->specialEffect2->GetTransform()->Position() - end).Magnitude(), 0, 1e-3f);
    }
    for (const eng::LineRenderer* line : lines) {
      EXPECT_NEAR((line->GetPosition(0) - copy->GetShootPoint()).Magnitude(), 0, 1e-4f);
      EXPECT_NEAR((line->GetPosition(line->PositionCount() - 1) - end).Magnitude(), 0, 1e-3f);
    }
    if (wall != nullptr) eng::Destroy(wall);
    // Longer than the beam time, so the case that does not shoot starts with the beam off.
    StepSeconds(0.5);
  }
}

}  // namespace
