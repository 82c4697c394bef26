/*
 * Formats the yaw and pitch limits as one line of text.
 */
#include "player/CameraConfig.h"

#include <fmt/format.h>

std::string CameraConfig::ToString() const {
  return fmt::format("x: {} to {} y: {} to {}", min.x, max.x, min.y, max.y);
}
