/*
 * Checks the camera's conversions between world, screen and viewport points, its rays, the choice
 * of the main camera, and how UI canvases are placed and hit through a camera. Expected values are
 * worked out by hand from the field of view, the aspect and a screen of 1125 by 2436, unless a
 * test sets another resolution. The canvas tests build small UI scenes, then compare projected
 * corners and raycasts with the places where the boxes should be.
 */
#include "camera/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Screen.h"
#include "math/Mathf.h"
#include "math/Quaternion.h"
#include "platform/ui/UiScene.h"
#include "support/EngineTest.h"
#include "ui/Graphic.h"
#include "ui/UIRaycaster.h"

namespace {

using eng::Vector2;
using eng::Vector3;

class CameraTest : public test::EngineTest {
 protected:
  // The object is placed before the camera is added; without arguments it sits at the origin and
  // looks along +z.
  static eng::Camera* MakeCamera(const char* name, Vector3 position = {}, Vector3 euler = {}) {
    eng::GameObject* g = eng::GameObject::Create(name);
    g->GetTransform()->SetPositionAndRotation(position, eng::Quaternion::Euler(euler));
    return g->AddComponent<eng::Camera>();
  }
};

TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
  eng::Camera* cam = MakeCamera("Cam", {1, 2, -10}, {10, 30, 0});
  cam->SetFieldOfView(50);
  const Vector3 screens[] = {{0, 0, 1}, {1125, 2436, 20}, {562.5f, 1218, 0.3f}, {100, 2000, 500}};
  for (const Vector3& s : screens) {
    const Vector3 world = cam->ScreenToWorldPoint(s);
    // The tolerance grows with depth, because a rounding error in the world point weighs more far
    // away: 0.002 at depth 1, about 0.5 at depth 500.
    EXPECT_TRUE(Vector3::Approximately(cam->WorldToScreenPoint(world), s, 1e-3f * (1 + s.z))) << s;
    // Viewport points are screen points divided by the screen size, with the depth unchanged, so
    // both must lead to the same world point.
    const Vector3 viewport(s.x / 1125, s.y / 2436, s.z);
    EXPECT_TRUE(Vector3::Approximately(cam->ViewportToWorldPoint(viewport), world, 1e-4f)) << s;
  }
  // Depth is the distance along the forward axis, negative behind the camera.
  const Vector3 ahead = cam->GetTransform()->Position() + cam->GetTransform()->Forward() * 7;
  EXPECT_NEAR(cam->WorldToViewportPoint(ahead).z, 7, 1e-4f);
  EXPECT_TRUE(
      Vector2::Approximately(Vector2(cam->WorldToViewportPoint(ahead)), {0.5f, 0.5f}, 1e-5f));
  const Vector3 behind = cam->GetTransform()->Position() - cam->GetTransform()->Forward() * 3;
  EXPECT_NEAR(cam->WorldToScreenPoint(behind).z, -3, 1e-4f);
}

TEST_F(CameraTest, TheViewEdgesSitAtHalfTheFieldOfView) {
  eng::Screen::SetResolution(1000, 2000);
  eng::Camera* cam = MakeCamera("Cam");
  cam->SetFieldOfView(90);  // tan(45) = 1: the top edge at depth d is d up
  EXPECT_TRUE(Vector3::Approximately(cam->WorldToViewportPoint({0, 4, 4}), {0.5f, 1, 4}));
  // The aspect is 0.5, so at depth 4 the view reaches 4 up but only 2 to the side: x = -2 is the
  // left edge.
  EXPECT_TRUE(Vector3::Approximately(cam->WorldToViewportPoint({-2, 0, 4}), {0, 0.5f, 4}));
  EXPECT_FLOAT_EQ(cam->Aspect(), 0.5f);
}

TEST_F(CameraTest, RaysLeaveTheNearPlaneThroughThePoint) {
  eng::Camera* cam = MakeCamera("Cam", {0, 1, 0}, {0, 90, 0});  // looking along +x
  cam->SetFieldOfView(60);
  // Half of the 60 degrees: at depth 1 the top edge is t up and the side edge t * aspect across,
  // which gives the corner directions below.
  const float t = std::tan(30 * eng::Mathf::kDeg2Rad);
  const float aspect = cam->Aspect();
  struct Case {
    Vector2 screen;
    Vector3 localDirection;  // in the camera's own space
  };
  const Case cases[] = {
      {{562.5f, 1218}, {0, 0, 1}},
      {{0, 0}, {-t * aspect, -t, 1}},
      {{1125, 2436}, {t * aspect, t, 1}},
      {{1125, 0}, {t * aspect, -t, 1}},
  };
  for (const Case& c : cases) {
    const eng::Ray ray = cam->ScreenPointToRay(c.screen);
    const Vector3 expected = cam->GetTransform()->TransformDirection(c.localDirection.Normalized());
    EXPECT_TRUE(Vector3::Approximately(ray.direction, expected, 1e-5f)) << c.screen;
    // The ray starts on the near plane, not at the camera's position.
    EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->NearClipPlane(), 1e-5f);
    // A point further along the ray must project back onto the screen point it came from.
    const Vector3 onScreen = cam->WorldToScreenPoint(ray.GetPoint(50));
    EXPECT_TRUE(Vector2::Approximately(Vector2(onScreen), c.screen, 1e-2f)) << c.screen;
  }
  const eng::Ray centre = cam->ViewportPointToRay({0.5f, 0.5f});
  EXPECT_TRUE(Vector3::Approximately(centre.direction, {1, 0, 0}, 1e-5f));

  cam->SetOrthographic(true);  // parallel rays, spread over the view
  const eng::Ray corner = cam->ViewportPointToRay({0, 1});
  EXPECT_TRUE(Vector3::Approximately(corner.direction, {1, 0, 0}, 1e-5f));
  // The top edge lies OrthographicSize above the camera, whose own height is 1, so that size is
  // half the view's height.
  EXPECT_NEAR(corner.origin.y, 1 + cam->OrthographicSize(), 1e-5f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
  EXPECT_EQ(eng::Camera::Main(), nullptr);
  eng::Camera* ui = MakeCamera("UICamera");
  eng::Camera* first = MakeCamera("First");
  eng::Camera* second = MakeCamera("Second");
  first->GetGameObject()->SetTag("MainCamera");
  second->GetGameObject()->SetTag("MainCamera");
  // The UI camera was made earlier but has no tag, so it is passed over.
  EXPECT_EQ(eng::Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(eng::Camera::Main(), second);
  // The list leaves out the disabled camera and goes by depth: ui was made before second, yet
  // depth 5 puts it last.
  ui->SetDepth(5);
  EXPECT_EQ(eng::Camera::AllCameras(), (std::vector<eng::Camera*>{second, ui}));
}

TEST_F(CameraTest, ACanvasThroughACameraFillsItsViewAndIsHitThroughIt) {
  eng::Camera* cam = MakeCamera("UICamera", {0, 0, -50}, {0, 0, 0});
  cam->SetFieldOfView(40);
  eng::Canvas* canvas = uitest::MakeCanvas();
  canvas->SetMode(eng::CanvasMode::Camera);
  canvas->SetCamera(cam);
  canvas->SetPlaneDistance(10);
  // A box of 100 centred on (300, 2000) spans 250 to 350 across and 1950 to 2050 up, the numbers
  // expected below.
  eng::RectTransform* box = uitest::MakeBox(canvas, "Box", {300, 2000}, 100);
  box->GetGameObject()->SetLayer(eng::ProjectSettings::NameToLayer("UI"));
  StepFrames(1);

  // The box appears on screen where its canvas units say, at plane distance.
  const auto corners = box->WorldCorners();
  const Vector3 bottomLeft = cam->WorldToScreenPoint(corners[0]);
  EXPECT_TRUE(Vector3::Approximately(bottomLeft, {250, 1950, 10}, 1e-2f)) << bottomLeft;
  const eng::Rect onScreen = box->ScreenRect();
  EXPECT_TRUE(eng::Vector2::Approximately(onScreen.Min(), {250, 1950}, 1e-2f)) << onScreen.Min();
  EXPECT_TRUE(eng::Vector2::Approximately(onScreen.Max(), {350, 2050}, 1e-2f)) << onScreen.Max();
  EXPECT_NE(eng::UIRaycaster::Raycast({300, 2000}), nullptr);
  // 1900 is 50 below the box's lower edge.
  EXPECT_EQ(eng::UIRaycaster::Raycast({300, 1900}), nullptr);

  // Only layers the camera draws are hit; an overlay canvas draws above camera canvases.
  cam->SetCullingMask(~(1 << eng::ProjectSettings::NameToLayer("UI")));
  EXPECT_EQ(eng::UIRaycaster::Raycast({300, 2000}), nullptr);
  // -1 has every bit set, so all layers are drawn again.
  cam->SetCullingMask(-1);
  eng::Canvas* overlay = uitest::MakeCanvas("Overlay");
  // The low order shows that sorting orders do not decide between an overlay canvas and a camera
  // canvas.
  overlay->SetSortingOrder(-100);
  uitest::MakeBox(overlay, "Cover", {300, 2000}, 10);
  EXPECT_EQ(eng::UIRaycaster::Raycast({300, 2000})->GetGameObject()->Name(), "Cover");

  // The canvas follows its camera.
  cam->GetTransform()->SetPosition({5, 0, -50});
  StepFrames(1);
  // The camera moved by 5, so an unchanged screen place means the canvas moved with it in the
  // world.
  EXPECT_TRUE(Vector3::Approximately(cam->WorldToScreenPoint(box->WorldCorners()[0]),
                                     {250, 1950, 10}, 1e-2f));
}

// A world canvas is placed by its parents: the hit test follows them when they move.
TEST_F(CameraTest, AWorldCanvasIsHitWhereItsParentsTakeIt) {
  eng::Camera* cam = MakeCamera("Cam", {0, 0, -50}, {0, 0, 0});
  eng::GameObject* holder = eng::GameObject::Create("Holder");
  eng::Canvas* canvas = uitest::MakeCanvas();
  canvas->GetTransform()->SetParent(holder->GetTransform(), false);
  canvas->SetMode(eng::CanvasMode::World);
  canvas->SetCamera(cam);
  // Placed by its transform alone: centred on its parent, one world unit to a canvas unit.
  canvas->GetTransform()->SetLocalPosition(Vector3::zero());
  canvas->GetTransform()->SetLocalScale(Vector3::one());
  canvas->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0.5f});
  uitest::Layout l;
  // With the pivot in the middle, the sign spans -1 to 1 around its parent: 0 is a hit and 3 a
  // miss.
  l.sizeDelta = {2, 2};
  uitest::MakeElement(canvas, "Sign", l);
  StepFrames(1);
  const auto screen = [&](Vector3 world) { return Vector2(cam->WorldToScreenPoint(world)); };
  EXPECT_NE(eng::UIRaycaster::Raycast(screen({0, 0, 0})), nullptr);
  EXPECT_EQ(eng::UIRaycaster::Raycast(screen({3, 0, 0})), nullptr);

  // No frame is stepped between the moves and the raycasts, so the hit test has to use the current
  // transforms. At 3 the sign spans 2 to 4.
  holder->GetTransform()->SetPosition({3, 0, 0});
  EXPECT_NE(eng::UIRaycaster::Raycast(screen({3.5f, 0.5f, 0})), nullptr);
  EXPECT_EQ(eng::UIRaycaster::Raycast(screen({0, 0, 0})), nullptr);
  holder->GetTransform()->SetLocalScale({4, 4, 4});  // the sign now spans 3 +- 4
  EXPECT_NE(eng::UIRaycaster::Raycast(screen({0, 0, 0})), nullptr);
  // At scale 4 the half width of 1 becomes 4, so the sign starts at x = -1 and this point is just
  // outside.
  EXPECT_EQ(eng::UIRaycaster::Raycast(screen({-1.5f, 0, 0})), nullptr);
}

}  // namespace
