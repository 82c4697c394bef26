#include "engine/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

std::string Nested(size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

TEST(ParseJsonTest, DepthIsBoundedAndNamedAsTheReason) {
  EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth)).has_value());
  for (const size_t levels : {kMaxJsonDepth + 1, size_t{100000}}) {
    std::string why;
    EXPECT_FALSE(ParseJson(Nested(levels), &why).has_value()) << levels;
    EXPECT_EQ(why, "nested deeper than 128 levels");
  }
  std::string why;
  EXPECT_FALSE(ParseJson(R"({"a": [1, 2)", &why).has_value());
  EXPECT_EQ(why.find("[json.exception"), std::string::npos) << why;
  EXPECT_NE(why.find("unexpected end of input"), std::string::npos) << why;
}

TEST(ParseJsonTest, ObjectsKeepTheirKeyOrderAndTheLaterOfTwoEqualKeys) {
  for (const int keys : {3, 40}) {
    std::string text = "{";
    for (int i = keys - 1; i >= 0; --i)
      text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    text += R"("k1": "again", "last": null})";
    const std::optional<Json> json = ParseJson(text);
    ASSERT_TRUE(json.has_value()) << keys;
    EXPECT_EQ(json->size(), static_cast<size_t>(keys) + 1);
    EXPECT_EQ(json->begin().key(), "k" + std::to_string(keys - 1));
    EXPECT_EQ(json->at("k1"), "again");
    EXPECT_EQ(std::next(json->begin(), keys - 2).key(), "k1");
    EXPECT_EQ(json->items().begin().key(), json->begin().key());
    EXPECT_EQ(*json, Json::parse(text)) << keys;
  }
}

TEST(ParseJsonTest, WhatTheLibraryRefusesIsRefused) {
  // NaN and infinity in every spelling a reader might take, numbers past a double, bytes that
  // are not UTF-8, and trailing text.
  for (const char* text : {"NaN", "nan", "-NaN", "Infinity", "-Infinity", "inf", "[1e400]",
                           "[-1e400]", "\"\xff\"", "\"\xc3\"", "{} x", "", "[1,]", "0x10"}) {
    EXPECT_FALSE(ParseJson(text).has_value()) << text;
  }
  // Integers past every integer type read as doubles.
  const std::optional<Json> big = ParseJson("[18446744073709551616, -9223372036854775809]");
  ASSERT_TRUE(big.has_value());
  EXPECT_TRUE((*big)[0].is_number_float());
  EXPECT_TRUE((*big)[1].is_number_float());
}

}  // namespace
}  // namespace eng
