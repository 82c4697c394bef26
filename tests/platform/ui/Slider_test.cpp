/*
 * Checks a slider's value rules, its change event, its response to the pointer and the anchors it
 * sets on its fill and handle. The fixture builds one slider on a 400 px box and records each
 * value the change event reports. Pointer tests go through the dispatcher, so they also cover the
 * hit test that leads to the slider.
 */
#include "ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UiScene.h"
#include "support/EngineTest.h"
#include "ui/PointerDispatcher.h"

namespace {

class SliderTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // 400 px wide, from x 300 to 700, centred at y 500.
    eng::RectTransform* rect = uitest::MakeBox(uitest::MakeCanvas(), "Slider", {500, 500}, 400);
    slider = rect->GetGameObject()->AddComponent<eng::Slider>();
    // The test framework builds a new fixture for each test, so the recorded values start empty
    // every time.
    slider->OnValueChanged().AddListener([this](float v) { changes.push_back(v); });
  }
  eng::Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, ValuesAreClampedAndWholeNumbersRounded) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // The less obvious rows: 2.5 rounds to the even 2, a reversed range of 10 to 0 still holds 12 at
  // 10, and an empty range gives its one value whatever is set.
  const Case cases[] = {
      {0, 10, false, 3.3f, 3.3f}, {0, 10, false, -2, 0},  {0, 10, false, 12, 10},
      {0, 10, true, 3.4f, 3},     {0, 10, true, 3.6f, 4}, {0, 10, true, 2.5f, 2},
      {-5, 5, true, -7.2f, -5},   {10, 0, false, 12, 10}, {2, 2, false, 7, 2},
  };
  // One slider serves all the rows. The range setters may pull the last row's value in on the way,
  // so it is compared only after SetValue.
  for (const Case& c : cases) {
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_EQ(slider->Value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
  }
}

TEST_F(SliderTest, TheChangeEventRunsOnlyForChanges) {
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  slider->SetValue(4);
  slider->SetValue(4.2f);  // rounds to the same value
  slider->SetValueWithoutNotify(6);
  slider->SetMaxValue(5);  // pulls the value in
  // The 4 comes from the first set. The silent 6 leaves no entry, but lowering the maximum turns
  // it into 5, which is a change and is reported.
  EXPECT_EQ(changes, (std::vector<float>{4, 5}));
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongItsRectangle) {
  // A range of 100 over 400 px makes 0.25 per pixel: x 400 is 100 px in and gives 25, x 650 is 350
  // px in and gives 87.5. The height of the pointer plays no part.
  slider->SetMaxValue(100);
  eng::PointerDispatcher::Down(0, {400, 500});
  EXPECT_FLOAT_EQ(slider->Value(), 25);
  eng::PointerDispatcher::Move(0, {650, 520});
  EXPECT_FLOAT_EQ(slider->Value(), 87.5f);
  eng::PointerDispatcher::Move(0, {900, 520});  // past the end
  EXPECT_FLOAT_EQ(slider->Value(), 100);
  eng::PointerDispatcher::Up(0, {900, 520});

  slider->SetDirection(eng::SliderDirection::TopToBottom);
  eng::PointerDispatcher::Down(0, {500, 650});
  // Now measured down from the top edge at y 700: 50 of 400 px is 12.5 of 100.
  EXPECT_FLOAT_EQ(slider->Value(), 12.5f);
  eng::PointerDispatcher::Up(0, {500, 650});

  slider->SetInteractable(false);
  eng::PointerDispatcher::Down(0, {500, 400});
  EXPECT_FLOAT_EQ(slider->Value(), 12.5f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  slider->SetFillRect(uitest::MakeElement(slider, "Fill", {}, false));
  slider->SetHandleRect(uitest::MakeElement(slider, "Handle", {}, false));
  slider->SetValue(0.25f);
  EXPECT_EQ(slider->FillRect()->AnchorMin(), eng::Vector2(0, 0));
  EXPECT_EQ(slider->FillRect()->AnchorMax(), eng::Vector2(0.25f, 1));
  EXPECT_EQ(slider->HandleRect()->AnchorMin(), eng::Vector2(0.25f, 0));
  EXPECT_EQ(slider->HandleRect()->AnchorMax(), eng::Vector2(0.25f, 1));
  // The anchors are mirrored at once, with no new value set: the fill runs from 1 - 0.25 = 0.75 to
  // 1.
  slider->SetDirection(eng::SliderDirection::RightToLeft);
  EXPECT_EQ(slider->FillRect()->AnchorMin(), eng::Vector2(0.75f, 0));
  EXPECT_EQ(slider->FillRect()->AnchorMax(), eng::Vector2(1, 1));
  EXPECT_EQ(slider->HandleRect()->AnchorMin(), eng::Vector2(0.75f, 0));
}

}  // namespace
