/*
 * Checks which bars of the sound waves rise while they play and that they lie flat again after a
 * cancel. A small hierarchy of flat bars is built for each case, the component is added to its
 * root, and the vertical scale of the bars is read after stepping time.
 */
#include "player/crosshairs/SoundWaves.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/GameFixture.h"
#include "engine/GameObject.h"

namespace {

class SoundWavesTest : public test::GameFixture {
 protected:
  // Waves with `left` and `right` flat bars.
  static SoundWaves* Make(int left, int right) {
    eng::GameObject* root = eng::GameObject::Create("Waves");
    for (const auto& [name, bars] : {std::pair{"Left", left}, std::pair{"Right", right}}) {
      // The rows are named and filled before the component is added, so it finds complete rows
      // from the start.
      eng::GameObject* row = eng::GameObject::Create(name, root->GetTransform());
      for (int k = 0; k < bars; ++k)
        eng::GameObject::Create("Bar", row->GetTransform())
            ->GetTransform()
            ->SetLocalScale({1, 0, 1});
    }
    return root->AddComponent<SoundWaves>();
  }
  static std::vector<bool> Raised(const std::vector<eng::Ref<eng::Transform>>& bars) {
    std::vector<bool> raised;
    for (const eng::Ref<eng::Transform>& bar : bars)
      raised.push_back(bar->LocalScale().y > 0);
    return raised;
  }
};

TEST_F(SoundWavesTest, OnlyWholePairsOnBothSidesJump) {
  struct Case {
    int left;
    int right;
    std::vector<bool> leftRaised;
    std::vector<bool> rightRaised;
  };
  // The shorter side sets the number of whole pairs: 5 and 3 bars leave one pair, so two bars rise
  // on either side, while 1 and 6 leave none.
  const Case cases[] = {
      {4, 4, {true, true, true, true}, {true, true, true, true}},
      {5, 3, {true, true, false, false, false}, {true, true, false}},
      {1, 6, {false}, {false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left * 10 + c.right);
    SoundWaves* waves = Make(c.left, c.right);
    waves->Resume();
    // Playing does not depend on a bar moving: it also holds for 1 and 6, where every bar stays
    // flat.
    EXPECT_TRUE(waves->Playing());
    StepSeconds(0.5);
    EXPECT_EQ(Raised(waves->Left()), c.leftRaised);
    EXPECT_EQ(Raised(waves->Right()), c.rightRaised);
    waves->Cancel();
    StepSeconds(0.3);
    EXPECT_FALSE(waves->Playing());
    EXPECT_EQ(Raised(waves->Left()), std::vector<bool>(static_cast<size_t>(c.left), false));
  }
}

}  // namespace
