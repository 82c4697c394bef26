#pragma once

#include <optional>

#include "monetization/TelvPromoResponse.h"

namespace eng {
class PublisherSdkVideoPlayer;
class Text;
}  // namespace eng

// The cross-promotion part of the publisher services: the promoted apps of the server's
// response, their creatives cached on the device, and the entry on show. Lines of apps the
// device has, or whose creative could not be cached, are never shown. Main thread only.
class TelvKitPromo {
 public:
  // Asks the server once per process; the creatives then download one by one.
  static void Load();
  static const TelvPromoResponse& Response();

  // Shows the next loaded entry after the one on show, in the server's order, on `player` with
  // its title and button texts (each may be null). False, changing nothing, when none is loaded.
  static bool ShowNext(eng::PublisherSdkVideoPlayer* player, eng::Text* title, eng::Text* button);
  // The entry on show, if any.
  static std::optional<TelvPromoResponseLine> Showing();
  // The player tapped the entry on show: its link opens when it is https or a store address.
  static void Click();

  static void Reset();
};
