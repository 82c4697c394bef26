/*
 * Registers the trail renderer and sets both its widths together.
 */
#include "anim/TrailRenderer.h"

ENG_REGISTER(eng::TrailRenderer);

namespace eng {

void TrailRenderer::SetWidth(float start, float end) {
  startWidth_ = start;
  endWidth_ = end;
}

}  // namespace eng
