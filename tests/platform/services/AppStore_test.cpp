/*
 * Runs the simulated app store through start, purchase, confirmation, restore and restart, and
 * reads its answers as short text lines. A test fills in the settings, Start hands them to the
 * store with a catalogue, and the listener receives its controller and extensions once the store
 * is up. Purchases are then asked for through that controller, and the answers arrive on later
 * frames, so frames must be stepped before anything is checked. Transactions and ownership are
 * kept in the data folder, which is what lets NextRun show what survives from one process to the
 * next.
 */
#include "services/AppStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "services/AppStoreController.h"
#include "services/AppStoreExtensions.h"
#include "services/AppStoreReceipt.h"
#include "services/Device.h"
#include "services/Ed25519.h"
#include "services/IAppStoreListener.h"
#include "support/EngineTest.h"

namespace eng {
namespace {

constexpr const char* kGems = "app.gems1";
constexpr const char* kCash = "app.cash1";
constexpr const char* kNoAds = "app.noads";

// Every answer the store gave, in order, as short lines ("processed app.gems1 ST-000001").
class RecordingListener : public IAppStoreListener {
 public:
  std::vector<std::string> calls;
  // These are copies of the events, so their receipts can still be read after the callback has
  // returned.
  std::vector<AppStorePurchaseEvent> purchases;
  // Both pointers stay null until OnInitialized, so a purchase or restore through them needs a
  // start that succeeded.
  AppStoreController* controller = nullptr;
  AppStoreExtensions* extensions = nullptr;
  // Complete confirms a purchase as it is delivered. Pending leaves it unconfirmed, and the store
  // then delivers it again at the next start.
  AppStorePurchaseProcessingResult answer = AppStorePurchaseProcessingResult::Complete;

  void OnInitializeFailed(AppStoreInitializationFailureReason reason) override {
    // Reasons are written as their enum numbers, so the digits in the expected lines depend on the
    // order of the enum's values.
    calls.push_back("init failed " + std::to_string(static_cast<int>(reason)));
  }
  AppStorePurchaseProcessingResult ProcessPurchase(const AppStorePurchaseEvent& e) override {
    purchases.push_back(e);
    calls.push_back(std::string(e.restored ? "restored " : "processed ") +
                    e.purchasedProduct.definition.id + " " + e.purchasedProduct.transactionID);
    return answer;
  }
  void OnPurchaseFailed(const AppStoreProduct& product,
                        AppStorePurchaseFailureReason reason) override {
    calls.push_back("failed " + product.definition.id + " " +
                    std::to_string(static_cast<int>(reason)));
  }
  void OnInitialized(AppStoreController* c, AppStoreExtensions* x) override {
    controller = c;
    extensions = x;
    calls.push_back("initialized");
  }
  void OnPurchaseDeferred(const AppStoreProduct& product) override {
    calls.push_back("deferred " + product.definition.id);
  }
};

class AppStoreTest : public test::EngineTest {
 protected:
  // 60 frames per second: the store starts in 6 frames and answers a purchase in 12.
  void SetUp() override {
    EngineTest::SetUp();
    settings.initialize.seconds = 0.1f;
    settings.purchase.seconds = 0.2f;
    settings.restore.seconds = 0.1f;
  }

  void Start() {
    // The fixture's settings are a plain local value. A later change to them has no effect on the
    // store until SetSettings is called again.
    AppStore::SetSettings(settings);
    AppStore::Initialize(&listener, {{kGems, kGems, AppStoreProductType::Consumable},
                                     {kCash, kCash, AppStoreProductType::Consumable},
                                     {kNoAds, kNoAds, AppStoreProductType::NonConsumable}});
    // One frame more than the 6 that 0.1 seconds takes, so the start has been answered when this
    // returns.
    StepFrames(7);
  }

  void Buy(const char* id) {
    // Needs a listener that has been initialized. The 13 frames are the 12 of the payment plus one
    // to spare.
    listener.controller->InitiatePurchase(id);
    StepFrames(13);
  }

  // The process ends and a new one starts on the same data folder, with a fresh listener.
  void NextRun() {
    Engine::Shutdown();
    Restart(FixtureContent());
    // Assigned in place, so the listener keeps its address but loses its calls, its pointers and a
    // Pending answer. The settings are left alone and carry over into the next Start.
    listener = RecordingListener{};
  }

  AppStoreSettings settings;
  RecordingListener listener;
};

TEST_F(AppStoreTest, StartsOnALaterFrameWithTheCatalogueInLocalPrices) {
  // The entries show where a price text comes from: 4.99 in EUR is formatted as "4,99 €", while
  // the text "99 cents" is used as written.
  settings.products = {{kGems, 4.99, "EUR", "", "Gems", true, ""},
                       {kCash, 0.99, "", "99 cents", "", true, ""},
                       {kNoAds, 2.99, "", "", "", false, ""}};
  AppStore::SetSettings(settings);
  // The last product has no entry in the settings. It is still listed, at the default $0.99, and
  // can be bought.
  AppStore::Initialize(&listener, {{kGems, kGems, AppStoreProductType::Consumable},
                                   {kCash, kCash, AppStoreProductType::Consumable},
                                   {kNoAds, kNoAds, AppStoreProductType::NonConsumable},
                                   {"app.other", "app.other", AppStoreProductType::Consumable}});
  // Five frames are short of the 6 the start takes, and the two that follow go past it.
  StepFrames(5);
  EXPECT_TRUE(listener.calls.empty());
  EXPECT_FALSE(AppStore::IsInitialized());
  StepFrames(2);
  ASSERT_EQ(listener.calls, std::vector<std::string>{"initialized"});
  ASSERT_NE(listener.controller, nullptr);
  const std::vector<AppStoreProduct>& products = listener.controller->products();
  ASSERT_EQ(products.size(), 4u);
  struct Case {
    const char* id;
    const char* price;
    const char* currency;
    bool available;
  };
  for (const Case& c :
       {Case{kGems, "4,99 €", "EUR", true}, Case{kCash, "99 cents", "USD", true},
        Case{kNoAds, "$2.99", "USD", false}, Case{"app.other", "$0.99", "USD", true}}) {
    const AppStoreProduct* p = listener.controller->WithID(c.id);
    ASSERT_NE(p, nullptr) << c.id;
    EXPECT_EQ(p->metadata.localizedPriceString, c.price) << c.id;
    EXPECT_EQ(p->metadata.isoCurrencyCode, c.currency) << c.id;
    EXPECT_EQ(p->availableToPurchase, c.available) << c.id;
    EXPECT_FALSE(p->hasReceipt()) << c.id;
  }
  EXPECT_EQ(listener.controller->WithID("app.unknown"), nullptr);
  // A second start is turned down with a warning.
  AppStore::Initialize(&listener, {});
  EXPECT_TRUE(log.Contains("store: already started", LogLevel::Warning));
}

TEST_F(AppStoreTest, AFailedOrHangingStartNeverComesUp) {
  settings.initialize.outcome = "failure";
  settings.initialize.failure_reason = "AppNotKnown";
  Start();
  EXPECT_EQ(listener.calls, std::vector<std::string>{"init failed 2"});
  EXPECT_FALSE(AppStore::IsInitialized());
  // A new process is needed here, because the store has already been asked to start in this one.
  NextRun();
  settings.initialize.outcome = "hang";
  Start();
  // Ten seconds of frames, a hundred times the configured delay, so silence here means the start
  // is hanging and not just slow.
  StepFrames(600);
  EXPECT_TRUE(listener.calls.empty());
}

TEST_F(AppStoreTest, APaidPurchaseComesWithAReceiptSignedForItsAppProductAndTransaction) {
  Start();
  listener.controller->InitiatePurchase(kGems);
  // The one call so far is "initialized". Eleven frames leave the purchase open and the twelfth
  // completes its 0.2 seconds.
  StepFrames(11);
  EXPECT_EQ(listener.calls.size(), 1u) << "the payment sheet is still open";
  StepFrames(1);
  ASSERT_EQ(listener.purchases.size(), 1u);
  const AppStoreProduct& bought = listener.purchases[0].purchasedProduct;
  EXPECT_EQ(bought.transactionID, "ST-000001");
  EXPECT_FALSE(listener.purchases[0].restored);

  const Json receipt = Json::parse(bought.receipt);
  EXPECT_EQ(receipt["store"], "StandInStore");
  EXPECT_EQ(receipt["transaction_id"], "ST-000001");
  // The payload is itself JSON held as a string. The signature covers that exact text, so it has
  // to be verified before parsing and not on a version written out again.
  const std::string payload = receipt["payload"];
  EXPECT_TRUE(Ed25519::Verify(AppStoreReceipt::PublicKey(), payload,
                              receipt["signature"].get<std::string>()));
  // Both sides are parsed, so spacing does not matter but an extra or missing field does. The
  // first raw string ends inside an open quote, which the start of the second one closes after the
  // identifier.
  EXPECT_EQ(Json::parse(payload), Json::parse(R"({"app": ")" + Device::ApplicationIdentifier() +
                                              R"(", "product_id": "app.gems1",
                                                 "transaction_id": "ST-000001"})"));
  // Confirmed: a consumable is consumed and keeps no receipt.
  EXPECT_TRUE(AppStore::UnconfirmedTransactions().empty());
  EXPECT_FALSE(listener.controller->WithID(kGems)->hasReceipt());
  // The same consumable can be bought again, and gets the next transaction number instead of the
  // first one.
  Buy(kGems);
  ASSERT_EQ(listener.purchases.size(), 2u);
  EXPECT_EQ(listener.purchases[1].purchasedProduct.transactionID, "ST-000002");
}

TEST_F(AppStoreTest, PurchasesThatDoNotGoThroughAnswerWhy) {
  struct Case {
    const char* outcome;
    const char* call;
  };
  // A cancelled payment is reported as reason 4 and a failed one as reason 5. Neither leaves a
  // transaction waiting for confirmation.
  for (const Case& c :
       {Case{"cancelled", "failed app.gems1 4"}, Case{"failed", "failed app.gems1 5"}}) {
    settings.purchase.outcome = c.outcome;
    Start();
    Buy(kGems);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"initialized", c.call})) << c.outcome;
    EXPECT_TRUE(AppStore::UnconfirmedTransactions().empty()) << c.outcome;
    NextRun();
  }
  // A product's own outcome wins over the general one.
  settings.purchase.outcome = "purchased";
  settings.products = {{kCash, 0.99, "", "", "", true, "cancelled"}};
  Start();
  Buy(kCash);
  EXPECT_EQ(listener.calls.back(), "failed app.cash1 4");
}

TEST_F(AppStoreTest, RequestsTheStoreCannotServeFailOnALaterFrame) {
  settings.products = {{kCash, 0.99, "", "", "", false, ""}};
  AppStore::SetSettings(settings);
  AppStoreController controller;
  // This controller is used before the store has started. The request is dropped, not queued, so
  // nothing about it turns up after Start.
  controller.InitiatePurchase(kGems);
  EXPECT_TRUE(listener.calls.empty());
  Start();
  EXPECT_EQ(listener.calls, std::vector<std::string>{"initialized"})
      << "a request made before the start has no one to answer";
  Buy(kCash);
  listener.controller->InitiatePurchase("app.unknown");
  // The second request for the same product comes while the first is still being paid. The later
  // one is refused with reason 1, and the first goes on to be processed.
  listener.controller->InitiatePurchase(kGems);
  listener.controller->InitiatePurchase(kGems);
  // The last line is still the one from Buy(kCash), because even a refusal waits for a frame.
  // Callers can rely on no callback running inside InitiatePurchase.
  EXPECT_EQ(listener.calls.back(), "failed app.cash1 2") << "nothing answers in the asking call";
  StepFrames(13);
  // Refusals overtake the payment: the unknown product and the duplicate fail first, and the
  // accepted purchase arrives after its 12 frames.
  EXPECT_EQ(listener.calls,
            (std::vector<std::string>{"initialized", "failed app.cash1 2", "failed app.unknown 2",
                                      "failed app.gems1 1", "processed app.gems1 ST-000001"}));
}

TEST_F(AppStoreTest, APurchaseTheAppDidNotConfirmComesAgainAtTheNextStart) {
  Start();
  // The listener answers Complete here but the confirmation is lost, as if the process had died at
  // that moment. The next purchase gets to the same state by another way, with confirmations
  // working and the listener answering Pending.
  AppStore::DropConfirmations(true);
  Buy(kGems);
  listener.answer = AppStorePurchaseProcessingResult::Pending;
  AppStore::DropConfirmations(false);
  Buy(kCash);
  EXPECT_EQ(AppStore::UnconfirmedTransactions(),
            (std::vector<std::string>{"ST-000001", "ST-000002"}));
  const std::string receipt = listener.purchases[0].purchasedProduct.receipt;
  NextRun();
  // The fresh listener answers Complete, so both held purchases are confirmed as they are
  // delivered, in the order they were bought. That is why the third run is silent.
  Start();
  EXPECT_EQ(listener.calls,
            (std::vector<std::string>{"initialized", "processed app.gems1 ST-000001",
                                      "processed app.cash1 ST-000002"}));
  EXPECT_EQ(listener.purchases[0].purchasedProduct.receipt, receipt) << "the same purchase";
  EXPECT_TRUE(AppStore::UnconfirmedTransactions().empty());
  NextRun();
  Start();
  EXPECT_EQ(listener.calls, std::vector<std::string>{"initialized"});
}

TEST_F(AppStoreTest, ADamagedCounterNeverHandsOutAnIdAgain) {
  // The held purchase is consumed at the start: its id must not come back with the next purchase.
  for (const char* counter : {"3", "-5", "9223372036854775807"}) {
    // Each counter is unusable beside the held ST-000003: 3 would give out that id again, -5 is
    // negative, and the last is the largest signed 64-bit value, which has no successor. In all
    // three cases the next id is 3 + 1, ST-000004.
    std::filesystem::create_directories(DataFolder() / "store");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before Start reads it.
    std::ofstream(DataFolder() / "store" / "state.json")
        << R"({"next_transaction": )" << counter << R"(, "purchases": [{"product_id": "app.gems1",
        "transaction_id": "ST-000003", "receipt": "{}", "state": 0}]})";
    Start();
    Buy(kCash);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"initialized", "processed app.gems1 ST-000003",
                                        "processed app.cash1 ST-000004"}))
        << counter;
    EXPECT_TRUE(log.Contains("transaction counter", LogLevel::Warning)) << counter;
    // Another run shows that the repaired counter was saved: the next purchase is ST-000005,
    // without the held purchase there to derive it from.
    NextRun();
    Start();
    Buy(kCash);
    EXPECT_EQ(listener.calls.back(), "processed app.cash1 ST-000005") << counter;
    NextRun();
    // Removed so that the next counter is tried without the transactions of this pass.
    std::filesystem::remove_all(DataFolder() / "store");
  }
}

TEST_F(AppStoreTest, AHeldPurchaseWithAnIdOfAnotherShapeIsConsumedOnce) {
  // An id that does not follow the ST- pattern offers no number to compare with the counter. It is
  // delivered as it stands, and confirming it must still remove it from the held purchases.
  std::filesystem::create_directories(DataFolder() / "store");
  std::ofstream(DataFolder() / "store" / "state.json") << R"({"next_transaction": 1, "purchases": [
      {"product_id": "app.gems1", "transaction_id": "GPA.3372-4150-9088-12345", "state": 0}]})";
  Start();
  EXPECT_EQ(listener.calls, (std::vector<std::string>{
                                "initialized", "processed app.gems1 GPA.3372-4150-9088-12345"}));
  EXPECT_TRUE(AppStore::UnconfirmedTransactions().empty());
  NextRun();
  Start();
  EXPECT_EQ(listener.calls, std::vector<std::string>{"initialized"});
}

TEST_F(AppStoreTest, ANonConsumableIsOwnedOnceAndRestoredOnRequest) {
  Start();
  Buy(kNoAds);
  // The product is already owned after the first purchase, so this one fails with reason 6 and
  // uses up no second ownership.
  Buy(kNoAds);
  EXPECT_EQ(listener.calls.back(), "failed app.noads 6");
  EXPECT_TRUE(listener.controller->WithID(kNoAds)->hasReceipt());
  NextRun();
  Start();
  const AppStoreProduct* owned = listener.controller->WithID(kNoAds);
  EXPECT_TRUE(owned->hasReceipt()) << "the catalogue shows what the player owns";
  EXPECT_EQ(owned->transactionID, "ST-000001");
  EXPECT_EQ(listener.calls, std::vector<std::string>{"initialized"}) << "owned is not redelivered";
  std::vector<bool> restores;
  // The callback writes to a local vector by reference, so the frames that answer it have to be
  // stepped before the test returns.
  listener.extensions->Apple().RestoreTransactions([&](bool ok) { restores.push_back(ok); });
  StepFrames(7);
  EXPECT_EQ(listener.calls.back(), "restored app.noads ST-000001");
  EXPECT_EQ(restores, std::vector<bool>{true});
  settings.restore.outcome = "failure";
  AppStore::SetSettings(settings);
  listener.extensions->Apple().RestoreTransactions([&](bool ok) { restores.push_back(ok); });
  StepFrames(7);
  EXPECT_EQ(restores, (std::vector<bool>{true, false}));
  // The two calls are "initialized" and the earlier restore. A failed restore reports false and
  // delivers no product.
  EXPECT_EQ(listener.calls.size(), 2u);
}

TEST_F(AppStoreTest, APendingPaymentArrivesWhenMadeOrAtTheNextStart) {
  settings.purchase.outcome = "pending";
  settings.purchase.pending_seconds = 1;
  Start();
  Buy(kGems);
  EXPECT_EQ(listener.calls.back(), "deferred app.gems1");
  // The deferred payment is made after one second. It then arrives through ProcessPurchase like an
  // ordinary purchase.
  StepSeconds(1.1);
  EXPECT_EQ(listener.calls.back(), "processed app.gems1 ST-000001");

  // With zero seconds the payment does not come by itself: five seconds later it is still
  // deferred, until PayPendingPurchases makes it.
  settings.purchase.pending_seconds = 0;
  AppStore::SetSettings(settings);
  Buy(kCash);
  StepSeconds(5);
  EXPECT_EQ(listener.calls.back(), "deferred app.cash1");
  AppStore::PayPendingPurchases();
  StepFrames(1);
  EXPECT_EQ(listener.calls.back(), "processed app.cash1 ST-000002");

  // This payment is still open when the process ends. The next start delivers it straight away,
  // with no second "deferred" line.
  Buy(kGems);
  NextRun();
  Start();
  EXPECT_EQ(listener.calls,
            (std::vector<std::string>{"initialized", "processed app.gems1 ST-000003"}));
}

TEST_F(AppStoreTest, ReceiptsCanBeForgedOrUnsignedForTheAppToRefuse) {
  for (const char* mode : {"forged", "none"}) {
    settings.purchase.signature = mode;
    Start();
    Buy(kGems);
    // The store delivers the purchase in both modes. Telling a bad receipt from a good one is left
    // to the app, which has to verify the signature before it grants anything.
    ASSERT_EQ(listener.purchases.size(), 1u) << mode;
    const Json receipt = Json::parse(listener.purchases[0].purchasedProduct.receipt);
    EXPECT_FALSE(Ed25519::Verify(AppStoreReceipt::PublicKey(),
                                 receipt["payload"].get<std::string>(),
                                 receipt["signature"].get<std::string>()))
        << mode;
    NextRun();
  }
}

TEST_F(AppStoreTest, SettingsNameWhatTheyCannotUse) {
  const std::filesystem::path file = DataFolder() / "store.json";
  std::ofstream(file) << R"({"purchase": {"outcome": "stolen", "seconds": -2, "signature": "x"},
    "default_price": -1, "products": [{"id": "a", "price": 1.5, "outcome": "maybe"}], "colour": 1})";
  const AppStoreSettings s = AppStoreSettings::Load(file);
  // An unusable value is replaced on its own and the rest of the file still counts: the outcome
  // becomes "purchased" and -2 seconds becomes 0, while the price of 1.5 is kept.
  EXPECT_EQ(s.purchase.outcome, "purchased");
  EXPECT_FLOAT_EQ(s.purchase.seconds, 0);
  EXPECT_EQ(s.purchase.signature, "valid");
  EXPECT_DOUBLE_EQ(s.default_price, 0.99);
  ASSERT_NE(s.Find("a"), nullptr);
  EXPECT_DOUBLE_EQ(s.Find("a")->price, 1.5);
  EXPECT_EQ(s.Find("a")->outcome, "purchased");
  // Warnings name a setting by its dotted path, with a product found by its id, and the unknown
  // key "colour" is named too.
  for (const char* named : {"purchase.outcome", "purchase.seconds", "purchase.signature",
                            "default_price", "products.a.outcome", "colour"})
    EXPECT_TRUE(log.Contains(named, LogLevel::Warning)) << named;
  // The settings file in the data folder is the default.
  std::ofstream(DataFolder() / "store_settings.json") << R"({"currency": "GBP"})";
  // SetSettings is not called in this test, so the currency has to come from the file written just
  // above.
  EXPECT_EQ(AppStore::Settings().currency, "GBP");
}

}  // namespace
}  // namespace eng
