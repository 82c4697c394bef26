/*
 * Checks free-standing helpers for number formatting, float comparison, ranges, text, enumerations
 * and colours, mostly as tables of input and expected output. The scene tests at the end need
 * engine objects: they move a rectangle's pivot, test boxes against a camera and use the device
 * clipboard. Several helpers answer bad or empty input with a plain value such as zero, an empty
 * text or no value, and callers depend on that.
 */
#include "core/util/MiscExtensions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "camera/Camera.h"
#include "engine/GameObject.h"
#include "math/Bounds.h"
#include "services/Device.h"
#include "support/EngineTest.h"
#include "ui/RectTransform.h"

namespace {

// The gap between 1 and 5 makes sure that names and random members come from the declared values
// and not from counting up.
enum class Fruit { Apple = 0, Pear = 1, Plum = 5 };

TEST(MiscExtensionsTest, KiloFormat) {
  // The unit is chosen before rounding: 999999 is below a million, so it becomes 999.999 K and
  // rounds to "1000K". 1005 gives 1.005, whose half rounds up to 1.01. A "0" in the format keeps
  // its digit, hence "2.0K", while "#" drops a trailing zero.
  const std::vector<std::tuple<int, const char*, std::string>> cases = {
      {950, "0.##", "950"},      {999, "0.##", "999"},    {1000, "0.##", "1K"},
      {2750, "0.##", "2.75K"},   {6000, "0.##", "6K"},    {1500000, "0.##", "1.5M"},
      {999999, "0.##", "1000K"}, {1005, "0.##", "1.01K"}, {1234, "0.####", "1.234K"},
      {1000001, "0.####", "1M"}, {20000, "0.##", "20K"},  {1250, "0.0#", "1.25K"},
      {2000, "0.0#", "2.0K"},    {0, "0.##", "0"},        {-5, "0.##", "-5"},
  };
  for (const auto& [n, format, text] : cases)
    EXPECT_EQ(MiscExtensions::KiloFormat(n, format), text) << n << " " << format;
}

// Below the larger of a millionth of the larger magnitude and eight of the smallest float steps.
TEST(MiscExtensionsTest, ApproxIsRelativeDownToAFewFloatSteps) {
  constexpr float kStep = std::numeric_limits<float>::denorm_min();
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float a, b;
    bool expected;
  };
  // The comparison is strict, so 8 steps from zero already fail. At 1000 the margin is 0.001,
  // which lets 0.0009 pass and stops 0.0011. Equal infinities fail because their difference is not
  // a number.
  const Case cases[] = {
      {0.0f, 0.0f, true},
      {0.0f, -0.0f, true},
      {0.0f, 7 * kStep, true},
      {0.0f, 8 * kStep, false},
      {0.0f, FLT_EPSILON, false},
      {0.0f, FLT_MIN, false},
      {1.0f, 1.0f + FLT_EPSILON, true},
      {1.0f, 1.000002f, false},
      {1000.0f, 1000.0009f, true},
      {1000.0f, 1000.0011f, false},
      {-1000.0f, -1000.0009f, true},
      {1e-30f, 1.0000009e-30f, true},
      {1e-30f, 1.0000011e-30f, false},
      {1e30f, 1.0000009e30f, true},
      {1.0f, -1.0f, false},
      {kNan, kNan, false},
      {kInf, kInf, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MiscExtensions::Approx(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    // Swapping the arguments must not change the answer, as the margin comes from the larger
    // magnitude.
    EXPECT_EQ(MiscExtensions::Approx(c.b, c.a), c.expected) << c.b << " vs " << c.a;
  }
}

TEST(MiscExtensionsTest, Percentage01AndMap) {
  // A total of zero gives 0 instead of a division by zero; the other shares are clamped to the
  // range 0 to 1.
  EXPECT_FLOAT_EQ(MiscExtensions::Percentage01(3, 0), 0.0f);
  EXPECT_FLOAT_EQ(MiscExtensions::Percentage01(5, 4), 1.0f);
  EXPECT_FLOAT_EQ(MiscExtensions::Percentage01(1, 4), 0.25f);
  EXPECT_FLOAT_EQ(MiscExtensions::Percentage01(-1, 4), 0.0f);
  EXPECT_FLOAT_EQ(MiscExtensions::Map(15, 10, 20, 0, 100), 50.0f);
  EXPECT_FLOAT_EQ(MiscExtensions::Map(30, 10, 20, 0, 100), 200.0f);          // not clamped
  // 12.5 / 5 is 2.5, which rounds to the even 2 and gives 10.
  EXPECT_FLOAT_EQ(MiscExtensions::RoundToNearestMultiple(12.5f, 5), 10.0f);  // halves to even
  EXPECT_FLOAT_EQ(MiscExtensions::Integrate([](float x) { return x; }, 0, 2, 4), 2.0f);
  // No steps means no area, and no division by the step count.
  EXPECT_FLOAT_EQ(MiscExtensions::Integrate([](float x) { return x; }, 0, 2, 0), 0.0f);
  struct Square {
    float Evaluate(float t) const { return t * t; }
  };
  // Two trapezoids of width 0.5 over 0, 0.25 and 1 give 0.5 * (0 + 0.25 + 0.5) = 0.375, a little
  // above the exact third.
  EXPECT_FLOAT_EQ(MiscExtensions::IntegrateCurve(Square{}, 0, 1, 2), 0.375f);
}

TEST(MiscExtensionsTest, TextHelpers) {
  EXPECT_TRUE(MiscExtensions::Compare("Enemy", "Enemy"));
  EXPECT_FALSE(MiscExtensions::Compare("Enemy", "enemy"));
  using C = MiscExtensions::StringComparison;
  // A missing text contains nothing, whatever is looked for.
  EXPECT_FALSE(MiscExtensions::Contains(std::nullopt, "a", C::Ordinal));
  EXPECT_TRUE(MiscExtensions::Contains("Level_1_2", "_1_", C::Ordinal));
  EXPECT_FALSE(MiscExtensions::Contains("Level_1_2", "LEVEL", C::Ordinal));
  EXPECT_TRUE(MiscExtensions::Contains("Level_1_2", "LEVEL", C::OrdinalIgnoreCase));

  // Days appear only when there are some, set off by a dot: 25 hours and a second are one day, one
  // hour and a second. A fraction is written with seven digits, and a negative time keeps its sign
  // in front.
  const std::vector<std::pair<double, std::string>> times = {{0, "00:00:00"},
                                                             {75, "00:01:15"},
                                                             {3600 * 25 + 1, "1.01:00:01"},
                                                             {1.5, "00:00:01.5000000"},
                                                             {-61, "-00:01:01"}};
  for (const auto& [seconds, text] : times)
    EXPECT_EQ(MiscExtensions::SecondsToTime(seconds), text) << seconds;
  // Values that are not a number or are too large for a time span give an empty text.
  for (const double bad : {std::nan(""), 1e300, -1e300})
    EXPECT_EQ(MiscExtensions::SecondsToTime(bad), "") << bad;
}

TEST(MiscExtensionsTest, EnumerationNamesAndRandomMembers) {
  EXPECT_EQ(MiscExtensions::convertToString(Fruit::Pear), "Pear");
  EXPECT_EQ(MiscExtensions::convertToString(Fruit::Plum), "Plum");
  // A value without a declared name is printed as its number.
  EXPECT_EQ(MiscExtensions::convertToString(static_cast<Fruit>(3)), "3");
  EXPECT_EQ(eng::EnumReflection::Members<Fruit>(),
            (std::vector<Fruit>{Fruit::Apple, Fruit::Pear, Fruit::Plum}));

  std::set<Fruit> seen;
  // A hundred draws make it all but certain that both remaining members turn up.
  for (int i = 0; i < 100; ++i)
    seen.insert(MiscExtensions::RandomEnumValueExcept(Fruit::Pear).value());
  EXPECT_EQ(seen, (std::set<Fruit>{Fruit::Apple, Fruit::Plum}));
  // With each member excluded there is nothing to draw, so no value comes back.
  EXPECT_EQ(MiscExtensions::RandomEnumValueExceptMulti({Fruit::Apple, Fruit::Pear, Fruit::Plum}),
            std::nullopt);
}

TEST(MiscExtensionsTest, ColourHelpers) {
  const eng::Color32 c(250, 10, 100, 7);
  // Channels stop at the ends of their range: 250 + 10 is held at 255, and 10 - 20 at 0 in the
  // next check. Alpha stays 7 in both.
  EXPECT_EQ(MiscExtensions::AddNoAlpha(c, 10), eng::Color32(255, 20, 110, 7));
  EXPECT_EQ(MiscExtensions::SubtractNoAlpha(c, 20), eng::Color32(230, 0, 80, 7));
  // White with zero alpha still has full lightness, so transparency plays no part.
  EXPECT_FLOAT_EQ(MiscExtensions::GetLightness(eng::Color(1, 1, 1, 0)), 1.0f);
}

class MiscExtensionsSceneTest : public test::EngineTest {};

TEST_F(MiscExtensionsSceneTest, CopyToClipboardPutsTheText) {
  MiscExtensions::CopyToClipboard(R"({"worlds":[]})");
  EXPECT_EQ(eng::Device::ClipboardText(), R"({"worlds":[]})");
}

TEST_F(MiscExtensionsSceneTest, SetPivotKeepsTheRectangleInPlace) {
  eng::GameObject* parent = eng::GameObject::Create("Panel");
  parent->AddComponent<eng::RectTransform>()->SetSizeDelta(eng::Vector2(200, 100));
  eng::GameObject* child = eng::GameObject::Create("Button", parent->GetTransform());
  auto* rect = child->AddComponent<eng::RectTransform>();
  // The anchors are stretched, so the size depends on the parent: 200 - 20 gives a width of 180,
  // and half of 100 plus 10 a height of 60. This tests the pivot move on a rectangle whose size is
  // not just its size delta.
  rect->SetAnchorMin(eng::Vector2(0, 0));
  rect->SetAnchorMax(eng::Vector2(1, 0.5f));
  rect->SetSizeDelta(eng::Vector2(-20, 10));
  const auto before = rect->WorldCorners();
  // Changing a pivot alone would shift the rectangle, so the helper also has to correct the
  // position; the world corners show that it did.
  MiscExtensions::SetPivot(rect, eng::Vector2(0, 1));
  EXPECT_EQ(rect->Pivot(), eng::Vector2(0, 1));
  const auto after = rect->WorldCorners();
  for (size_t i = 0; i < 4; ++i)
    EXPECT_TRUE(eng::Vector3::Approximately(before[i], after[i], 1e-4f)) << i;
}

TEST_F(MiscExtensionsSceneTest, IsVisibleFromTestsTheBoxAgainstTheFrustum) {
  auto* camera = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
  struct Case {
    eng::Vector3 center;
    bool visible;
  };
  // The camera looks along positive z from the origin. The boxes lie straight ahead, behind it,
  // far to the side, slightly to the side, and beyond the far plane.
  const std::vector<Case> cases = {{{0, 0, 10}, true},
                                   {{0, 0, -10}, false},
                                   {{200, 0, 10}, false},
                                   {{3, 0, 10}, true},
                                   {{0, 0, 5000}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(MiscExtensions::IsVisibleFrom(eng::Bounds(c.center, eng::Vector3(2, 2, 2)), *camera),
              c.visible)
        << c.center;
  }
}

}  // namespace
