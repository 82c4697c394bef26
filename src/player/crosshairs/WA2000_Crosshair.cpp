/*
 * Passes the zoom share to the fill image, when there is one, and lists the class's fields for
 * reflection.
 */
#include "player/crosshairs/WA2000_Crosshair.h"

#include "player/crosshairs/ZoomButtonHandler.h"

ENG_REGISTER(WA2000_Crosshair)

void WA2000_Crosshair::SetFill(float v) {
  if (eng::Image* fill = progressFill.Get()) fill->SetFillAmount(v);
}

void WA2000_Crosshair::Reflect(eng::TypeBuilder<WA2000_Crosshair>& t) {
  t.Field("handler", &WA2000_Crosshair::handler)
      .Field("progressFill", &WA2000_Crosshair::progressFill);
}
