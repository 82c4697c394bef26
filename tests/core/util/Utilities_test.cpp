/*
 * Checks the general helpers in two groups. The plain tests cover number text, list parsing,
 * gradient mixing and random ranges without a scene. The scene tests create objects from a
 * three-object template and look at their layers and positions, then map a point from one camera's
 * world into another's so that both show it in the same place.
 */
#include "core/util/Utilities.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "camera/Camera.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/LogCapture.h"
#include "engine/ProjectSettings.h"
#include "engine/Template.h"
#include "monetization/TelvKitGameConfig.h"
#include "support/EngineTest.h"

namespace {

using eng::GameObject;

TEST(UtilitiesTest, RomanNumerals) {
  // 1994 reads as M, CM, XC, IV, and 3999 is the largest case. Zero and negative numbers have no
  // numeral and give empty text.
  const std::vector<std::pair<int, std::string>> cases = {
      {1994, "MCMXCIV"},   {4, "IV"}, {9, "IX"}, {14, "XIV"}, {40, "XL"},
      {3999, "MMMCMXCIX"}, {1, "I"},  {0, ""},   {-5, ""}};
  for (const auto& [n, text] : cases)
    EXPECT_EQ(Utilities::ToRomanNumeral(n), text) << n;
}

TEST(UtilitiesTest, SplitReadsConfigurationListsAndRefusesBadPieces) {
  struct Case {
    std::string text;
    std::optional<std::vector<int>> expected;
  };
  // Spaces around a number and a leading sign are accepted. One bad piece refuses the whole list:
  // an empty piece, a fraction, two numbers without a separator, or 99999999999, which is beyond a
  // 32-bit int.
  const std::vector<Case> cases = {
      {"5000, 20000, 75000, 200000", std::vector<int>{5000, 20000, 75000, 200000}},
      {"250, 1000, 2750, 6000", std::vector<int>{250, 1000, 2750, 6000}},
      {"1004,2002,1003", std::vector<int>{1004, 2002, 1003}},
      {" 7 ", std::vector<int>{7}},
      {"-3,+4", std::vector<int>{-3, 4}},
      {"", std::nullopt},
      {"1,,2", std::nullopt},
      {"1,2,", std::nullopt},
      {"1,x", std::nullopt},
      {"1.5", std::nullopt},
      {"3 4", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utilities::Split(c.text, ','), c.expected) << '"' << c.text << '"';

  EXPECT_EQ(Utilities::SplitFloat("0.5, 2,-1e2", ','), (std::vector<float>{0.5f, 2.0f, -100.0f}));
  EXPECT_EQ(Utilities::SplitFloat("0.5;;", ';'), std::nullopt);
}

TEST(UtilitiesTest, EveryBuiltInNumberListOfTheConfigurationSplits) {
  const TelvKitGameConfig config;
  // A default-constructed configuration holds the built-in texts, so a list edited into something
  // unreadable fails here with its text in the message.
  for (const std::string* list :
       {&config.upgrades_ui_buyable_order, &config.upgrades_ui_watch_ad_order,
        &config.gems_purchase_values, &config.cash_purchase_values,
        &config.upgrades_offer_cooldown_rng, &config.upgrades_category_order,
        &config.chest_room_cash_rewards, &config.chest_room_unlockables,
        &config.chest_room_gem_rewards, &config.chest_room_gem_rewards_chances}) {
    EXPECT_TRUE(Utilities::Split(*list, ',').has_value()) << *list;
  }
  EXPECT_EQ(Utilities::Split(config.chest_room_cash_rewards, ','),
            (std::vector<int>{25, 50, 75, 125, 200, 250, 350, 500}));
}

TEST(UtilitiesTest, SplitWithAFallbackReadsTheBuiltInListWhenTheRemoteOneIsBad) {
  eng::LogCapture log;
  const std::string builtIn = "5000, 20000, 75000, 200000";
  // A readable first list wins and nothing is logged.
  EXPECT_EQ(Utilities::Split("1, 2", ',', builtIn), (std::vector<int>{1, 2}));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Utilities::Split("", ',', builtIn), (std::vector<int>{5000, 20000, 75000, 200000}));
  // With a comma as separator, "5000;x" is one piece and no number, so the fallback is read and
  // the warning quotes the refused text.
  EXPECT_EQ(Utilities::Split("5000;x", ',', builtIn),
            (std::vector<int>{5000, 20000, 75000, 200000}));
  EXPECT_TRUE(log.Contains("5000;x", eng::LogLevel::Warning));
  // When the fallback cannot be read either, the result is an empty list.
  EXPECT_TRUE(Utilities::Split("x", ',', "").empty());
}

TEST(UtilitiesTest, LerpGradientKeysEveryDistinctTimeOfBoth) {
  // `a` runs from black to white at full alpha; `b` is red throughout at alpha 0. Their key times
  // differ so that the merged set can be counted.
  const eng::Gradient a({{eng::Color::black(), 0}, {eng::Color::white(), 1}}, {{1, 0}});
  const eng::Gradient b({{eng::Color::red(), 0}, {eng::Color::red(), 0.5f}}, {{0, 0}, {0, 0.25f}});

  const eng::Gradient both = Utilities::LerpGradient(a, b, 0.5f);
  ASSERT_EQ(both.ColorKeys().size(), 4u);  // 0, 1, 0.5, then 0.25 of the alpha keys
  EXPECT_EQ(both.AlphaKeys().size(), 4u);
  // At 0.5 `a` is mid grey and `b` red, so halfway between them is (0.75, 0.25, 0.25), and alphas
  // 1 and 0 meet at 0.5.
  EXPECT_TRUE(
      eng::Color::Approximately(both.Evaluate(0.5f), eng::Color(0.75f, 0.25f, 0.25f, 0.5f)));
  EXPECT_TRUE(eng::Color::Approximately(both.Evaluate(1), eng::Color(1, 0.5f, 0.5f, 0.5f)));

  // Without the alpha keys, the time 0.25 drops out and 0, 1 and 0.5 remain.
  EXPECT_EQ(Utilities::LerpGradientNoAlpha(a, b, 0.5f).ColorKeys().size(), 3u);
  const eng::Gradient alphaOnly = Utilities::LerpGradientNoColor(a, b, 1);
  ASSERT_EQ(alphaOnly.ColorKeys().size(), 2u);  // 0 and 0.25
  EXPECT_EQ(alphaOnly.ColorKeys()[1].time, 0.25f);
  // A mix of 1 takes `b` alone: red with alpha 0.
  EXPECT_TRUE(eng::Color::Approximately(alphaOnly.Evaluate(0.25f), eng::Color(1, 0, 0, 0)));
}

TEST(UtilitiesTest, RandomRangeStaysInsideAndKeepsToMinForAnEmptyRange) {
  // The fixed seed repeats the same 200 draws in each run.
  std::mt19937 generator(42);
  for (int i = 0; i < 200; ++i) {
    const int v = Utilities::RandomRange(generator, -2, 3);
    EXPECT_GE(v, -2);
    EXPECT_LE(v, 3);
  }
  // A maximum below the minimum answers the minimum.
  EXPECT_EQ(Utilities::RandomRange(generator, 5, 4), 5);
}

class UtilitiesSceneTest : public test::EngineTest {
 protected:
  // Root "Crate" with an inactive child "Lid" that has a child "Hinge".
  void SetUp() override {
    test::EngineTest::SetUp();
    // Three objects in all, which is why the layer checks expect three entries. The inactive lid
    // shows whether helpers also reach objects that are switched off.
    crate.SetRoot(eng::Json::parse(R"({"name": "Crate", "position": [1, 2, 3], "children": [
        {"name": "Lid", "active": false, "children": [{"name": "Hinge"}]}]})"));
  }
  eng::Template crate;

  static std::vector<int> Layers(GameObject* root) {
    std::vector<int> layers;
    root->GetTransform()->ForEachInHierarchy(
        [&](eng::Transform& t) { layers.push_back(t.GetGameObject()->Layer()); });
    return layers;
  }
};

TEST_F(UtilitiesSceneTest, SetLayerCoversTheWholeHierarchyAndIgnoresEmptyOrUnknownNames) {
  GameObject* object = Utilities::CreateObject(&crate, "Enemy");
  ASSERT_NE(object, nullptr);
  const int enemy = eng::ProjectSettings::NameToLayer("Enemy");
  EXPECT_EQ(Layers(object), std::vector<int>(3, enemy));

  // An empty name means leave the layers alone, silently; an unknown one also changes nothing but
  // is reported.
  Utilities::SetLayer(object, "");
  EXPECT_EQ(Layers(object), std::vector<int>(3, enemy));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);

  Utilities::SetLayer(object, "NoSuchLayer");
  EXPECT_EQ(Layers(object), std::vector<int>(3, enemy));
  EXPECT_TRUE(log.Contains("NoSuchLayer", eng::LogLevel::Warning));
}

TEST_F(UtilitiesSceneTest, CreateFormsPlaceTheObject) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetPosition(eng::Vector3(10, 0, 0));

  GameObject* placed =
      Utilities::CreateObject(&crate, eng::Vector3(0, 5, 0), eng::Quaternion::identity(), "Player");
  EXPECT_EQ(placed->GetTransform()->Position(), eng::Vector3(0, 5, 0));
  EXPECT_EQ(placed->Layer(), eng::ProjectSettings::NameToLayer("Player"));

  GameObject* local = Utilities::CreateObject(&crate, parent->GetTransform(), false, "");
  // The template's (1, 2, 3) is taken as local to the parent at (10, 0, 0), which gives (11, 2,
  // 3). With the flag true it stays the world position.
  EXPECT_EQ(local->GetTransform()->Position(), eng::Vector3(11, 2, 3));
  GameObject* world = Utilities::CreateObject(&crate, parent->GetTransform(), true, "");
  EXPECT_EQ(world->GetTransform()->Position(), eng::Vector3(1, 2, 3));

  GameObject* empty = Utilities::CreateEmptyObject("Enemy", parent->GetTransform(), false, "Enemy");
  EXPECT_EQ(empty->Name(), "Enemy");
  EXPECT_EQ(empty->GetTransform()->Parent(), parent->GetTransform());
  // An empty object has no position of its own, so it lands on the parent when the flag is false
  // and at the world origin when it is true.
  EXPECT_EQ(empty->GetTransform()->Position(), eng::Vector3(10, 0, 0));
  GameObject* kept = Utilities::CreateEmptyObject("Kept", parent->GetTransform(), true, "");
  EXPECT_EQ(kept->GetTransform()->Position(), eng::Vector3(0, 0, 0));

  GameObject* onUI =
      Utilities::LoadGameObjectOnUI(&crate, parent->GetTransform(), eng::Vector3(2, 2, 2));
  // The template's own position is dropped and its scale replaced, while the UI layer goes to the
  // whole hierarchy.
  EXPECT_EQ(onUI->GetTransform()->LocalPosition(), eng::Vector3(0, 0, 0));
  EXPECT_EQ(onUI->GetTransform()->LocalScale(), eng::Vector3(2, 2, 2));
  EXPECT_EQ(Layers(onUI), std::vector<int>(3, eng::ProjectSettings::NameToLayer("UI")));

  EXPECT_EQ(Utilities::CreateObject(nullptr, "UI"), nullptr);
}

TEST_F(UtilitiesSceneTest, WorldToWorldKeepsTheViewportPositionAndDepth) {
  GameObject* mainHolder = GameObject::Create("Main");
  mainHolder->SetTag("MainCamera");
  auto* main = mainHolder->AddComponent<eng::Camera>();
  GameObject* uiHolder = GameObject::Create("UICamera");
  uiHolder->SetTag("Player");
  // The second camera differs from the first in position, rotation and field of view, so a plain
  // offset or turn could not pass.
  uiHolder->GetTransform()->SetPosition(eng::Vector3(100, 0, 0));
  uiHolder->GetTransform()->SetEulerAngles(eng::Vector3(0, 30, 0));
  auto* ui = uiHolder->AddComponent<eng::Camera>();
  ui->SetFieldOfView(30);

  const eng::Vector3 point(3, -2, 20);
  const eng::Vector3 mapped = Utilities::WorldToWorld(*main, *ui, point);
  // The z of a viewport point is the depth, so this compares distance from the camera as well as
  // the place on the screen.
  EXPECT_TRUE(eng::Vector3::Approximately(ui->WorldToViewportPoint(mapped),
                                          main->WorldToViewportPoint(point), 1e-3f))
      << mapped;
  // The target camera is looked up by its holder's tag, and the source is the main camera.
  EXPECT_TRUE(eng::Vector3::Approximately(Utilities::WorldToAnotherCameraWorld("Player", point),
                                          mapped, 1e-3f));
  // Neither camera's holder has this tag, so the point comes back unchanged.
  EXPECT_EQ(Utilities::WorldToAnotherCameraWorld("Untagged", point), point);
}

}  // namespace
