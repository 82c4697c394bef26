/*
 * Runs one component against several platforms: the platform is set first, the object is created,
 * and after one frame its active state shows whether it belongs there.
 */
#include "core/util/ActivateByPlatform.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "services/Device.h"
#include "support/EngineTest.h"

namespace {

using eng::RuntimePlatform;

struct PlatformCase {
  RuntimePlatform platform;
  bool android;
  bool shown;
};

class ActivateByPlatformTest : public test::EngineTest,
                               public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(ActivateByPlatformTest, ShowsItsObjectOnlyWhereItBelongs) {
  eng::Device::SetPlatform(GetParam().platform);
  auto* object = eng::GameObject::Create("Badge");
  object->AddComponent<ActivateByPlatform>()->android = GetParam().android;
  // The decision is not taken when the component is added, which leaves time to set its flag; it
  // falls in the first frame.
  EXPECT_TRUE(object->ActiveSelf());
  StepFrames(1);
  EXPECT_EQ(object->ActiveSelf(), GetParam().shown);
}

// With the flag set, the object is kept on Android and hidden on the iPhone. With it clear, it is
// hidden on Android alone among these platforms, so the editor shows it as well.
INSTANTIATE_TEST_SUITE_P(Platforms, ActivateByPlatformTest,
                         ::testing::Values(PlatformCase{RuntimePlatform::Android, true, true},
                                           PlatformCase{RuntimePlatform::Android, false, false},
                                           PlatformCase{RuntimePlatform::IPhonePlayer, true, false},
                                           PlatformCase{RuntimePlatform::IPhonePlayer, false, true},
                                           PlatformCase{RuntimePlatform::LinuxEditor, false,
                                                        true}));

}  // namespace
