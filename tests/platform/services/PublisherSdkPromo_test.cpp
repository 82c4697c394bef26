/*
 * Checks the promo services: creatives are downloaded into a cache folder, links and pings pass a
 * filter on their URL, and the promo response comes from the SDK settings. Downloads and responses
 * answer through a callback on a later frame, so the tests step frames before they look; OpenLink
 * and Ping answer at once by their return value. The first test also relies on Sha256Hex to work
 * out the expected file names.
 */
#include "services/PublisherSdkPromo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/PublisherSdk.h"
#include "services/PublisherSdkHash.h"
#include "support/EngineTest.h"

namespace eng {
namespace {

class PublisherSdkPromoTest : public test::EngineTest {};

TEST(PublisherSdkHash, Sha256OfKnownTexts) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(PublisherSdkPromoTest, CreativesAreCachedUnderTheHashOfTheirUrlInTheCacheFolder) {
  // The second URL climbs with "../". Hashing the whole URL keeps its text out of the file name,
  // so the file still lands directly in the cache folder.
  for (const char* url :
       {"https://cdn.example.com/a.mp4", "https://cdn.example.com/../../../etc/passwd"}) {
    SCOPED_TRACE(url);
    std::optional<std::filesystem::path> path;
    PublisherSdkPromo::DownloadCreative(url,
                                        [&](std::optional<std::filesystem::path> p) { path = p; });
    // The callback writes to a local of this loop pass, so it has to arrive within these frames,
    // before `path` goes out of scope.
    StepFrames(60);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, PublisherSdkPromo::CacheFolder() / Sha256Hex(url));
    EXPECT_TRUE(std::filesystem::exists(*path));
  }
  size_t files = 0;
  // Walks the whole data folder, not just the cache, so a file left elsewhere below it fails the
  // test. Two URLs must leave exactly two files, with no temporary or index file beside them.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    EXPECT_EQ(entry.path().parent_path(), PublisherSdkPromo::CacheFolder());
  }
  EXPECT_EQ(files, 2u);
}

TEST_F(PublisherSdkPromoTest, CreativesComeOnlyOverHttps) {
  // Tells a refusal reported with an empty path from a callback that never came; `path` alone is
  // empty in both cases.
  bool answered = false;
  std::optional<std::filesystem::path> path;
  PublisherSdkPromo::DownloadCreative("http://cdn.example.com/a.mp4",
                                      [&](std::optional<std::filesystem::path> p) {
                                        answered = true;
                                        path = p;
                                      });
  StepFrames(1);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(path.has_value());
  // A refused scheme must not even create the cache folder.
  EXPECT_FALSE(std::filesystem::exists(PublisherSdkPromo::CacheFolder()));
}

TEST_F(PublisherSdkPromoTest, OnlyHttpsAndStoreLinksOpen) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme is matched without regard to case and the two store schemes pass. An https link is
  // still refused when it contains a space or a newline, or has nothing after the slashes.
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=a.b", true},
      {"HTTPS://example.com", true},
      {"market://details?id=com.example.game", true},
      {"itms-apps://apps.example.com/app/id123", true},
      {"http://example.com", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;end", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"https://", false},
      {"", false},
  };
  size_t opened = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(PublisherSdkPromo::OpenLink(c.url), c.opens);
    if (c.opens) ++opened;
  }
  // Only accepted links are recorded: 4 of the 12 rows.
  EXPECT_EQ(PublisherSdkPromo::OpenedLinks().size(), opened);
  EXPECT_FALSE(PublisherSdkPromo::Ping("http://example.com/impression"));
  EXPECT_TRUE(PublisherSdkPromo::Ping("https://example.com/impression"));
}

TEST_F(PublisherSdkPromoTest, ResponseIsServedFromTheSettings) {
  PublisherSdkSettings settings;
  settings.promo.response = Json{{"lines", Json::array({Json{{"app_title", "Other"}}})}};
  settings.promo.installed = {"otherapp://"};
  PublisherSdk::SetSettings(settings);
  std::optional<std::string> text;
  PublisherSdkPromo::FetchResponse([&](std::optional<std::string> t) { text = t; });
  StepFrames(30);
  ASSERT_TRUE(text.has_value());
  // The callback receives the configured JSON as text, in its compact dump.
  EXPECT_EQ(*text, R"({"lines":[{"app_title":"Other"}]})");
  EXPECT_TRUE(PublisherSdkPromo::IsAppInstalled("otherapp://"));
  EXPECT_FALSE(PublisherSdkPromo::IsAppInstalled(""));
}

}  // namespace
}  // namespace eng
