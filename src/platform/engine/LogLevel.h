#pragma once

namespace eng {

// Ordered by severity; Off as a level shows nothing. Stored in settings by name (see
// Log::ParseLevel).
enum class LogLevel { Info, Warning, Error, Off };

}  // namespace eng
