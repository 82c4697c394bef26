#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "core/GameResources.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "player/AccessoriesData.h"
#include "player/Accessory.h"
#include "player/KeyAccessory.h"
#include "player/PhoneAccessory.h"
#include "world/DistinctAccessoriesData.h"

namespace {

// Every accessory the registry hands out is a physical accessory (a body to ride its bone and fall
// with, a collider to fall on), and the key and the phone the level set-up places are the
// pick-ups, each with a final effect to show where its icon lands.
class AccessoriesContentTest : public test::GameFixture {};

TEST_F(AccessoriesContentTest, EveryAccessoryOfTheRegistryIsPhysicalAndThePickupsCount) {
  GameResources* resources = StartGame();
  ASSERT_NE(resources, nullptr);
  std::vector<const eng::Template*> templates;
  for (const AccessoriesData* data :
       {resources->headAccessories.Get(), resources->bodyAccessories.Get(),
        resources->handAccessories.Get()}) {
    ASSERT_NE(data, nullptr);
    for (const AccessoriesData::Data& entry : data->accessories)
      templates.push_back(entry.obj.Get());
  }
  ASSERT_NE(resources->distinctAccessories.Get(), nullptr);
  for (const DistinctAccessoriesData::Data& entry : resources->distinctAccessories->accessories) {
    if (!entry.obj.Empty()) templates.push_back(entry.obj.Get());
  }
  templates.push_back(resources->keyAccessory.Get());
  templates.push_back(resources->phoneAccessory.Get());
  EXPECT_EQ(templates.size(), 18u);
  for (const eng::Template* t : templates) {
    ASSERT_NE(t, nullptr);
    eng::GameObject* object = eng::Instantiate(*t);
    SCOPED_TRACE(object->Name());
    const Accessory* accessory = object->GetComponent<Accessory>();
    ASSERT_NE(accessory, nullptr);
    EXPECT_TRUE(accessory->HasPhysics());
  }

  eng::GameObject* key = eng::Instantiate(*resources->keyAccessory.Get());
  const auto* keyAccessory = key->GetComponent<KeyAccessory>();
  ASSERT_NE(keyAccessory, nullptr);
  EXPECT_NE(keyAccessory->finalEffect.Get(), nullptr);
  eng::GameObject* phone = eng::Instantiate(*resources->phoneAccessory.Get());
  const auto* phoneAccessory = phone->GetComponent<PhoneAccessory>();
  ASSERT_NE(phoneAccessory, nullptr);
  EXPECT_NE(phoneAccessory->finalEffect.Get(), nullptr);
}

}  // namespace
