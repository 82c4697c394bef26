#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The publisher SDK stand-in's cross-promotion: the server's response, creative downloads into
// the cache folder, impression pings and link opening. URLs come from a server and are outside
// input: creatives and pings go to https only, links open only for https and store addresses, and
// a creative's file name is the SHA-256 of its URL, so no URL can name a path. Main thread only.
class PublisherSdkPromo {
 public:
  // The server's response text; none when the request fails or hangs.
  static void FetchResponse(std::function<void(std::optional<std::string>)> done);

  // <data folder>/publisher_sdk/cache: the only folder creatives are written to.
  static std::filesystem::path CacheFolder();
  // Where the creative of `url` is (or would be) cached.
  static std::filesystem::path CreativePath(std::string_view url);
  // Downloads the creative of an https `url` into the cache (at once on the next frame when it is
  // cached already) and answers its path; none for a URL that is not https.
  static void DownloadCreative(std::string_view url,
                               std::function<void(std::optional<std::filesystem::path>)> done);

  // The device has the app of this URL scheme installed.
  static bool IsAppInstalled(std::string_view scheme);

  // https, or a store address (market://, itms-apps://): the schemes a promotion may open.
  static bool IsOpenableLink(std::string_view url);
  // Opens the link when openable (recorded in OpenedLinks); false, with a warning naming only
  // the scheme, otherwise.
  static bool OpenLink(std::string_view url);
  // Sends an impression ping to an https URL; false otherwise.
  static bool Ping(std::string_view url);

  // Test hooks: what was opened and pinged in this process, in order.
  static const std::vector<std::string>& OpenedLinks();
  static const std::vector<std::string>& Pings();

  static void Reset();
};

}  // namespace eng
