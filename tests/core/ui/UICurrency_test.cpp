/*
 * Drives the currency counters of a CurrencyBarFixture bar: a test activates a currency, writes an
 * amount into Var::save and asks the counter to catch up. UpdateCurrency takes a duration and then
 * a delay, and reads both ends itself: the start from the text on screen, the target from the
 * save. The save must therefore be written before the call.
 */
#include "core/ui/UICurrency.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ui/CurrencyBarFixture.h"

namespace {

class UICurrencyTest : public test::CurrencyBarFixture {};

TEST_F(UICurrencyTest, ACounterOpensShowingTheSavedAmount) {
  Var::save->gems = 42;
  bar->ActivateCurrencies({Types::Gems});
  EXPECT_EQ(Number(Types::Gems), "42");
  EXPECT_EQ(counters[Types::Gems]->Count(), 42);
}

TEST_F(UICurrencyTest, UpdateCurrencyCountsFromTheShownNumberOrFromZero) {
  struct Case {
    std::string shown;
    int first;
  };
  bar->ActivateCurrencies({Types::Cash});
  UICurrency* cash = counters[Types::Cash];
  // Text that is not entirely a number counts as zero, so "12x" starts from 0 and not from 12.
  for (const Case& c : {Case{"100", 100}, Case{"abc", 0}, Case{"", 0}, Case{"12x", 0}}) {
    cash->value->SetText(c.shown);
    Var::save->cash = 200;
    cash->UpdateCurrency(1, 0.5f);
    StepFrames(1);
    EXPECT_EQ(cash->value->GetText(), c.shown) << "waits for the delay";
    // The earlier frame plus this half second puts the clock just past the delay, so the
    // one-second count has begun but cannot have reached 200.
    StepSeconds(0.5);
    const int early = std::stoi(cash->value->GetText());
    EXPECT_GE(early, c.first) << c.shown;
    EXPECT_LT(early, 200) << c.shown;
    StepSeconds(1.1);
    EXPECT_EQ(cash->value->GetText(), "200") << c.shown;
  }
}

TEST_F(UICurrencyTest, ANewUpdateReplacesARunningCount) {
  bar->ActivateCurrencies({Types::Cash});
  UICurrency* cash = counters[Types::Cash];
  Var::save->cash = 500;
  cash->UpdateCurrency(2, 0);
  StepSeconds(0.5);
  Var::save->cash = 50;
  // A zero duration writes 50 at once, without waiting for the 0.2 s delay, and the count towards
  // 500 must not overwrite it later.
  cash->UpdateCurrency(0, 0.2f);
  EXPECT_EQ(cash->value->GetText(), "50");
  StepSeconds(2);
  EXPECT_EQ(cash->value->GetText(), "50");
}

TEST_F(UICurrencyTest, WithTheNumberHiddenTheIconTellsWhetherThereIsAny) {
  bar->ActivateCurrencies({Types::Keys});
  UICurrency* keys = counters[Types::Keys];
  keys->value->GetGameObject()->SetActive(false);
  eng::Image* icon = keys->icon->GetComponent<eng::Image>();
  keys->UpdateValueTo(0);
  EXPECT_EQ(icon->GetColor(), eng::Color::black());
  // The icon turns white although the hidden text still reads 0.
  keys->Add(2);
  EXPECT_EQ(icon->GetColor(), eng::Color::white());
  EXPECT_EQ(Number(Types::Keys), "0");
}

TEST_F(UICurrencyTest, IconsLandAtTheReferenceWhenThereIsOne) {
  UICurrency* gems = counters[Types::Gems];
  EXPECT_EQ(gems->GetReferencePos(), gems->value->GetTransform()->Position());
  eng::GameObject* spot = eng::GameObject::Create("Spot", gems->GetTransform());
  spot->GetTransform()->SetPosition(eng::Vector3(1, 2, 3));
  gems->reference = spot->AddComponent<eng::RectTransform>();
  EXPECT_EQ(gems->GetReferencePos(), eng::Vector3(1, 2, 3));
}

}  // namespace
