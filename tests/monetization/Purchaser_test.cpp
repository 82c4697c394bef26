/*
 * Runs purchases from the request to the store's answer and checks what each leaves in the save,
 * the preferences, the analytics and the log. Most tests call Buy, which asks for a product and
 * steps frames until the delayed answer is in; results then holds the callers' answers and events
 * the processing signals. The central rule is the order of a grant: it reaches the disk together
 * with its transaction id before the store is told, so a delivery repeated after a crash pays
 * nothing more. Refused purchases stay unconfirmed with the store.
 */
#include "monetization/Purchaser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "monetization/PurchaseFixture.h"
#include "monetization/Purchases.h"
#include "monetization/PurchasesController.h"
#include "monetization/TelvKit.h"
#include "services/AppStore.h"
#include "services/AppStoreReceipt.h"
#include "services/Device.h"
#include "services/PublisherSdkAnalytics.h"
#include "services/PublisherSdkStorage.h"

namespace {

using eng::AppStore;
using eng::LogLevel;
using eng::PublisherSdkAnalytics;

class PurchaserTest : public test::PurchaseFixture {
 protected:
  // Events of the processing, in order: "start", "end true", "end false".
  void WatchProcessing() {
    started =
        Purchaser::OnPurchaseProcessingStarted.Subscribe([this] { events.push_back("start"); });
    ended = Purchaser::OnPurchaseProcessingEnded.Subscribe(
        [this](bool ok) { events.push_back(ok ? "end true" : "end false"); });
  }

  std::vector<std::string> events;
  // The connections are declared after events, and members are destroyed in reverse order, so they
  // go before the vector their callbacks write to.
  eng::ScopedConnection started;
  eng::ScopedConnection ended;
};

TEST_F(PurchaserTest, EveryProductGrantsItsPackOrTheNoAdsStateAndIsReported) {
  struct Case {
    const char* id;
    int gems;
    int cash;
  };
  const Case cases[] = {
      {Purchases::GEMS_1, 250, 0},   {Purchases::GEMS_2, 1000, 0},   {Purchases::GEMS_3, 2750, 0},
      {Purchases::GEMS_4, 6000, 0},  {Purchases::CASH_1, 0, 5000},   {Purchases::CASH_2, 0, 20000},
      {Purchases::CASH_3, 0, 75000}, {Purchases::CASH_4, 0, 200000}, {Purchases::NO_ADS, 0, 0},
  };
  WatchProcessing();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The nine purchases share one save, so a grant is measured as a difference: the first two gem
    // packs leave 1250, and GEMS_3 must add 2750 to reach 4000.
    const int gems = Var::save->gems;
    const int cash = Var::save->cash;
    events.clear();
    results.clear();
    Buy(c.id);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end true"}));
    EXPECT_EQ(Var::save->gems - gems, c.gems);
    EXPECT_EQ(Var::save->cash - cash, c.cash);
    // On disk, with its transaction, before the store heard that it is done.
    const SaveData disk = SaveOnDisk();
    EXPECT_EQ(disk.gems, Var::save->gems);
    EXPECT_EQ(disk.cash, Var::save->cash);
    ASSERT_FALSE(disk.processed_purchases.empty());
    const auto reported = PublisherSdkAnalytics::Events("purchase");
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back().params["product_id"], c.id);
    // New transactions are added at the back of processed_purchases, so the last id on disk has to
    // match the latest report.
    EXPECT_EQ(reported.back().params["transaction_id"], disk.processed_purchases.back());
    EXPECT_EQ(reported.back().params["currency"], "USD");
  }
  EXPECT_EQ(PublisherSdkAnalytics::Events("purchase").size(), 9u);
  EXPECT_TRUE(AppStore::UnconfirmedTransactions().empty());
  EXPECT_TRUE(TelvKit::isPremium());
  // The no-ads state is also kept as a preference of its own, apart from the saved game.
  EXPECT_EQ(eng::Prefs::GetInt("PURCHASES_NO_ADS_PURCHASED"), 1);
  EXPECT_EQ(PublisherSdkAnalytics::Events("premium_enabled").size(), 1u);
  EXPECT_TRUE(log.Contains("[P] OnPurchaseNoAds PP(1)", LogLevel::Info))
      << "the no-ads line is written without the debug switch";
  EXPECT_FALSE(log.Contains("[P] ProcessingPurchase", LogLevel::Info));
}

TEST_F(PurchaserTest, TheGrantIsOnDiskBeforeTheStoreHearsItIsDone) {
  // The end event comes right before the purchaser answers the store.
  int onDisk = -1;
  // The file is read inside the callback, at the moment of the event; reading it after the loop
  // would also accept a grant written too late.
  ended = Purchaser::OnPurchaseProcessingEnded.Subscribe([&](bool) { onDisk = SaveOnDisk().gems; });
  Purchaser::Instance()->BuyProduct(Purchases::GEMS_1, Record());
  // The value -1 means that the event has not come yet. A disk still holding 0 gems ends the loop
  // too and fails the check, and the limit of ten frames keeps a missing event from hanging the
  // test.
  for (int frame = 0; frame < 10 && onDisk < 0; ++frame)
    StepFrames(1);
  EXPECT_EQ(onDisk, 250);
}

TEST_F(PurchaserTest, PurchasesThatDoNotGoThroughGrantNothing) {
  WatchProcessing();
  // "pending" has to stay last: results is cleared on each turn, and the checks after the loop
  // rely on the answer this outcome leaves there.
  for (const char* outcome : {"cancelled", "failed", "pending"}) {
    SCOPED_TRACE(outcome);
    eng::AppStoreSettings settings = store;
    settings.purchase.outcome = outcome;
    settings.purchase.pending_seconds = 0;
    SetStore(settings);
    events.clear();
    results.clear();
    Buy(Purchases::GEMS_1);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end false"}));
    EXPECT_EQ(Var::save->gems, 0);
  }
  EXPECT_TRUE(PublisherSdkAnalytics::Events("purchase").empty());
  // The pending payment is made later: then, and only then, the pack is granted.
  AppStore::PayPendingPurchases();
  StepFrames(1);
  // Of the three attempts just the pending one can still be paid, so one pack of 250 arrives.
  EXPECT_EQ(Var::save->gems, 250);
  // The caller was already told false when the payment went pending. The late grant does not call
  // it again, so the single entry stays.
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(PurchaserTest, AReceiptNotSignedByTheStoreGrantsNothingAndStaysWithTheStore) {
  WatchProcessing();
  for (const char* signature : {"forged", "none"}) {
    SCOPED_TRACE(signature);
    eng::AppStoreSettings settings = store;
    settings.purchase.signature = signature;
    SetStore(settings);
    events.clear();
    results.clear();
    // Without clearing the log, the line written for "forged" would satisfy the check for "none"
    // as well.
    log.Clear();
    Buy(Purchases::CASH_4);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end false"}));
    EXPECT_EQ(Var::save->cash, 0);
    EXPECT_TRUE(
        log.Contains("[P] Purchase of ( harlow.sniper.cash4 ) refused: its receipt is not "
                     "signed by the store",
                     LogLevel::Error));
    EXPECT_FALSE(log.Contains("payload", LogLevel::Error)) << "the receipt is never logged";
  }
  // A refused transaction must not be listed as processed, because that list stands for purchases
  // already granted.
  EXPECT_TRUE(Var::save->processed_purchases.empty());
  EXPECT_EQ(AppStore::UnconfirmedTransactions().size(), 2u)
      << "what was not granted is not confirmed";
  EXPECT_TRUE(PublisherSdkAnalytics::Events("purchase").empty());
}

TEST_F(PurchaserTest, APurchaseDeliveredAgainAfterACrashIsGrantedOnce) {
  // The game dies after writing the grant and before the store hears it is done.
  AppStore::DropConfirmations(true);
  Buy(Purchases::GEMS_1);
  Buy(Purchases::NO_ADS);
  ASSERT_EQ(Var::save->gems, 250);
  // Both grants are made but neither is confirmed, which is the state that a crash between the two
  // steps leaves behind.
  ASSERT_EQ(AppStore::UnconfirmedTransactions().size(), 2u);
  NewProcess(/*crash=*/true);

  // Nothing is bought in this run: the store delivers both transactions again as it comes up. A
  // second grant would show as 500 gems.
  StartStore();
  StepFrames(2);
  EXPECT_EQ(Var::save->gems, 250) << "the pack is not granted twice";
  EXPECT_EQ(SaveOnDisk().gems, 250);
  EXPECT_TRUE(TelvKit::isPremium());
  EXPECT_TRUE(AppStore::UnconfirmedTransactions().empty()) << "the store is answered as done";
  // Reported once, in the run that granted it.
  EXPECT_TRUE(PublisherSdkAnalytics::Events("purchase").empty());
  size_t purchases = 0;
  // The event list of the new run is empty, so the total over both runs is taken from the log
  // file: one report for the gems and one for no-ads.
  for (const auto& e : PublisherSdkAnalytics::ReadLog(PublisherSdkAnalytics::LogFile()))
    purchases += e.name == "purchase" ? 1 : 0;
  EXPECT_EQ(purchases, 2u);
}

TEST_F(PurchaserTest, RestoreGivesTheNoAdsStateOnceOnANewDevice) {
  Buy(Purchases::NO_ADS);
  Buy(Purchases::GEMS_2);
  // A new phone: the game's and the publisher's data are gone; the store still knows the player.
  eng::Prefs::DeleteAll();
  // The deletion has to be saved before the new process starts, or the old preferences could be
  // read back from disk.
  eng::Prefs::Save();
  std::filesystem::remove_all(eng::PublisherSdkStorage::Folder());
  NewProcess();
  StartStore();
  EXPECT_FALSE(TelvKit::isPremium());
  EXPECT_EQ(Var::save->gems, 0);

  // Restoring twice shows that a repeat changes nothing: premium is still reported as enabled
  // once.
  for (int restore = 0; restore < 2; ++restore) {
    Purchaser::Instance()->RestorePurchases();
    StepFrames(1);
  }
  EXPECT_TRUE(TelvKit::isPremium());
  EXPECT_EQ(Var::save->gems, 0) << "a consumed pack is never restored";
  EXPECT_EQ(PublisherSdkAnalytics::Events("premium_enabled").size(), 1u);
  EXPECT_TRUE(PublisherSdkAnalytics::Events("purchase").empty());
  // The one entry is the no-ads transaction; the consumed gem pack leaves none.
  EXPECT_EQ(SaveOnDisk().processed_purchases.size(), 1u);

  // On an iPhone the store sends the owned purchase again, as a restored one.
  eng::Device::SetPlatform(eng::RuntimePlatform::IPhonePlayer);
  // This time the save is kept and still lists the transaction, so a purchase the game already
  // knows must make the player premium again.
  std::filesystem::remove_all(eng::PublisherSdkStorage::Folder());
  eng::PublisherSdkStorage::Reset();
  Purchaser::Instance()->RestorePurchases();
  StepSeconds(1.1);
  EXPECT_TRUE(TelvKit::isPremium());
  EXPECT_TRUE(PublisherSdkAnalytics::Events("purchase").empty());
}

TEST_F(PurchaserTest, ASecondTapJoinsTheRunningPurchase) {
  WatchProcessing();
  Purchaser::Instance()->BuyProduct(Purchases::GEMS_3, Record());
  Purchaser::Instance()->BuyProduct(Purchases::GEMS_3, Record());
  // Both callers are registered although one purchase runs; its single answer goes to both and
  // empties the list.
  EXPECT_EQ(Purchaser::Instance()->activeListeners.size(), 2u);
  StepFrames(7);
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end true"}));
  EXPECT_EQ(Var::save->gems, 2750);
  EXPECT_EQ(Var::save->processed_purchases.size(), 1u) << "one payment";
  EXPECT_TRUE(Purchaser::Instance()->activeListeners.empty());
}

TEST_F(PurchaserTest, WhatCannotStartAnswersFalseAtOnce) {
  WatchProcessing();
  Purchaser::Instance()->BuyProduct(Purchases::SUBSCRIPTION, Record());
  EXPECT_EQ(results, std::vector<bool>{false});
  // There is no "start" before this end, and no frame was stepped: the refusal comes within the
  // call itself.
  EXPECT_EQ(events, std::vector<std::string>{"end false"});
  // Before the store is up the buttons show the default prices and nothing can be bought.
  NewProcess();
  // StartStore cannot be used here, because it asserts that the purchaser is initialized, which a
  // hanging store prevents. Its other steps are therefore made by hand.
  store.initialize.outcome = "hang";
  eng::AppStore::SetSettings(store);
  StartGame();
  PurchasesController::Setup();
  StepFrames(10);
  EXPECT_FALSE(Purchaser::IsInitialized());
  EXPECT_EQ(Purchaser::Instance()->GetPrice(Purchases::GEMS_4), "$109.99");
  EXPECT_EQ(Purchaser::Instance()->GetPrice(Purchases::SUBSCRIPTION), "");
  results.clear();
  Purchaser::Instance()->BuyProduct(Purchases::GEMS_4, Record());
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(PurchaserTest, PricesAreTheStoresOnceItIsUp) {
  NewProcess();
  // The list must be set before StartStore, which hands the settings to the store ahead of the
  // product setup.
  store.products = {{Purchases::GEMS_1, 5.49, "EUR", "", "", true, ""}};
  StartStore();
  EXPECT_EQ(Purchaser::Instance()->GetPrice(Purchases::GEMS_1), "5,49 €");
  EXPECT_EQ(Purchaser::Instance()->GetPrice(Purchases::GEMS_2), "$0.99");
  EXPECT_EQ(Purchaser::Instance()->GetDefaultPrice(Purchases::GEMS_1), "$4.99");
  Buy(Purchases::GEMS_1);
  const auto reported = PublisherSdkAnalytics::Events("purchase");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].params["currency"], "EUR");
  // The report carries the store's amount as a number, not the formatted text "5,49 €" or the
  // default of $4.99.
  EXPECT_DOUBLE_EQ(reported[0].params["price"].get<double>(), 5.49);
}

TEST_F(PurchaserTest, AShortRemoteListGrantsTheBuiltInAmount) {
  NewProcess();
  // GEMS_3 needs a third value and the list has two, so it pays the built-in 2750. "lots" holds no
  // number, so CASH_2 pays its built-in 20000.
  UseRemote(eng::Json{{"gems_purchase_values", "250, 1000"}, {"cash_purchase_values", "lots"}});
  StartStore();
  Buy(Purchases::GEMS_3);
  Buy(Purchases::CASH_2);
  EXPECT_EQ(Var::save->gems, 2750);
  EXPECT_EQ(Var::save->cash, 20000);
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST_F(PurchaserTest, APurchaseOfAProductTheGameDoesNotSellEndsAsFailed) {
  WatchProcessing();
  // BuyProduct would turn this product down at once, so the listener is added by hand and
  // ProcessPurchase is called directly.
  Purchaser::Instance()->activeListeners.push_back({Purchases::SUBSCRIPTION, Record()});
  eng::AppStorePurchaseEvent purchase;
  purchase.purchasedProduct.definition = {Purchases::SUBSCRIPTION, Purchases::SUBSCRIPTION,
                                          eng::AppStoreProductType::Consumable};
  purchase.purchasedProduct.transactionID = "ST-000009";
  // The receipt is validly signed, so the refusal can come from the product check alone and not
  // from the signature.
  purchase.purchasedProduct.receipt =
      eng::AppStoreReceipt::Make(eng::Device::ApplicationIdentifier(), Purchases::SUBSCRIPTION,
                                 "ST-000009", eng::AppStoreReceipt::Signature::Valid);
  // Pending leaves the transaction open with the store, as with the other refusals.
  EXPECT_EQ(Purchaser::Instance()->ProcessPurchase(purchase),
            eng::AppStorePurchaseProcessingResult::Pending);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(events, std::vector<std::string>{"end false"});
  EXPECT_TRUE(
      log.Contains("[P] Purchase of ( harlow.sniper.sub ) refused: the product is not "
                   "registered",
                   LogLevel::Error));
  EXPECT_TRUE(PublisherSdkAnalytics::Events("purchase").empty());
}

TEST_F(PurchaserTest, TheDebugSwitchWritesTheStoresStory) {
  Purchaser::Instance()->DEBUG = true;
  Buy(Purchases::CASH_1);
  Purchaser::Instance()->RestorePurchases();
  // The platform is changed between the two restores so that the second one takes the unsupported
  // branch.
  eng::Device::SetPlatform(eng::RuntimePlatform::WindowsPlayer);
  Purchaser::Instance()->RestorePurchases();
  for (const char* line :
       {"[P] ProcessingPurchase harlow.sniper.cash1", "[P] RestorePurchases started Android...",
        "[P] Restore purchase harlow.sniper.noads",
        "[P] RestorePurchases FAIL. Not supported on this platform. Current = WindowsPlayer"})
    EXPECT_TRUE(log.Contains(line, LogLevel::Info)) << line;
  // CASH_1 was registered at the start, so adding it again gives a warning.
  Purchaser::Instance()->AddProduct(Purchases::CASH_1, {});
  EXPECT_TRUE(log.Contains("[P] Adding duplicate id : harlow.sniper.cash1", LogLevel::Warning));
}

}  // namespace
