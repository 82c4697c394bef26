/*
 * Checks the skin table on its way in from the remote settings and on its way out through the
 * editor commands. The first test feeds a remote text to Var::GetSkinConfig and looks at the lists
 * and the log; the second reads back what each command left on the clipboard.
 */
#include "meta/SkinConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/GameFixture.h"
#include "core/Var.h"
#include "engine/Json.h"
#include "meta/UISkinUnlocked.h"
#include "meta/UIUpgrades.h"
#include "services/Device.h"

namespace {

class SkinConfigTest : public test::GameFixture {};

TEST_F(SkinConfigTest, ANegativeSkinOfTheRemoteListIsLeftOut) {
  UseRemote({{"skins_config", R"({"normal": [{"gun": 1001, "skins": [-1, 2, -7]}],
                                  "epic": [{"gun": 1002, "skins": [-3]}]})"}});
  const SkinConfig config = Var::GetSkinConfig();
  ASSERT_EQ(config.normal.size(), 1u);
  EXPECT_EQ(config.normal[0].skins, std::vector<int32_t>{2});
  ASSERT_EQ(config.epic.size(), 1u);
  // Losing its last skin empties the gun's list but keeps its entry, which is why HasData still
  // finds the M4A1 below.
  EXPECT_TRUE(config.epic[0].skins.empty());
  EXPECT_TRUE(config.HasData(Gun::Type::M4A1, true));
  // Each dropped skin gets its own warning that names the gun, in either list.
  for (const char* line : {"the skin -1 of AWP", "the skin -7 of AWP", "the skin -3 of M4A1"})
    EXPECT_TRUE(log.Contains(line, eng::LogLevel::Warning)) << line;
}

// The editor commands put the game's own tables on the clipboard in the remote texts' formats.
TEST_F(SkinConfigTest, TheEditorCommandsCopyTheBuiltInTablesAsRemoteText) {
  UISkinUnlocked::PrintConfig();
  SkinConfig skins;
  Var::ParseJson<SkinConfig>(eng::Device::ClipboardText(),
                             [&](bool ok, std::optional<SkinConfig> read) {
                               // A failed assertion here leaves only the callback, so the checks
                               // after the call still run.
                               ASSERT_TRUE(ok);
                               skins = *read;
                             });
  ASSERT_EQ(skins.normal.size(), 8u);
  EXPECT_EQ(skins.normal[2].gun, Gun::Type::Bazooka);
  EXPECT_EQ(skins.normal[2].skins, (std::vector<int32_t>{1, 2, 4, 5}));
  EXPECT_EQ(skins.GetData(Gun::Type::VSS, true).skins, std::vector<int32_t>{2});

  UIUpgrades::GetJsonPrices();
  // Read as plain JSON rather than into the config type, so the key names and the gun's number are
  // checked too.
  const std::optional<eng::Json> prices = eng::ParseJson(eng::Device::ClipboardText());
  ASSERT_TRUE(prices.has_value());
  ASSERT_EQ((*prices)["items"].size(), 18u);
  EXPECT_EQ((*prices)["items"][0]["gun"], 1001);
  EXPECT_EQ((*prices)["items"][0]["upgrade_order"],
            "awp_improved_scope,awp_silencer,awp_basic_mag");
}

}  // namespace
