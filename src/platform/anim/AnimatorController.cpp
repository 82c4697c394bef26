/*
 * Translates the enum names of controller content, finds states and parameters by name, and checks
 * a controller's cross-references. One table per enum serves both reading and writing, so the two
 * directions cannot drift apart. The check resolves the names its layers refer to through the same
 * lookups and gathers a message for each mismatch; the logging step then reports those messages
 * once per controller.
 */
#include "anim/AnimatorController.h"

#include <array>
#include <utility>

#include "engine/Json.h"
#include "engine/Log.h"

ENG_REGISTER(eng::AnimatorController);

namespace eng {
namespace {

constexpr std::array<std::pair<AnimatorParameterType, const char*>, 4> kParameterTypes{{
    {AnimatorParameterType::Float, "Float"},
    {AnimatorParameterType::Int, "Int"},
    {AnimatorParameterType::Bool, "Bool"},
    {AnimatorParameterType::Trigger, "Trigger"},
}};

constexpr std::array<std::pair<AnimatorConditionMode, const char*>, 6> kConditionModes{{
    {AnimatorConditionMode::If, "If"},
    {AnimatorConditionMode::IfNot, "IfNot"},
    {AnimatorConditionMode::Greater, "Greater"},
    {AnimatorConditionMode::Less, "Less"},
    {AnimatorConditionMode::Equals, "Equals"},
    {AnimatorConditionMode::NotEqual, "NotEqual"},
}};

// Returns false only for a JSON value that is not a string. An unknown name is reported but still
// returns true with v left as it was: "Boolean" read into a kind holding Float keeps Float, and
// the message lists the four accepted names.
template <class E, size_t N>
bool ReadName(E& v, const Json& j, ReadContext& ctx,
              const std::array<std::pair<E, const char*>, N>& names) {
  if (!j.is_string()) return false;
  const std::string name = j.get<std::string>();
  for (const auto& [value, text] : names) {
    if (name == text) {
      v = value;
      return true;
    }
  }
  std::string known;
  for (const auto& entry : names)
    known += std::string(known.empty() ? "" : ", ") + entry.second;
  ctx.Problem("unknown name \"" + name + "\" (one of " + known + ")");
  return true;
}

// A value without a row in the table leaves j untouched, so a new enumerator needs its row to be
// written as well as read.
template <class E, size_t N>
void WriteName(const E& v, Json& j, const std::array<std::pair<E, const char*>, N>& names) {
  for (const auto& [value, text] : names) {
    if (value == v) j = text;
  }
}

// Bools and triggers take If and IfNot; floats and ints take the four comparisons. If is a
// condition's default mode, so a condition on a Float that gives no mode does not fit.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType kind) {
  const bool flag = kind == AnimatorParameterType::Bool || kind == AnimatorParameterType::Trigger;
  if (mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot) return flag;
  return !flag;
}

}  // namespace

bool Serializer<AnimatorParameterType>::Read(AnimatorParameterType& v, const Json& j,
                                             ReadContext& ctx) {
  return ReadName(v, j, ctx, kParameterTypes);
}
void Serializer<AnimatorParameterType>::Write(const AnimatorParameterType& v, Json& j,
                                              WriteContext&) {
  WriteName(v, j, kParameterTypes);
}
bool Serializer<AnimatorConditionMode>::Read(AnimatorConditionMode& v, const Json& j,
                                             ReadContext& ctx) {
  return ReadName(v, j, ctx, kConditionModes);
}
void Serializer<AnimatorConditionMode>::Write(const AnimatorConditionMode& v, Json& j,
                                              WriteContext&) {
  WriteName(v, j, kConditionModes);
}

float AnimatorState::Length() const {
  const AnimationClip* c = clip.Get();
  return c != nullptr ? c->Length() : 0.0f;
}

bool AnimatorState::Loop() const {
  const AnimationClip* c = clip.Get();
  return c != nullptr && c->Loop();
}

// Among states of the same name the first wins.
int AnimatorLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

// A name that matches no state falls back to the first one, so a layer with states gets a valid
// index: with states Idle and Run, "Run" gives 1, while "Walk" turns the -1 of FindState into 0.
int AnimatorLayer::DefaultStateIndex() const {
  if (states.empty()) return -1;
  const int named = defaultState.empty() ? 0 : FindState(defaultState);
  return named >= 0 ? named : 0;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const AnimatorParameter& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

std::vector<std::string> AnimatorController::Problems() const {
  std::vector<std::string> problems;
  auto report = [&](const std::string& where, const std::string& what) {
    problems.push_back(Path() + ": " + where + ": " + what);
  };
  for (const AnimatorLayer& layer : layers_) {
    const std::string layerName = "layer \"" + layer.name + "\"";
    if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) < 0)
      report(layerName, "unknown default state \"" + layer.defaultState + "\"");
    // Targets are looked up in this layer only; a state of that name in another layer does not
    // count.
    auto checkTransition = [&](const std::string& where, const AnimatorTransition& t) {
      if (layer.FindState(t.to) < 0) report(where, "transition to unknown state \"" + t.to + "\"");
      if (t.conditions.empty() && !t.hasExitTime)
        report(where, "transition to \"" + t.to + "\" has neither a condition nor an exit time");
      for (const AnimatorCondition& c : t.conditions) {
        // An unknown parameter has no kind to test the mode against, so it gets just the one
        // message.
        const AnimatorParameter* p = FindParameter(c.parameter);
        if (p == nullptr) {
          report(where, "condition on unknown parameter \"" + c.parameter + "\"");
        } else if (!ModeFits(c.mode, p->kind)) {
          report(where, "condition mode does not fit parameter \"" + c.parameter + "\"");
        }
      }
    };
    for (const AnimatorTransition& t : layer.anyStateTransitions)
      checkTransition(layerName + " any state", t);
    for (const AnimatorState& state : layer.states) {
      const std::string where = layerName + " state \"" + state.name + "\"";
      for (const AnimatorTransition& t : state.transitions)
        checkTransition(where, t);
      // An empty name means no speed parameter; an Int is reported just like a missing one.
      if (!state.speedParameter.empty()) {
        const AnimatorParameter* p = FindParameter(state.speedParameter);
        if (p == nullptr || p->kind != AnimatorParameterType::Float)
          report(where, "speed parameter \"" + state.speedParameter + "\" is not a float");
      }
    }
  }
  return problems;
}

void AnimatorController::LogProblemsOnce() const {
  if (problemsLogged_) return;
  // Set even when nothing is found, so later calls skip the whole check.
  problemsLogged_ = true;
  for (const std::string& p : Problems())
    Log::Error("animator controller {}", p);
}

}  // namespace eng
