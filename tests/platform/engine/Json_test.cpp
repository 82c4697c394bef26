#include "engine/Json.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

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

// Equal as documents and in every value's type: the library's own == takes 1 and 1u and 1.0
// for one another, and 0.0 for -0.0.
bool Same(const Json& a, const Json& b) {
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
      if (i.key() != j.key() || !Same(*i, *j)) return false;
    }
    return true;
  }
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i) {
      if (!Same(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_number_float()) {
    const double x = a.get<double>();
    const double y = b.get<double>();
    return std::memcmp(&x, &y, sizeof(x)) == 0;
  }
  return a == b;
}

// What the library's own reader makes of the text, or nothing where it refuses it.
std::optional<Json> LibraryReads(const std::string& text) {
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

void ExpectReadAsTheLibraryReads(const std::string& text) {
  const std::optional<Json> ours = ParseJson(text);
  const std::optional<Json> theirs = LibraryReads(text);
  ASSERT_EQ(ours.has_value(), theirs.has_value()) << text;
  if (ours) {
    EXPECT_TRUE(Same(*ours, *theirs)) << text << "\n" << ours->dump();
  }
}

TEST(ParseJsonTest, EveryValueIsReadAsTheLibraryReadsIt) {
  const std::string longNumber = "1." + std::string(80, '5');
  for (const std::string& text : std::vector<std::string>{
           // Numbers: signed only below zero, unsigned to the top of 64 bits, doubles past them,
           // underflow to zero and the smallest subnormal, a token longer than any buffer.
           "[0, -0, 1, -1, 0.0, -0.0, 1e5, 1E+5, 2e-3, 1.5E-3, 0.1, 3.4028234663852886e38]",
           "[18446744073709551615, 18446744073709551616, -9223372036854775808]",
           "[-9223372036854775809, 1e-400, -1e-400, 4.9e-324, 123456789012345678901234567890]",
           "[" + longNumber + ", -" + longNumber + "]",
           // Strings: the short escapes, \\u with and without a surrogate pair, UTF-8 as it is,
           // DEL, an empty key and string.
           R"({"a\"b\\c\/d": "\b\f\n\r\t", "": ""})",
           R"(["\u0041\u00e9\u20ac", "\ud83d\ude00", "caf\u00e9"])",
           "[\"caf\xc3\xa9\", \"\x7f\", \"\xe2\x82\xac\"]",
           // Whitespace of every kind, empty and nested containers, literals, a byte-order mark,
           // and a zero byte ending the text.
           " \t\r\n{ \"a\" : [ ] , \"b\" : { } , \"c\" : [ [ [ true , false , null ] ] ] } \n",
           "\xef\xbb\xbf{\"bom\": 1}", std::string("[1]\0 trailing", 13), "7", "\"top\"", "null",
           // Refused: malformed numbers, literals, separators, strings and trailing text.
           "01", "1.", "-", ".5", "+1", "1e", "1e+", "-a", "[1 2]", R"({"a" 1})", R"({"a":1,})",
           "{,}", "[,1]", "tru", "nul", "falsey", "\"a\x01\"", "\"open", R"("\x")", R"("\u12")",
           "[1]]", "{\"a\":}", "{1:2}", "[\"a\"\"b\"]"}) {
    ExpectReadAsTheLibraryReads(text);
  }
}

// Documents of random shape, keys, strings and numbers (small and large integers, doubles
// written in full, in exponent form and with a minus zero), read both ways.
TEST(ParseJsonTest, RandomDocumentsAreReadAsTheLibraryReadsThem) {
  std::mt19937_64 random(7);
  const auto pick = [&](uint64_t n) { return static_cast<size_t>(random() % n); };
  const auto number = [&]() -> std::string {
    switch (pick(5)) {
      case 0:
        return std::to_string(static_cast<int64_t>(random()) >> pick(64));
      case 1:
        return std::to_string(random() >> pick(64));
      case 2: {
        double value = 0;
        const uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof(value));
        if (!std::isfinite(value)) value = -0.0;
        char text[40];
        std::snprintf(text, sizeof(text), "%.17g", value);
        return text;
      }
      case 3:
        return std::to_string(pick(1000)) + "." + std::to_string(pick(100000)) + "e" +
               (pick(2) != 0 ? "-" : "+") + std::to_string(pick(320));
      default:
        return pick(2) != 0 ? "-0" : "-0.0";
    }
  };
  const auto string = [&] {
    static constexpr std::string_view kChars = "ab Z09_\\\"/\t\n";
    std::string text = "\"";
    for (size_t n = pick(8); n > 0; --n) {
      const char c = kChars[pick(kChars.size())];
      if (c == '\\' || c == '"')
        text += std::string("\\") + c;
      else if (c == '\t')
        text += "\\t";
      else if (c == '\n')
        text += "\\n";
      else
        text += c;
    }
    return text + "\"";
  };
  std::function<std::string(int)> value = [&](int depth) -> std::string {
    const size_t kind = depth > 4 ? pick(3) : pick(5);
    if (kind == 0) return number();
    if (kind == 1) return string();
    if (kind == 2) return std::array<const char*, 3>{"true", "false", "null"}[pick(3)];
    std::string text = kind == 3 ? "[" : "{";
    for (size_t n = pick(kind == 4 ? 24 : 6); n > 0; --n) {
      if (kind == 4) text += string() + (pick(2) != 0 ? ":" : " : ");
      text += value(depth + 1) + (n > 1 ? (pick(2) != 0 ? "," : " ,\n ") : "");
    }
    return text + (kind == 3 ? "]" : "}");
  };
  for (int i = 0; i < 300; ++i)
    ExpectReadAsTheLibraryReads(value(0));
}

}  // namespace
}  // namespace eng
