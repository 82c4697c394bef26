/*
 * Decides every frame, for each tracked object, whether its marker shows and where. Events add and
 * remove entries in _trackables; LateUpdate first drops the entries with a dead end, then hands
 * the others to Place. Place works in screen pixels from the centre taken in Awake, pulls the
 * object's offset back until the marker fits, and turns the result into a world position last.
 */
#include "player/hud/UIObjectIndicator.h"

#include <algorithm>
#include <cmath>

#include "camera/Camera.h"
#include "core/GameEvents.h"
#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "math/Mathf.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "player/hud/ScreenOffset.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

ENG_REGISTER(UIObjectIndicator)

namespace {

// The scale of one UI unit in screen pixels.
float PixelsPerUnit(const eng::RectTransform& rect) {
  const eng::Canvas* canvas = rect.GetCanvas();
  // Without a canvas one unit counts as one pixel.
  return canvas != nullptr ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
}

// How far along `d` from `centre` a point stays `h` inside every screen edge: 1 when `d` already
// does, never below 0 (a marker wider than the screen sits at the centre).
float InsideEdges(const eng::Vector2& centre, const eng::Vector2& d, const eng::Vector2& h) {
  const float size[2] = {static_cast<float>(eng::Screen::Width()),
                         static_cast<float>(eng::Screen::Height())};
  const float c[2] = {centre.x, centre.y};
  const float dv[2] = {d.x, d.y};
  const float hv[2] = {h.x, h.y};
  float t = 1;
  // Both axes shorten the same factor, so the direction is kept. On a screen 1000 wide with centre
  // 500, h 50 and d 900, t is (1000 - 50 - 500) / 900 = 0.5 and the point lands at 950. An axis
  // where d is 0 sets no limit, and skipping it avoids a division by zero.
  for (int axis = 0; axis < 2; ++axis) {
    if (dv[axis] > 0) t = std::min(t, (size[axis] - hv[axis] - c[axis]) / dv[axis]);
    if (dv[axis] < 0) t = std::min(t, (hv[axis] - c[axis]) / dv[axis]);
  }
  return std::max(t, 0.0f);
}

}  // namespace

void UIObjectIndicator::Awake() {
  _center = ScreenCentre();
}

void UIObjectIndicator::Start() {
  _cam = eng::Camera::Main();
}

void UIObjectIndicator::OnEnable() {
  if (TelvKit::gameConfig().drone_tracking_enabled != 1) return;
  created_ = GameEvents::onTrackableCreated.Subscribe(this, &UIObjectIndicator::TrackObject);
  destroyed_ = GameEvents::onTrackableDestroyed.Subscribe(this, &UIObjectIndicator::StopTracking);
}

void UIObjectIndicator::OnDisable() {
  created_.Disconnect();
  destroyed_.Disconnect();
}

void UIObjectIndicator::TrackObject(ITrackable* obj) {
  const eng::Template* t = marker.Get();
  if (obj == nullptr || t == nullptr) return;
  eng::GameObject* made = eng::Instantiate(*t, GetTransform());
  if (made == nullptr) return;
  if (auto* image = made->GetComponentInChildren<eng::Image>(true))
    image->SetSprite(obj->GetTrackIcon());
  _trackables.push_back({obj, made->GetComponent<eng::RectTransform>()});
}

void UIObjectIndicator::StopTracking(ITrackable* obj) {
  const auto it = std::ranges::find_if(
      _trackables, [obj](const TrackData& d) { return d.trackable.Get() == obj; });
  if (it == _trackables.end()) return;
  if (eng::RectTransform* m = it->uiTracker.Get()) {
    m->GetGameObject()->SetActive(false);
    eng::Destroy(m->GetGameObject());
  }
  _trackables.erase(it);
}

void UIObjectIndicator::LateUpdate() {
  // An object destroyed without saying so, or a marker destroyed with its scene.
  std::erase_if(_trackables, [](const TrackData& d) {
    // Only entries with both ends alive stay, so the loop below and Place use them unchecked.
    if (d.trackable && d.uiTracker) return false;
    if (eng::RectTransform* m = d.uiTracker.Get()) eng::Destroy(m->GetGameObject());
    return true;
  });
  if (!_cam) _cam = eng::Camera::Main();
  const eng::Camera* cam = _cam.Get();
  for (const TrackData& data : _trackables) {
    if (cam != nullptr) {
      Place(data, *cam);
    } else {
      data.uiTracker->GetGameObject()->SetActive(false);
    }
  }
}

void UIObjectIndicator::Place(const TrackData& data, const eng::Camera& cam) const {
  eng::RectTransform* rect = data.uiTracker.Get();
  const eng::Transform* reference = data.trackable->GetReference();
  if (reference == nullptr) {
    // Hidden but still tracked, so it can show again once there is a reference.
    rect->GetGameObject()->SetActive(false);
    return;
  }
  const eng::Vector2 d = ScreenOffset(cam, reference->Position(), _center);
  const eng::Vector2 p = _center + d;
  // Half the marker in pixels: 80 units at scale 2 give 80.
  const eng::Vector2 h = rect->Size() * (PixelsPerUnit(*rect) / 2);
  const eng::Vector2 edge = _center + d * InsideEdges(_center, d, h);
  // An object just inside the edge has its point pulled in too, so a gap alone does not mean off
  // screen. With the numbers in InsideEdges, an object at 980 is 30 from the point 950 and stays
  // unmarked; at 1010 the gap is 60, above 50, and the marker shows.
  const bool offScreen = eng::Vector2::Distance(p, edge) > h.x;
  rect->GetGameObject()->SetActive(offScreen);
  if (!offScreen) return;
  const float z = GetTransform()->Position().z;
  eng::Vector3 world(edge.x, edge.y, z);
  // Without a UI camera the pixels serve as world coordinates; either way the marker keeps the
  // indicator's depth.
  if (const eng::Camera* ui = The::UICamera.Get()) {
    world = ui->ScreenToWorldPoint(eng::Vector3(edge.x, edge.y, 0));
    world.z = z;
  }
  eng::Transform* t = rect->GetTransform();
  t->SetPosition(world);
  t->SetLocalEulerAngles(eng::Vector3(0, 0, std::atan2(d.y, d.x) * eng::Mathf::kRad2Deg));
}
