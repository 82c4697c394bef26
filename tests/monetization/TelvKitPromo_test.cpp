/*
 * Feeds promo responses to TelvKitPromo and checks which apps are offered, what a show puts on
 * screen and which links a click opens. Serve() installs the response in the SDK settings, calls
 * Load() and steps frames until the creatives can be cached; after that ShowNext() picks a line,
 * Showing() returns it and Click() acts on it. The expectations are read from the promo service's
 * lists of opened links and pings, and from its cache folder.
 */
#include "monetization/TelvKitPromo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "services/PublisherSdk.h"
#include "services/PublisherSdkPromo.h"
#include "services/PublisherSdkSettings.h"
#include "services/PublisherSdkVideoPlayer.h"
#include "support/EngineTest.h"
#include "ui/Text.h"

namespace {

using eng::Json;
using eng::PublisherSdkPromo;

Json Line(const std::string& title, const std::string& scheme, const std::string& creative,
          const std::string& click) {
  // The id, the impression URL and the button text are derived from the title, so a test can
  // predict them: title A gives the button "Get A". The other arguments decide whether the line
  // may be shown and where a click leads.
  return Json{{"app_title", title},
              {"app_store_id", title + "-id"},
              {"app_scheme", scheme},
              {"click_url", click},
              {"impression_url", "https://promo.example/imp/" + title},
              {"creative_text", "text"},
              {"creative_button", "Get " + title},
              {"creative_type", "video"},
              {"creative_url", creative}};
}

class TelvKitPromoTest : public test::EngineTest {
 protected:
  void Serve(Json response, const char* outcome = "success") {
    eng::PublisherSdkSettings settings;
    settings.promo.outcome = outcome;
    settings.promo.delay_seconds = 0;
    settings.promo.creative_seconds = 0;
    settings.promo.response = std::move(response);
    settings.promo.installed = {"installed://"};
    eng::PublisherSdk::SetSettings(settings);
    TelvKitPromo::Load();
    StepFrames(10);
  }

  std::vector<std::string> ShownTitles(int shows) {
    std::vector<std::string> titles;
    eng::GameObject* g = eng::GameObject::Create("Promo");
    auto* title = g->AddComponent<eng::Text>();
    for (int i = 0; i < shows; ++i) {
      // Stops at the first refusal, so the returned list can be shorter than `shows`. The player
      // and the button are optional and passed as null here.
      if (!TelvKitPromo::ShowNext(nullptr, title, nullptr)) break;
      titles.push_back(title->GetText());
    }
    return titles;
  }
};

TEST_F(TelvKitPromoTest, ShowsOnlyAppsNotInstalledWhoseHttpsCreativeIsCached) {
  Serve(Json{{"lines",
              {Line("A", "a://", "https://cdn.example/a.mp4", "https://store.example/a"),
               Line("Installed", "installed://", "https://cdn.example/i.mp4", "https://x.example"),
               Line("Plain", "p://", "http://cdn.example/p.mp4", "https://x.example"),
               Line("Walker", "w://", "https://cdn.example/../../../etc/passwd",
                    "market://details?id=w")}}});

  // Two of the four lines qualify, and the choice wraps around after the last one, so five shows
  // give A, Walker, A, Walker, A.
  EXPECT_EQ(ShownTitles(5), (std::vector<std::string>{"A", "Walker", "A", "Walker", "A"}));
  // Cached names come from the URL's hash, inside the cache folder, whatever the URL says.
  for (const TelvPromoResponseLine& line : TelvKitPromo::Response().lines) {
    if (!line._wasLoaded) continue;
    const std::filesystem::path path = line._localPath;
    EXPECT_EQ(path.parent_path(), PublisherSdkPromo::CacheFolder());
    EXPECT_EQ(path.filename().string().size(), 64u);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
  }
  // Refused lines stay in the response at their served positions, marked by their flags: index 2
  // is Plain, with its http creative, and index 1 is Installed.
  EXPECT_FALSE(TelvKitPromo::Response().lines[2]._wasLoaded);
  EXPECT_TRUE(TelvKitPromo::Response().lines[1]._wasInstalled);
}

TEST_F(TelvKitPromoTest, ShowPlaysTheCreativePingsAndAClickOpensOnlySafeLinks) {
  Serve(Json{{"lines",
              {Line("A", "a://", "https://cdn.example/a.mp4", "https://store.example/a"),
               Line("B", "b://", "https://cdn.example/b.mp4", "market://details?id=b"),
               Line("C", "c://", "https://cdn.example/c.mp4", "file:///data/secret"),
               Line("D", "d://", "https://cdn.example/d.mp4", "javascript:alert(1)")}}});
  eng::GameObject* g = eng::GameObject::Create("Promo");
  auto* player = g->AddComponent<eng::PublisherSdkVideoPlayer>();
  auto* button = g->AddComponent<eng::Text>();
  // Four shows go once through the four lines in served order, and each click belongs to the line
  // just shown.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(TelvKitPromo::ShowNext(player, nullptr, button));
    EXPECT_EQ(player->File(), TelvKitPromo::Showing()->_localPath);
    EXPECT_EQ(button->GetText(), "Get " + TelvKitPromo::Showing()->app_title);
    TelvKitPromo::Click();
  }
  // The https and market links are opened in the order of the clicks; the file and javascript ones
  // leave no entry.
  EXPECT_EQ(PublisherSdkPromo::OpenedLinks(),
            (std::vector<std::string>{"https://store.example/a", "market://details?id=b"}));
  EXPECT_EQ(PublisherSdkPromo::Pings().size(), 4u);
  StepFrames(1);
  EXPECT_TRUE(player->IsPlaying());
}

TEST_F(TelvKitPromoTest, NothingToShowWithoutAResponse) {
  const struct {
    const char* outcome;
    Json response;
  } cases[] = {{"failure", Json::object()},
               {"hang", Json::object()},
               {"success", Json{{"lines", "not a list"}}},
               {"success", Json::array()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome + c.response.dump());
    // A restart for each case keeps a response or an opened link of the case before from deciding
    // the result.
    Restart(FixtureContent());
    Serve(c.response, c.outcome);
    EXPECT_FALSE(TelvKitPromo::ShowNext(nullptr, nullptr, nullptr));
    EXPECT_FALSE(TelvKitPromo::Showing().has_value());
    // With no line showing, a click has to do nothing.
    TelvKitPromo::Click();
    EXPECT_TRUE(PublisherSdkPromo::OpenedLinks().empty());
  }
}

}  // namespace
