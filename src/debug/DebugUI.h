#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "math/Color.h"
#include "ui/Slider.h"

class Debugger;

// The developer panel of the gameplay scene: a list of buttons and toggles built at run time from
// the template objects below, which step levels and worlds, restart, grant currencies, set and
// unlock guns and skins, ready keys and phones for the chest rooms, and switch blood and the
// quality level. The gameplay screen's debug button opens it (only where the remote
// configuration or the scene's debugger allows). While it is open game time stands still, and it
// stays open across the scene reloads its items cause until Close.
class DebugUI : public eng::Behaviour {
  ENG_OBJECT(DebugUI, eng::Behaviour)

 public:
  // On from the panel's enabling until Close. It outlives the scene, so the gameplay screen of
  // the next scene opens the panel again.
  static inline bool forceOn = false;

  // Template objects of the scene, each with the named children the builders fill: "Label" (a
  // text) on every one, "Background" (an image) on the button, "Left" and "Right" (buttons) on
  // the left/right items, "Value" (a text) on the slider.
  eng::Ref<eng::GameObject> buttonPrefab;
  eng::Ref<eng::GameObject> togglePrefab;
  eng::Ref<eng::GameObject> sliderPrefab;
  eng::Ref<eng::GameObject> inlinePanelPrefab;
  eng::Ref<eng::GameObject> inlineTogglePrefab;
  eng::Ref<eng::GameObject> leftRightButtonPrefab;
  // Its two buttons repeat their action while held.
  eng::Ref<eng::GameObject> leftRightRetriggerButtonPrefab;
  // Where the items go, in creation order.
  eng::Ref<eng::Transform> itemList;
  // The debugger the level, world and unlock items call; the scene's one when unset.
  eng::Ref<Debugger> debuger;
  // Game time stops while the panel is open.
  bool pauseWhileOpen = true;
  // The items exist.
  bool initialized = false;

  // Builds the items, once per panel until Reinitialize.
  void Init();
  // Bound to the close button: the panel stays shut across reloads, and the cash counter counts
  // to the saved amount so granted cash shows.
  void Close();
  // Destroys the items and shuts the panel; the next opening builds them anew.
  void Reinitialize();
  bool IsInitialized() const { return initialized; }
  // "Quality: " and the name of the engine's quality level.
  static std::string GetQualityString();

  // Each builder makes one item from its template under the item list (CreateInlineToggle under
  // `parent`) and returns it; null, with an error logged, when the template is missing.
  eng::GameObject* CreateButton(const std::string& text, const eng::Color& colour,
                                std::function<void()> onClick);
  // After either side's action, `onBothButtons` (when given) with the item.
  eng::GameObject* CreateLeftRightButton(const std::string& text, const eng::Color& colour,
                                         std::function<void()> onClickLeft,
                                         std::function<void()> onClickRight,
                                         std::function<void(eng::GameObject*)> onBothButtons);
  // The same with buttons that repeat while held.
  eng::GameObject* CreateLeftRightRetriggerButton(
      const std::string& text, const eng::Color& colour, std::function<void()> onClickLeft,
      std::function<void()> onClickRight, std::function<void(eng::GameObject*)> onBothButtons);
  eng::GameObject* CreateToggle(const std::string& text, bool isOn,
                                std::function<void(bool)> onChanged);
  // The toggle under `parent`, its label white.
  eng::GameObject* CreateInlineToggle(eng::Transform* parent, const std::string& text, bool isOn,
                                      std::function<void(bool)> onChanged);
  eng::GameObject* CreateInlinePanel();
  // "Value" shows the value with two decimals and follows every change.
  eng::GameObject* CreateSlider(const std::string& text, float start, float min, float max,
                                std::function<void(float)> onChanged);
  // A whole-number slider: `onChanged` gets each value as an integer, then `onSlider` (when
  // given) the slider itself.
  eng::GameObject* CreateSlider(const std::string& text, int start, int min, int max,
                                std::function<void(int)> onChanged,
                                std::function<void(eng::Slider*)> onSlider);

  static void Reset();

  static void Reflect(eng::TypeBuilder<DebugUI>& t) {
    t.Field("buttonPrefab", &DebugUI::buttonPrefab)
        .Field("togglePrefab", &DebugUI::togglePrefab)
        .Field("sliderPrefab", &DebugUI::sliderPrefab)
        .Field("inlinePanelPrefab", &DebugUI::inlinePanelPrefab)
        .Field("inlineTogglePrefab", &DebugUI::inlineTogglePrefab)
        .Field("leftRightButtonPrefab", &DebugUI::leftRightButtonPrefab)
        .Field("leftRightRetriggerButtonPrefab", &DebugUI::leftRightRetriggerButtonPrefab)
        .Field("itemList", &DebugUI::itemList)
        .Field("debuger", &DebugUI::debuger)
        .Field("pauseWhileOpen", &DebugUI::pauseWhileOpen)
        .Method("Close", &DebugUI::Close);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // An instance of the template under `parent`, its "Label" showing the text when there is one.
  eng::GameObject* Make(const eng::Ref<eng::GameObject>& prefab, const char* what,
                        eng::Transform* parent, const std::string& text);
  eng::GameObject* MakeLeftRight(const eng::Ref<eng::GameObject>& prefab, const char* what,
                                 const std::string& text, const eng::Color& colour,
                                 std::function<void()> onClickLeft,
                                 std::function<void()> onClickRight,
                                 std::function<void(eng::GameObject*)> onBothButtons);
  eng::GameObject* MakeSlider(const std::string& text, float start, float min, float max,
                              bool wholeNumbers, std::function<void(eng::Slider*)> onChanged);
  // `debuger`, or the scene's debugger; null when the scene has none.
  Debugger* GetDebugger() const;

  // The quality level the quality item's last side chose.
  int _quality = 0;
};
