/*
 * Turns the command-line arguments and two environment values into either a filled set of options
 * or a text with an exit code. CLI11 splits the arguments and checks paths and option pairs; the
 * numbers stay text until strict helpers convert and bound them. The first problem found ends the
 * parse, so a caller gets options only when every value has passed. Nothing is printed or created
 * here; main does both with the result.
 */
#include "CommandLine.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

// Refusing empty text and signs here matters because from_chars would accept a leading minus for
// the signed types.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A whole decimal number from min to max; none for anything else.
template <class T>
std::optional<T> Whole(std::string_view text, T min, T max) {
  // With only digits left, from_chars can still fail on overflow: "4294967296" as uint32_t gives
  // an error, not a wrapped 0.
  if (!AllDigits(text)) return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
    return std::nullopt;
  return value;
}

// A decimal number with an optional fraction ("2", "2.5", ".5"): no sign, exponent, NaN or
// infinity.
std::optional<double> Decimal(std::string_view text, double max) {
  // Without a dot, find gives npos, so whole takes the entire text and fraction stays empty.
  // "1.2.3" splits into "1" and "2.3", and the second dot fails the digit test.
  const size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  const std::string_view fraction =
      dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  // One side of the dot may be empty but not both: "5." and ".5" pass, "." does not. These tests
  // run first because from_chars alone would take "1e3", "inf" and "nan".
  if ((whole.empty() && fraction.empty()) || (!whole.empty() && !AllDigits(whole)) ||
      (dot != std::string_view::npos && !fraction.empty() && !AllDigits(fraction)))
    return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value <= max))
    return std::nullopt;
  return value;
}

// Exit code 2 marks bad usage, and the absent options tell main to print the message to stderr.
// The newline is added here, so callers pass text without one.
CommandLineResult Failure(std::string message) {
  return CommandLineResult{std::nullopt, std::move(message) + "\n", 2};
}

// Gives none when neither variable is usable, which Parse reports as an error. The folder is only
// named here; main creates it.
std::optional<std::filesystem::path> DefaultDataFolder(const char* xdgDataHome, const char* home) {
  // Relative values are ignored, as the base-directory convention says.
  if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute())
    return std::filesystem::path(xdgDataHome) / "sniper";
  if (home != nullptr && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / ".local" / "share" / "sniper";
  return std::nullopt;
}

}  // namespace

CommandLineResult CommandLine::Parse(int argc, const char* const* argv,
                                     const std::string& defaultContent, const char* xdgDataHome,
                                     const char* home) {
  CLI::App app{"sniper: plays the game headless"};
  std::optional<std::string> data;
  std::string content = defaultContent;
  // Numeric options are read as strings so that Whole and Decimal decide what a number is, not
  // CLI11's own conversions. The defaults pass through the same checks as typed values.
  std::string seed = "0";
  std::string fps = "60";
  std::optional<std::string> frames;
  std::optional<std::string> seconds;
  std::string logLevel = "info";
  std::string sdkSettings;
  std::string storeSettings;
  // The flags below write straight into this object, so it must outlive the call to app.parse.
  CommandLine line;
  app.add_option("--data", data, "data folder (preferences, logs, service state)");
  app.add_option("--content", content, "content folder")->check(CLI::ExistingDirectory);
  app.add_option("--seed", seed, "random seed, 0 to 4294967295");
  app.add_option("--fps", fps, "frames per second of the fixed frame step, 1 to 1000");
  // The handle is kept so that --seconds can exclude it: a run has one length limit at most.
  auto* framesOpt = app.add_option("--frames", frames, "frames to run");
  app.add_option("--seconds", seconds, "seconds to run, in frames of the fixed step")
      ->excludes(framesOpt);
  app.add_option("--log-level", logLevel, "info, warning, error or off");
  app.add_option("--sdk-settings", sdkSettings,
                 "publisher SDK stand-in settings (default: <data>/sdk_settings.json)")
      ->check(CLI::ExistingFile);
  app.add_option("--store-settings", storeSettings,
                 "store stand-in settings (default: <data>/store_settings.json)")
      ->check(CLI::ExistingFile);
  app.add_flag("--accept-consent", line.acceptConsent,
               "the player accepts the publisher SDK's consent screen when it opens");
  std::optional<std::string> levels;
  auto* autoplayOpt = app.add_flag("--autoplay", line.autoplay,
                                   "a headless player plays the game with its fingers");
  app.add_option("--levels", levels, "with --autoplay: stop after this many levels have ended")
      ->needs(autoplayOpt);

  // CLI11 reports help requests as exceptions derived from ParseError, so both help handlers must
  // come before the general one; otherwise asking for help would exit with 2 instead of 0.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return CommandLineResult{std::nullopt, app.help(), 0};
  } catch (const CLI::CallForAllHelp&) {
    return CommandLineResult{std::nullopt, app.help("", CLI::AppFormatMode::All), 0};
  } catch (const CLI::ParseError& e) {
    return Failure(e.what());
  }

  const std::optional<uint32_t> seedValue =
      Whole<uint32_t>(seed, 0, std::numeric_limits<uint32_t>::max());
  if (!seedValue)
    return Failure(fmt::format("--seed: \"{}\" is not a whole number from 0 to {}", seed,
                               std::numeric_limits<uint32_t>::max()));
  line.seed = *seedValue;
  const std::optional<int> fpsValue = Whole<int>(fps, 1, 1000);
  if (!fpsValue)
    return Failure(fmt::format("--fps: \"{}\" is not a whole number from 1 to 1000", fps));
  line.fps = *fpsValue;
  if (frames) {
    // Zero is accepted here and makes main run no frames, while an absent option leaves the field
    // empty and the run unlimited by frames.
    line.frames = Whole<int64_t>(*frames, 0, kMaxFrames);
    if (!line.frames)
      return Failure(
          fmt::format("--frames: \"{}\" is not a whole number from 0 to {}", *frames, kMaxFrames));
  }
  if (seconds) {
    line.seconds = Decimal(*seconds, kMaxSeconds);
    if (!line.seconds)
      return Failure(
          fmt::format("--seconds: \"{}\" is not a decimal number of seconds from 0 to {:.0f}",
                      *seconds, kMaxSeconds));
  }
  if (levels) {
    // The minimum is 1 because main compares the count only after a frame has run, so a limit of
    // zero could not stop a run before its first frame.
    line.levels = Whole<int64_t>(*levels, 1, kMaxLevels);
    if (!line.levels)
      return Failure(
          fmt::format("--levels: \"{}\" is not a whole number from 1 to {}", *levels, kMaxLevels));
  }
  if (!eng::Log::ParseLevel(logLevel, line.logLevel))
    return Failure(fmt::format("--log-level: unknown level \"{}\"", logLevel));
  // A given --data wins, and the environment is then not consulted. An empty name is refused
  // rather than replaced by the default folder.
  if (data) {
    if (data->empty()) return Failure("--data: the folder name is empty");
    line.data = *data;
  } else if (const auto folder = DefaultDataFolder(xdgDataHome, home)) {
    line.data = *folder;
  } else {
    return Failure(
        "no data folder: neither XDG_DATA_HOME nor HOME names an absolute folder; name one with "
        "--data");
  }
  line.content = content;
  // These stay empty when the options are absent, and main then leaves the services' settings
  // files unchanged.
  line.sdkSettings = sdkSettings;
  line.storeSettings = storeSettings;
  return CommandLineResult{std::move(line), "", 0};
}
