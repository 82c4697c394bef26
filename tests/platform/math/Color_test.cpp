/*
 * Checks colour arithmetic, which leaves results beyond 1 as they are, and the conversion to and
 * from hex text, which works in bytes.
 */
#include "math/Color.h"

#include <gtest/gtest.h>

#include "math/Color32.h"

namespace eng {
namespace {

TEST(ColorTest, DefaultsAndArithmetic) {
  EXPECT_EQ(Color{}, Color::clear());
  EXPECT_EQ(Color{}, Color(0, 0, 0, 0));
  EXPECT_EQ(Color::grey(), Color::gray());
  EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
  // Alpha is added like the other channels: 1 + 1 = 2.
  EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
  EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3), Color::white());
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::white(), 2), Color(2, 2, 2, 1));
}

TEST(ColorTest, HexRoundTrip) {
  struct Case {
    const char* text;
    Color32 expected;
  };
  // In the short forms each digit is doubled, so 8 becomes 88, which is 136.
  const Case cases[] = {
      {"#FF8000", {255, 128, 0, 255}}, {"#ff800040", {255, 128, 0, 64}},
      {"#F80", {255, 136, 0, 255}},    {"#F808", {255, 136, 0, 136}},
      {"#00000000", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Color parsed;
    ASSERT_TRUE(Color::FromHex(c.text, parsed)) << c.text;
    EXPECT_EQ(Color32(parsed), c.expected) << c.text;
  }
  for (const char* bad : {"", "FF8000", "#FF800", "#GG8000", "#FF8000FF00", "#"}) {
    // Refused text must leave the caller's colour as it was.
    Color untouched = Color::red();
    EXPECT_FALSE(Color::FromHex(bad, untouched)) << bad;
    EXPECT_EQ(untouched, Color::red()) << bad;
  }
  EXPECT_EQ(Color(1, 0.5f, 0, 0.25f).ToHex(), "#FF800040");
  // Channels are clamped before writing, and 0.5 * 255 = 127.5 rounds up to 128, or 80 in hex.
  EXPECT_EQ(Color(2, -1, 0.5f).ToHex(false), "#FF0080");
}

}  // namespace
}  // namespace eng
