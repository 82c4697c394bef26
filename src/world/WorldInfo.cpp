/*
 * Turns texts of the remote configuration into the five level lists and the world structure, each
 * held in a static optional that also tells whether it has been read. Initialize fills the lists,
 * while GetStructure parses the structure on first use. The other structure getters go through
 * GetStructure and index without checks of their own, relying on it to hold at least one world and
 * no world without slots. Reset empties the optionals, so the next use reads the configuration
 * again.
 */
#include "world/WorldInfo.h"

#include <algorithm>

#include "core/Var.h"
#include "core/save/SaveData.h"
#include "core/util/ArrayExtensions.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "services/Device.h"

namespace {

// The comma expression registers Reset during static initialisation and yields the bool that the
// constant needs.
const bool kWorldInfoReset = (eng::ResetRegistry::Add(&WorldInfo::Reset), true);

void ReadLevels(std::optional<WorldInfo::Levels>& target, const std::string& text,
                const char* failure) {
  // A list already held is kept, so calling Initialize again retries only the failed ones and does
  // not discard names added to `general` in memory.
  if (target) return;
  Var::ParseJson<WorldInfo::Levels>(text, [&](bool ok, std::optional<WorldInfo::Levels> value) {
    if (ok) {
      target = std::move(value);
    } else {
      eng::Log::Error("{}", failure);
    }
  });
}

}  // namespace

WorldInfo::WorldStructure::WorldStructure() {
  using L = Level::Type;
  structure = {L::Normal, L::Normal, L::Normal, L::Normal, L::Boss,   L::Normal, L::Normal,
               L::Normal, L::Boss,   L::Normal, L::Normal, L::Normal, L::Normal, L::Boss};
}

WorldInfo::Structure::Structure() {
  // Slot count and 1-based boss positions of each built-in world.
  struct Builtin {
    int slots;
    std::vector<int> bosses;
  };
  const Builtin builtins[] = {{24, {12, 19, 24}}, {19, {9, 15, 19}}, {22, {10, 16, 22}}};
  for (const Builtin& b : builtins) {
    WorldStructure world;
    // The constructor has already put 14 slots here; assign replaces them, so the default bosses
    // do not mix with the ones set below.
    world.structure.assign(static_cast<size_t>(b.slots), Level::Type::Normal);
    // Positions count from 1, so boss 12 lands at index 11. Each must stay within `slots`, as the
    // indexing is unchecked.
    for (const int boss : b.bosses)
      world.structure[static_cast<size_t>(boss - 1)] = Level::Type::Boss;
    worlds.push_back(std::move(world));
  }
}

bool WorldInfo::Structure::IsPlayable() const {
  // none_of is true for an empty range, so the lack of worlds needs its own test.
  return !worlds.empty() && std::none_of(worlds.begin(), worlds.end(), [](const WorldStructure& w) {
    return w.structure.empty();
  });
}

void WorldInfo::Initialize() {
  const TelvKitGameConfig& config = TelvKit::gameConfig();
  ReadLevels(bosses, config.levels_bosses, "Couldn't parse bosses data!");
  ReadLevels(general, config.levels_general, "Couldn't parse general data!");
  ReadLevels(newLevels, config.levels_new_set, "Couldn't parse new levels data!");
  ReadLevels(automatic, config.levels_automatic, "Couldn't parse automatic levels data!");
  ReadLevels(explosive, config.levels_explosive, "Couldn't parse explosive levels data!");
}

const WorldInfo::Structure& WorldInfo::GetStructure() {
  if (!structure_) {
    // The callback has to run before ParseJson returns, on failure too: the dereference below
    // counts on one of its branches having filled structure_.
    Var::ParseJson<Structure>(TelvKit::gameConfig().worlds_structure,
                              [](bool ok, std::optional<Structure> value) {
                                // Every level choice indexes a world and a slot: a structure
                                // without them is as unreadable as broken text.
                                if (ok && value->IsPlayable()) {
                                  structure_ = std::move(value);
                                } else {
                                  eng::Log::Error("Couldn't parse data!");
                                  // Storing the fallback also keeps a bad text from being parsed
                                  // and logged again on every call.
                                  structure_ = Structure();
                                }
                              });
  }
  return *structure_;
}

const WorldInfo::WorldStructure& WorldInfo::GetWorldStructure(int worldIndex) {
  const Structure& s = GetStructure();
  // At least one world means `last` is never negative, which std::clamp needs. With three worlds,
  // index 5 gives 2 and -1 gives 0.
  const int last = static_cast<int>(s.worlds.size()) - 1;
  return s.worlds[static_cast<size_t>(std::clamp(worldIndex, 0, last))];
}

const WorldInfo::WorldStructure& WorldInfo::GetCurrentWorldStructure() {
  // Worlds below 1 read the first; clamping first keeps the subtraction in range.
  return GetWorldStructure(std::max(Var::save->world.current_world, 1) - 1);
}

Level::Type WorldInfo::GetLevelType() {
  const std::vector<Level::Type>& slots = GetCurrentWorldStructure().structure;
  // Slots are never empty here, so the count is positive as Wrap requires. With 14 slots a saved
  // index of 30 reads slot 2.
  const int index = Wrap(Var::save->world.current_world_index, static_cast<int64_t>(slots.size()));
  return slots[static_cast<size_t>(index)];
}

int WorldInfo::Wrap(int64_t index, int64_t count) {
  return static_cast<int>(ArrayExtensions::Wrap(index, static_cast<size_t>(count)));
}

void WorldInfo::PrintStructure() {
  eng::Device::SetClipboardText(eng::ToJson(Structure()).dump());
}

// References returned by the structure getters point into structure_ and must not be used after
// this.
void WorldInfo::Reset() {
  bosses.reset();
  general.reset();
  newLevels.reset();
  automatic.reset();
  explosive.reset();
  structure_.reset();
}
