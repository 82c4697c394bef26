#pragma once

#include <string>
#include <vector>

#include "engine/Reflection.h"

// One promoted app of the cross-promotion server's response. The server's keys are the snake_case
// fields; the underscored fields are local state, never read from the server.
struct TelvPromoResponseLine {
  std::string app_title;
  std::string app_store_id;
  std::string app_scheme;
  std::string click_url;
  std::string impression_url;
  std::string creative_text;
  std::string creative_button;
  std::string creative_type;
  std::string creative_url;

  // The creative is in the cache, at _localPath.
  bool _wasLoaded = false;
  // The device has the app already, so it is not promoted.
  bool _wasInstalled = false;
  std::string _localPath;

  static void Reflect(eng::TypeBuilder<TelvPromoResponseLine>& t) {
    t.Field("app_title", &TelvPromoResponseLine::app_title)
        .Field("app_store_id", &TelvPromoResponseLine::app_store_id)
        .Field("app_scheme", &TelvPromoResponseLine::app_scheme)
        .Field("click_url", &TelvPromoResponseLine::click_url)
        .Field("impression_url", &TelvPromoResponseLine::impression_url)
        .Field("creative_text", &TelvPromoResponseLine::creative_text)
        .Field("creative_button", &TelvPromoResponseLine::creative_button)
        .Field("creative_type", &TelvPromoResponseLine::creative_type)
        .Field("creative_url", &TelvPromoResponseLine::creative_url);
  }
};

// The cross-promotion server's response: the apps to promote, in the server's order.
struct TelvPromoResponse {
  std::vector<TelvPromoResponseLine> lines;

  static void Reflect(eng::TypeBuilder<TelvPromoResponse>& t) {
    t.Field("lines", &TelvPromoResponse::lines);
  }
};
