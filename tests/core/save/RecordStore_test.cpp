/*
 * Checks how RecordStore turns text and stored preferences into records, using a small reflected
 * struct. Results arrive through a callback as a success flag and an optional record, and the
 * tests copy both into a Result. Three outcomes have to stay distinct: nothing to read gives no
 * record, unreadable text gives a default record with a false flag, and readable text gives true
 * even when single fields were skipped.
 */
#include "core/save/RecordStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Prefs.h"
#include "engine/Reflection.h"
#include "support/EngineTest.h"

namespace {

struct Record {
  // The defaults differ from zero and empty, so a field that was left alone can be told from one
  // that was cleared.
  int level = 1;
  std::string name = "new";
  static void Reflect(eng::TypeBuilder<Record>& t) {
    t.Field("level", &Record::level).Field("name", &Record::name);
  }
};

struct Result {
  bool called = false;
  bool ok = false;
  std::optional<Record> value;
};

// The callback writes into a local by reference, so this works only because ParseJson calls it
// before returning; called stays false if it does not run.
Result Parse(std::string_view text) {
  Result r;
  RecordStore::ParseJson<Record>(text, [&](bool ok, std::optional<Record> value) {
    r = {true, ok, std::move(value)};
  });
  return r;
}

class RecordStoreTest : public test::EngineTest {};

TEST_F(RecordStoreTest, ParseJsonReportsThroughTheCallbackAndNeverLogs) {
  const Result empty = Parse("");
  EXPECT_TRUE(empty.called);
  EXPECT_FALSE(empty.ok);
  EXPECT_FALSE(empty.value.has_value());

  for (const char* bad : {"not json", "[1,2]", "{\"level\": 4", "17"}) {
    const Result r = Parse(bad);
    EXPECT_FALSE(r.ok) << bad;
    // Unlike empty text, bad text still hands over a record, and it holds the defaults. The
    // cut-off text with level 4 shows that no partly read value gets through.
    ASSERT_TRUE(r.value.has_value()) << bad;
    EXPECT_EQ(r.value->level, 1) << bad;
    EXPECT_EQ(r.value->name, "new") << bad;
  }

  const Result good = Parse(R"({"level": 7, "name": 3, "extra": true})");
  EXPECT_TRUE(good.ok);
  EXPECT_EQ(good.value->level, 7);
  EXPECT_EQ(good.value->name, "new");  // wrong-typed: kept
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RecordStoreTest, LoadDataReadsAStoredKeyAndReportsAMissingOne) {
  Result r;
  auto keep = [&](bool ok, std::optional<Record> value) { r = {true, ok, std::move(value)}; };
  RecordStore::LoadData<Record>("save_game", keep);
  EXPECT_TRUE(r.called);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.value.has_value());

  eng::Prefs::SetString("save_game", R"({"level": 12})");
  RecordStore::LoadData<Record>("save_game", keep);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.value->level, 12);

  eng::Prefs::SetInt("save_game", 5);  // not text: nothing to read
  // The Result still holds the record of the load before, so the empty value below also shows that
  // the callback ran again.
  RecordStore::LoadData<Record>("save_game", keep);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.value.has_value());
}

TEST_F(RecordStoreTest, AWriteIsReadBackAndSurvivesTextThatIsNotUtf8) {
  RecordStore::Write(Record{4, "caf\xc3\xa9"}, "save_list");
  Result r;
  RecordStore::LoadData<Record>("save_list", [&](bool ok, std::optional<Record> value) {
    r = {true, ok, std::move(value)};
  });
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.value->level, 4);
  EXPECT_EQ(r.value->name, "caf\xc3\xa9");

  // A name cut in the middle of a character is written with a replacement, not refused.
  ASSERT_NO_THROW(RecordStore::Write(Record{5, "caf\xc3"}, "save_list"));
  RecordStore::LoadData<Record>("save_list", [&](bool ok, std::optional<Record> value) {
    r = {true, ok, std::move(value)};
  });
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.value->level, 5);
  // The lone byte C3 starts a two-byte character that never ends, so it comes back as EF BF BD,
  // the UTF-8 form of the replacement character U+FFFD.
  EXPECT_EQ(r.value->name, "caf\xef\xbf\xbd");
}

}  // namespace
