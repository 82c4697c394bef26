/*
 * Switches counters through the bar and checks which stay visible. Setting the bar replaces the
 * visible set, a soft activation only adds to it, and a quick show is undone by a timer unless a
 * screen has claimed the counter.
 */
#include "core/ui/UICurrencies.h"

#include <gtest/gtest.h>

#include "core/ui/CurrencyBarFixture.h"

namespace {

class UICurrenciesTest : public test::CurrencyBarFixture {};

TEST_F(UICurrenciesTest, TheBarFindsEveryCounterAndSwitchesTheListedOnes) {
  EXPECT_EQ(The::Currency.Get(), bar);
  EXPECT_EQ(bar->GetCurrency(Types::Gems), counters[Types::Gems]);
  bar->ActivateCurrencies({Types::Gems, Types::Keys});
  EXPECT_TRUE(Shown(Types::Gems));
  EXPECT_TRUE(Shown(Types::Keys));
  EXPECT_FALSE(Shown(Types::Cash));
  bar->SoftActivate({Types::Cash});
  EXPECT_TRUE(Shown(Types::Cash));
  EXPECT_TRUE(Shown(Types::Gems));
  bar->ShowDefault();
  EXPECT_TRUE(Shown(Types::Cash));
  EXPECT_FALSE(Shown(Types::Gems));
  bar->ActivateCurrencies({});
  EXPECT_FALSE(Shown(Types::Cash));
}

TEST_F(UICurrenciesTest, QuickShowHidesAgainAfterItsTimeUnlessAScreenSetsTheBar) {
  bar->QuickShow(Types::Gems, 4);
  EXPECT_TRUE(Shown(Types::Gems));
  StepSeconds(3.9);
  EXPECT_TRUE(Shown(Types::Gems));
  // 3.9 s and then 4.1 s fall on either side of the 4 s limit.
  StepSeconds(0.2);
  EXPECT_FALSE(Shown(Types::Gems));

  bar->QuickShow(Types::Gems, 4);
  // Setting the bar cancels the pending hide.
  bar->ActivateCurrencies({Types::Gems});
  StepSeconds(5);
  EXPECT_TRUE(Shown(Types::Gems));

  // The counter was already visible, so the quick show must not hide it afterwards.
  bar->QuickShow(Types::Gems, 1);
  StepSeconds(2);
  EXPECT_TRUE(Shown(Types::Gems));
}

TEST_F(UICurrenciesTest, AShownPhoneCounterStaysWhileThePlayerHasPhones) {
  Var::save->phones = 1;
  bar->ActivateCurrencies({});
  // Owning a phone does not bring the counter up; it only keeps one already shown.
  EXPECT_FALSE(Shown(Types::Phone));
  bar->ActivateCurrencies({Types::Phone});
  bar->ActivateCurrencies({Types::Cash});
  EXPECT_TRUE(Shown(Types::Phone));
  Var::save->phones = 0;
  bar->ActivateCurrencies({Types::Cash});
  EXPECT_FALSE(Shown(Types::Phone));
}

}  // namespace
