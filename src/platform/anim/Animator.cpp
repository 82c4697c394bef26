/*
 * Runs an object's animation state machine each frame, with one current state per layer. Bind
 * turns the controller into run data of this animator, with names resolved to indexes. Advance
 * then steps the layers in order: first a condition transition, then exit-time transitions and
 * clip events along the elapsed time, then the update callbacks. Callbacks and event receivers may
 * play another state, rebind or disable the animator, so bindSerial_ and each layer's serial are
 * compared after each call, and the stepping helpers return false when the step must stop.
 */
#include "anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/LiveComponents.h"
#include "engine/Log.h"
#include "engine/Time.h"

ENG_REGISTER(eng::Animator);

namespace eng {
namespace {

// Advances animators after routines and tweens, as the frame's animation step.
class AnimatorClock : public EngineSystem {
 public:
  int Order() const override { return 100; }
  void OnTweens() override {
    // Events and state callbacks may enable or disable animators; walk the ones live now.
    frame_ = LiveComponents<Animator>::All();
    for (Animator* a : frame_) {
      if (!a->IsActiveAndEnabled()) continue;
      a->Advance(a->GetUpdateMode() == Animator::UpdateMode::UnscaledTime
                     ? Time::UnscaledDeltaTime()
                     : Time::DeltaTime());
    }
  }

 private:
  std::vector<Animator*> frame_;
};

AnimatorClock animatorClock;
const bool kClock = (Engine::AddSystem(&animatorClock), true);

// Each animator gets its own copies of the controller's behaviours, made through their reflected
// fields.
std::vector<std::unique_ptr<StateMachineBehaviour>> CopyBehaviours(
    const std::vector<std::unique_ptr<StateMachineBehaviour>>& source) {
  std::vector<std::unique_ptr<StateMachineBehaviour>> copies;
  for (const auto& b : source) {
    if (!b) continue;
    const TypeInfo& info = b->GetType();
    if (info.create == nullptr) continue;
    // `made` owns the new object until the cast shows its type, so one of another type is deleted
    // on `continue`; the release below hands a good one to the list.
    std::unique_ptr<Object> made(info.create());
    auto* copy = dynamic_cast<StateMachineBehaviour*>(made.get());
    if (copy == nullptr) continue;
    Json fields;
    WriteContext write;
    WriteFields(info, info.fromObject(const_cast<StateMachineBehaviour*>(b.get())), fields, write);
    ReadContext read(ReadContext::Mode::Lenient);
    ReadFields(info, info.fromObject(made.get()), fields, read);
    made.release();
    copies.emplace_back(copy);
  }
  return copies;
}

const char* KindName(AnimatorParameterType kind) {
  switch (kind) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

enum Callback { kEnter, kUpdate, kExit };

// Adds the known parameters a condition transition reads to `watched`, once each.
template <class Run>
void Watch(const AnimatorTransition& t, const Run& run, std::vector<int>& watched) {
  if (t.conditions.empty() || run.target < 0) return;
  for (const int parameter : run.parameters) {
    if (parameter >= 0 && std::find(watched.begin(), watched.end(), parameter) == watched.end())
      watched.push_back(parameter);
  }
}

}  // namespace

void Animator::SetController(AnimatorController* controller) {
  controller_ = controller != nullptr ? AssetRef<AnimatorController>(controller->Path())
                                      : AssetRef<AnimatorController>();
  warned_.clear();
  Bind();
}

// Rebuilds the run data only when the controller differs from the bound one, so callers can simply
// call it first. The run data points into the controller's own parameters, layers and states. The
// new bindSerial_ tells a step in progress that its layers were replaced.
bool Animator::Bind() const {
  const AnimatorController* controller = controller_.Get();
  if (controller == bound_) return controller != nullptr;
  bound_ = controller;
  ++bindSerial_;
  parameters_.clear();
  parameterIndex_.clear();
  layers_.clear();
  if (controller == nullptr) return false;
  controller->LogProblemsOnce();
  for (const AnimatorParameter& p : controller->Parameters()) {
    // The index is the place the parameter is about to take in parameters_. For a duplicated name
    // emplace keeps the first entry, so lookups reach that one.
    parameterIndex_.emplace(p.name, static_cast<int>(parameters_.size()));
    parameters_.push_back(Parameter{&p, 0, 0, false, 0});
  }
  const auto& layers = controller->Layers();
  for (size_t i = 0; i < layers.size(); ++i) {
    LayerRun run{&layers[i], 0, {}, CopyBehaviours(layers[i].behaviours), {}};
    for (const AnimatorTransition& t : layers[i].anyStateTransitions)
      run.anyTransitions.push_back(Resolve(layers[i], t));
    // An any-state transition can fire from every state, so its parameters start the watched list
    // of each state in the layer.
    std::vector<int> anyWatched;
    for (size_t t = 0; t < run.anyTransitions.size(); ++t)
      Watch(layers[i].anyStateTransitions[t], run.anyTransitions[t], anyWatched);
    for (const AnimatorState& s : layers[i].states) {
      StateRun state{
          &s, CopyBehaviours(s.behaviours), {}, ParameterIndex(s.speedParameter), anyWatched};
      for (const AnimatorTransition& t : s.transitions) {
        state.transitions.push_back(Resolve(layers[i], t));
        // Exit-time transitions stay out, because StepLayer tests them through FindExitTransition
        // without asking whether a value changed.
        if (!t.hasExitTime) Watch(t, state.transitions.back(), state.watched);
      }
      run.states.push_back(std::move(state));
    }
    layers_.push_back(std::move(run));
  }
  Rewind();
  return true;
}

// Found once per binding: every update tests every layer's transitions, and finding their states
// and parameters by name cost more than the tests themselves.
Animator::TransitionRun Animator::Resolve(const AnimatorLayer& layer,
                                          const AnimatorTransition& t) const {
  TransitionRun run{layer.FindState(t.to), {}};
  // One entry per condition, in the same order, with -1 for an unknown name: Holds reads
  // parameters[i] for conditions[i].
  for (const AnimatorCondition& c : t.conditions)
    run.parameters.push_back(ParameterIndex(c.parameter));
  return run;
}

int Animator::ParameterIndex(std::string_view name) const {
  const auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

// Puts parameters and weights back to their defaults and leaves each layer not entered (current
// -1), so the next step enters the default state afresh. No exit callbacks run. The raised serials
// stop a step during which this was called.
void Animator::Rewind() const {
  ++valuesVersion_;
  for (Parameter& p : parameters_) {
    p.f = p.def->defaultFloat;
    p.i = p.def->defaultInt;
    p.b = p.def->kind == AnimatorParameterType::Bool && p.def->defaultBool;
    p.changed = valuesVersion_;
  }
  for (size_t i = 0; i < layers_.size(); ++i) {
    LayerRun& layer = layers_[i];
    layer.weight = i == 0 ? 1.0f : std::clamp(layer.def->defaultWeight, 0.0f, 1.0f);
    layer.current = -1;
    layer.time = 0;
    ++layer.serial;
  }
}

// Logs once per parameter name until SetController clears the list. The name alone is the key, so
// a second, different problem with the same name stays silent.
void Animator::Warn(std::string_view name, std::string_view why) {
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  Log::Warning("animator on \"{}\": parameter \"{}\" {}", Name(), name, why);
}

// Binds first, so a parameter can be set before the animator's first update. An unknown name or a
// wrong kind gives null, and the setters then do nothing.
Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType kind, bool warn) {
  Bind();
  if (const int index = ParameterIndex(name); index >= 0) {
    Parameter& p = parameters_[static_cast<size_t>(index)];
    if (p.def->kind == kind) return &p;
    if (warn)
      Warn(name, std::string("is a ") + KindName(p.def->kind) + ", not a " + KindName(kind));
    return nullptr;
  }
  if (warn) Warn(name, bound_ != nullptr ? "does not exist" : "is not set: no controller");
  return nullptr;
}

const Animator::Parameter* Animator::FindConst(std::string_view name) const {
  Bind();
  const int index = ParameterIndex(name);
  return index >= 0 ? &parameters_[static_cast<size_t>(index)] : nullptr;
}

// The game sets most parameters to the value they hold each frame; only a new value can make
// another transition hold.
void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Bool, true)) Store(*p, &Parameter::b, value);
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Int, true)) Store(*p, &Parameter::i, value);
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Float, true))
    Store(*p, &Parameter::f, value);
}
void Animator::SetTrigger(std::string_view name) {
  if (Parameter* p = Find(name, AnimatorParameterType::Trigger, true))
    Store(*p, &Parameter::b, true);
}
void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Find(name, AnimatorParameterType::Trigger, true))
    Store(*p, &Parameter::b, false);
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = FindConst(name);
  return p != nullptr &&
         (p->def->kind == AnimatorParameterType::Bool ||
          p->def->kind == AnimatorParameterType::Trigger) &&
         p->b;
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = FindConst(name);
  return p != nullptr && p->def->kind == AnimatorParameterType::Int ? p->i : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = FindConst(name);
  return p != nullptr && p->def->kind == AnimatorParameterType::Float ? p->f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
  return FindConst(name) != nullptr;
}

int Animator::LayerCount() const {
  Bind();
  return static_cast<int>(layers_.size());
}

int Animator::GetLayerIndex(std::string_view name) const {
  Bind();
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].def->name == name) return static_cast<int>(i);
  }
  return -1;
}

std::string Animator::GetLayerName(int layerIndex) const {
  // LayerCount binds, so the range test also brings layers_ up to date before it is indexed.
  if (layerIndex < 0 || layerIndex >= LayerCount()) return {};
  return layers_[static_cast<size_t>(layerIndex)].def->name;
}

float Animator::GetLayerWeight(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= LayerCount()) return 0;
  return layers_[static_cast<size_t>(layerIndex)].weight;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
  // The first layer is the base pose: it always counts fully.
  if (layerIndex <= 0 || layerIndex >= LayerCount()) return;
  layers_[static_cast<size_t>(layerIndex)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Seconds of state time per second of animator time: a speed of 2 with its parameter at 1.5 gives
// 3. A named parameter that is missing or not a float gives 0, which freezes the state. Negative
// rates become 0, so a state never runs backwards.
double Animator::StateRate(const StateRun& state) const {
  double rate = state.def->speed;
  if (!state.def->speedParameter.empty()) {
    const Parameter* p = state.speedParameter >= 0
                             ? &parameters_[static_cast<size_t>(state.speedParameter)]
                             : nullptr;
    rate *= p != nullptr && p->def->kind == AnimatorParameterType::Float ? p->f : 0.0f;
  }
  return std::max(rate, 0.0);
}

AnimatorStateInfo Animator::InfoOf(const LayerRun& layer, int stateIndex) const {
  AnimatorStateInfo info;
  if (stateIndex < 0) return info;
  const StateRun& state = layer.states[static_cast<size_t>(stateIndex)];
  info.name = state.def->name;
  info.length = state.def->Length();
  info.loop = state.def->Loop();
  info.speed = static_cast<float>(StateRate(state));
  // Only the current state has a running time; another is reported at its start. The time is not
  // wrapped at the end of a loop, so 3 s into a 2 s state gives a normalizedTime of 1.5.
  const double time = stateIndex == layer.current ? layer.time : 0.0;
  info.normalizedTime = info.length > 0 ? static_cast<float>(time / info.length) : 0.0f;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= LayerCount()) return {};
  const LayerRun& layer = layers_[static_cast<size_t>(layerIndex)];
  return InfoOf(layer, layer.current >= 0 ? layer.current : layer.def->DefaultStateIndex());
}

void Animator::Play(std::string_view stateName, int layerIndex, float normalizedTime) {
  if (layerIndex < 0 || layerIndex >= LayerCount()) {
    Log::Warning("animator on \"{}\": no layer {} to play \"{}\" on", Name(), layerIndex,
                 stateName);
    return;
  }
  const auto layer = static_cast<size_t>(layerIndex);
  const int state = layers_[layer].def->FindState(stateName);
  if (state < 0) {
    Log::Warning("animator on \"{}\": no state \"{}\" in layer \"{}\"", Name(), stateName,
                 layers_[layer].def->name);
    return;
  }
  // A fraction of the state's length: 0.5 of a 2 s state starts at 1 s, and a negative value
  // starts at 0.
  const double time = std::max(normalizedTime, 0.0f) *
                      layers_[layer].def->states[static_cast<size_t>(state)].Length();
  // A layer not entered yet has no state to exit, so the machine is entered directly in the
  // requested state instead of the default one.
  if (layers_[layer].current < 0) {
    layers_[layer].current = state;
    layers_[layer].time = time;
    EnterMachine(layer);
  } else {
    Switch(layer, state, time);
  }
}

// Tells a caller, after a callback, whether its layer is still in the entry it began with. The
// binding is compared first, since a rebind replaces layers_ and an old serial means nothing
// there. The serial also catches a restart of the same state, which a comparison of state indexes
// would miss.
bool Animator::Unchanged(size_t layer, uint64_t bind, uint64_t serial) const {
  return bind == bindSerial_ && layer < layers_.size() && layers_[layer].serial == serial &&
         IsActiveAndEnabled();
}

bool Animator::CallBehaviours(size_t layer, int which) {
  // Most states have no behaviours: they cost an update nothing.
  if (layers_[layer].behaviours.empty() &&
      layers_[layer].states[static_cast<size_t>(layers_[layer].current)].behaviours.empty())
    return true;
  const uint64_t bind = bindSerial_;
  const uint64_t serial = layers_[layer].serial;
  const AnimatorStateInfo info = InfoOf(layers_[layer], layers_[layer].current);
  const int index = static_cast<int>(layer);
  auto run = [&](std::vector<std::unique_ptr<StateMachineBehaviour>>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      StateMachineBehaviour& b = *list[i];
      if (which == kEnter) b.OnStateEnter(*this, info, index);
      if (which == kUpdate) b.OnStateUpdate(*this, info, index);
      if (which == kExit) b.OnStateExit(*this, info, index);
      // Tested before `list` is read again, since a rebind clears layers_ and the list with it.
      // The remaining behaviours then hear nothing of a state that is no longer current.
      if (!Unchanged(layer, bind, serial)) return false;
    }
    return true;
  };
  LayerRun& run0 = layers_[layer];
  if (!run(run0.states[static_cast<size_t>(run0.current)].behaviours)) return false;
  return run(layers_[layer].behaviours);
}

// `current` and `time` already name the state to start in; the machine's behaviours hear of the
// entry before that state's do.
bool Animator::EnterMachine(size_t layer) {
  const uint64_t bind = bindSerial_;
  ++layers_[layer].serial;
  const uint64_t serial = layers_[layer].serial;
  auto& machine = layers_[layer].behaviours;
  for (size_t i = 0; i < machine.size(); ++i) {
    machine[i]->OnStateMachineEnter(*this, static_cast<int>(layer));
    if (!Unchanged(layer, bind, serial)) return false;
  }
  return CallBehaviours(layer, kEnter);
}

// The exit callbacks run while the old state is still current. If one of them changed the layer,
// that newer state stands and this switch is dropped. Otherwise the raised serial marks a new
// entry, even when a state is switched to itself.
bool Animator::Switch(size_t layer, int state, double time) {
  if (!CallBehaviours(layer, kExit)) return false;
  LayerRun& run = layers_[layer];
  run.current = state;
  run.time = time;
  ++run.serial;
  return CallBehaviours(layer, kEnter);
}

// True when all conditions hold, so also when there are none, as for an exit transition that waits
// only for its time. An unknown parameter fails. If and IfNot need a bool or a trigger and the
// other modes a number: an int of 3 is Greater than 2.5, while IfNot on a float does not hold.
bool Animator::Holds(const AnimatorTransition& t, const TransitionRun& run) const {
  for (size_t i = 0; i < t.conditions.size(); ++i) {
    const AnimatorCondition& c = t.conditions[i];
    if (run.parameters[i] < 0) return false;
    const Parameter* p = &parameters_[static_cast<size_t>(run.parameters[i])];
    const AnimatorParameterType kind = p->def->kind;
    const bool flag = kind == AnimatorParameterType::Bool || kind == AnimatorParameterType::Trigger;
    const float number = kind == AnimatorParameterType::Int ? static_cast<float>(p->i) : p->f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = flag && p->b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = flag && !p->b;
        break;
      case AnimatorConditionMode::Greater:
        ok = !flag && number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = !flag && number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = !flag && number == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = !flag && number != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Unsets the triggers named by the transition being taken, so the next one does not use them
// again. The layers share the parameters and step in order: a trigger used on layer 0 is already
// unset when layer 1 is tested in that update.
void Animator::UseTriggers(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    for (Parameter& p : parameters_) {
      if (p.def->name == c.parameter && p.def->kind == AnimatorParameterType::Trigger)
        Store(p, &Parameter::b, false);
    }
  }
}

bool Animator::WatchedChanged(const LayerRun& layer, uint64_t version) const {
  const StateRun& state = layer.states[static_cast<size_t>(layer.current)];
  for (const int parameter : state.watched) {
    if (parameters_[static_cast<size_t>(parameter)].changed > version) return true;
  }
  return false;
}

// Any-state transitions come before the state's own, and within each list the first that holds
// wins.
const AnimatorTransition* Animator::FindConditionTransition(const LayerRun& layer) const {
  const auto& any = layer.def->anyStateTransitions;
  for (size_t i = 0; i < any.size(); ++i) {
    const AnimatorTransition& t = any[i];
    const int target = layer.anyTransitions[i].target;
    if (t.conditions.empty() || target < 0) continue;
    // Without this, a condition that stays true would restart the state on each update.
    if (target == layer.current && !t.canTransitionToSelf) continue;
    if (Holds(t, layer.anyTransitions[i])) return &t;
  }
  const StateRun& state = layer.states[static_cast<size_t>(layer.current)];
  for (size_t i = 0; i < state.def->transitions.size(); ++i) {
    const AnimatorTransition& t = state.def->transitions[i];
    const TransitionRun& run = state.transitions[i];
    if (t.hasExitTime || t.conditions.empty() || run.target < 0) continue;
    if (Holds(t, run)) return &t;
  }
  return nullptr;
}

// Finds the earliest exit point in [from, to) whose conditions hold and puts its time in `at`,
// which counts only with a non-null result. On equal points the transition listed first wins. `to`
// is left out because the next update starts there and includes it.
const AnimatorTransition* Animator::FindExitTransition(const LayerRun& layer, double from,
                                                       double to, double& at) const {
  const StateRun& run = layer.states[static_cast<size_t>(layer.current)];
  const AnimatorState& state = *run.def;
  const double length = state.Length();
  const AnimatorTransition* best = nullptr;
  for (size_t i = 0; i < state.transitions.size(); ++i) {
    const AnimatorTransition& t = state.transitions[i];
    if (!t.hasExitTime || run.transitions[i].target < 0) continue;
    const double exit = std::max(static_cast<double>(t.exitTime), 0.0);
    double point = 0;
    if (length > 0 && exit < 1) {
      // The same point of every loop; found from the same formula each update, so a point on
      // the boundary of two updates belongs to exactly one of them.
      double loop = std::max(std::floor(from / length - exit), 0.0);
      // With a 2 s state, an exit time of 0.75 and `from` at 3.2, floor(1.6 - 0.75) is 0 and the
      // point 1.5 lies before `from`, so loop becomes 1 and the point 3.5.
      if ((exit + loop) * length < from) loop += 1;
      point = (exit + loop) * length;
    } else if (length > 0) {
      // An exit time of 1 or more is a single point that does not come round again: 2 in a 2 s
      // state is 4 s. A state without length keeps point 0.
      point = exit * length;
    }
    if (point < from || point >= to) continue;
    if (best != nullptr && point >= at) continue;
    if (!Holds(t, run.transitions[i])) continue;
    best = &t;
    at = point;
  }
  return best;
}

void Animator::SendEvent(const AnimationEvent& event, const AnimatorState& state) {
  if (event.function.empty()) {
    Log::Error("animation event at {} s of state \"{}\" on \"{}\" names no method", event.time,
               state.name, Name());
    return;
  }
  GameObject* object = GetGameObject();
  bool received = false;
  // By index: a receiver may add components to the object.
  for (size_t i = 0; i < object->ComponentCount(); ++i) {
    Component* c = object->ComponentAt(i);
    if (c->IsDestroyPending()) continue;
    const TypeInfo& type = c->GetType();
    const MethodInfo* method = type.FindMethod(event.function);
    if (method == nullptr) continue;
    received = true;
    MethodArg arg;
    switch (method->arg) {
      case ArgKind::Int:
        arg.i = event.intParameter;
        break;
      case ArgKind::Bool:
        arg.b = event.intParameter != 0;
        break;
      case ArgKind::Float:
        arg.f = event.floatParameter;
        break;
      case ArgKind::String:
        arg.s = event.stringParameter;
        break;
      case ArgKind::Asset:
        arg.s = event.assetParameter;
        break;
      case ArgKind::None:
        break;
    }
    method->call(type.fromObject(c), arg);
  }
  if (!received) {
    Log::Error("animation event \"{}\" of state \"{}\" on \"{}\" has no receiver", event.function,
               state.name, Name());
  }
}

// Sends the events in [from, to). With `inclusive`, used when the state is left at `to`, an event
// exactly there is sent too, since no later update of this entry would send it.
bool Animator::FireEvents(size_t layer, double from, double to, bool inclusive) {
  const LayerRun& run = layers_[layer];
  const AnimatorState& state = *run.states[static_cast<size_t>(run.current)].def;
  const AnimationClip* clip = state.clip.Get();
  if (clip == nullptr || clip->Events().empty()) return true;
  const double length = clip->Length();
  const bool loop = clip->Loop() && length > 0;
  const uint64_t bind = bindSerial_;
  const uint64_t serial = run.serial;
  // Event times come from one formula (pass * length + time), so a time on the boundary of two
  // updates falls in exactly one of them.
  const int64_t first = loop ? std::max<int64_t>(static_cast<int64_t>(from / length) - 1, 0) : 0;
  // Starts one pass early, because an event at the very end of a pass falls on the start of the
  // next. With a 2 s clip and `from` at 4, pass 1 puts an event of time 2 at 4, where it must
  // still fire. The limit bounds the work of a very long update; events of passes beyond it are
  // dropped.
  for (int64_t pass = first; pass <= first + kMaxLoopsPerUpdate; ++pass) {
    const double start = static_cast<double>(pass) * length;
    if (start > to) break;
    for (const AnimationEvent& event : clip->Events()) {
      const double at = start + std::clamp(static_cast<double>(event.time), 0.0, length);
      if (at < from) continue;
      // The events are sorted, so the rest of this pass lies later still.
      if (at > to || (!inclusive && at == to)) break;
      SendEvent(event, state);
      if (!Unchanged(layer, bind, serial)) return false;
    }
    if (!loop) break;
  }
  return true;
}

bool Animator::StepLayer(size_t layer, double seconds) {
  if (layers_[layer].states.empty()) return true;
  if (layers_[layer].current < 0) {
    layers_[layer].current = layers_[layer].def->DefaultStateIndex();
    layers_[layer].time = 0;
    if (!EnterMachine(layer)) return false;
  }
  LayerRun& entered = layers_[layer];
  // A layer is quiet when its last test, in this same entry, found no transition. With that test
  // at version 7 and valuesVersion_ now 8, a watched parameter with `changed` at 8 forces a new
  // test. If only unwatched ones have it, the mark moves to 8 and the test below is skipped.
  if (entered.quietSerial == entered.serial && entered.quietValues != valuesVersion_ &&
      !WatchedChanged(entered, entered.quietValues)) {
    entered.quietValues = valuesVersion_;
  }
  if (entered.quietSerial != entered.serial || entered.quietValues != valuesVersion_) {
    if (const AnimatorTransition* t = FindConditionTransition(entered)) {
      // Unset before Switch runs the callbacks, so a trigger that a callback sets again is kept.
      UseTriggers(*t);
      if (!Switch(layer, entered.def->FindState(t->to), 0)) return false;
    } else {
      entered.quietSerial = entered.serial;
      entered.quietValues = valuesVersion_;
    }
  }
  double remaining = seconds;
  for (int hop = 0;; ++hop) {
    LayerRun& run = layers_[layer];
    const double rate = StateRate(run.states[static_cast<size_t>(run.current)]);
    const double from = run.time;
    const double to = from + remaining * rate;
    double at = 0;
    // The limit keeps the loop finite: states without length can lead to each other while using no
    // time. Once it is reached, the current state takes all the time that remains.
    const AnimatorTransition* exit =
        hop < kMaxTransitionsPerUpdate ? FindExitTransition(run, from, to, at) : nullptr;
    if (exit == nullptr) {
      // Stored before the events go out, so a receiver that reads the state info sees the time
      // reached, and one that calls Play keeps its own start time.
      run.time = to;
      if (!FireEvents(layer, from, to, false)) return false;
      break;
    }
    run.time = at;
    if (!FireEvents(layer, from, at, true)) return false;
    // The time left over goes to the next state, at that state's own rate. With 0.5 s remaining, a
    // rate of 2 and `from` at 1, `to` is 2; an exit at 1.5 leaves (2 - 1.5) / 2 = 0.25 s.
    remaining = rate > 0 ? (to - at) / rate : 0;
    UseTriggers(*exit);
    if (!Switch(layer, layers_[layer].def->FindState(exit->to), 0)) return false;
  }
  // Comes last, so the update callbacks go to the state the layer ended in, even one entered in
  // this same step.
  return CallBehaviours(layer, kUpdate);
}

void Animator::Advance(float frameSeconds) {
  if (!Bind()) return;
  const double seconds = std::max(static_cast<double>(frameSeconds), 0.0) * std::max(speed_, 0.0f);
  const uint64_t bind = bindSerial_;
  for (size_t layer = 0; layer < layers_.size(); ++layer) {
    StepLayer(layer, seconds);
    // A rebind has replaced the layers and a disable has rewound them, so the others are left
    // alone. A Play on the layer being stepped ends only that layer's step.
    if (bind != bindSerial_ || !IsActiveAndEnabled()) return;
  }
}

void Animator::OnEnable() {
  LiveComponents<Animator>::Add(this);
}

void Animator::OnDisable() {
  LiveComponents<Animator>::Remove(this);
  // A pooled or re-shown object starts its animations over, not where it was hidden.
  Rewind();
}

}  // namespace eng
