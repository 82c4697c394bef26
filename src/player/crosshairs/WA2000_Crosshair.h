#pragma once

#include "engine/Ref.h"
#include "player/UICrosshair.h"
#include "ui/Image.h"

class ZoomButtonHandler;

// The WA2000's scope: a zoom dial (ZoomButtonHandler) turned by its handle or by a two-finger
// swipe adds extra zoom to the first-person view, and a fill shows how much.
class WA2000_Crosshair : public UICrosshair {
  ENG_OBJECT(WA2000_Crosshair, UICrosshair)

 public:
  eng::Ref<ZoomButtonHandler> handler;
  eng::Ref<eng::Image> progressFill;

  void SetFill(float v);

  static void Reflect(eng::TypeBuilder<WA2000_Crosshair>& t);
};
