/*
 * Publishes the scene's interface objects through The, then serves as an id lookup for panels and
 * headers. Awake fills both maps once from the hierarchy, and the public calls go through Require
 * or GetHeader, so a missing id ends in a log line and not a null access. Purchase events reach
 * the spinner only between OnEnable and OnDisable.
 */
#include "core/ui/UIController.h"

#include <string>

#include "camera/Camera.h"
#include "core/The.h"
#include "engine/EnumReflection.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "meta/UIGemShop.h"
#include "monetization/Purchaser.h"
#include "monetization/PurchasesLoadingController.h"
#include "ui/Canvas.h"

ENG_REGISTER(UIController)

using namespace eng;

namespace {

// Adds each item under its id; a repeated id keeps the first and is logged.
template <class Id, class Item>
void FileAll(std::map<Id, Ref<Item>>& map, const std::vector<Item*>& items, const char* what) {
  // Cleared first so that MapUI can run again and leave no entries from the earlier hierarchy.
  map.clear();
  for (Item* item : items) {
    // emplace does not overwrite: with two items of one type, the second gives added == false and
    // `at` points to the first.
    auto [at, added] = map.emplace(item->type, item);
    if (!added) {
      const Item* first = at->second.Get();
      Log::Error("Duplicate {} {}: {} refused, {} kept", what,
                 EnumReflection::NameOrNumber(item->type), item->Name(),
                 first != nullptr ? first->Name() : std::string("?"));
    }
  }
}

}  // namespace

void UIController::Awake() {
  The::UI = this;
  The::TopUI = topCanvas;
  // With no object under the tag, The::UICamera keeps the value it had.
  if (GameObject* uiCamera = GameObject::FindWithTag("UICamera"))
    The::UICamera = uiCamera->GetComponent<Camera>();
  if (Canvas* top = topCanvas.Get()) The::Shop = top->GetComponentInChildren<UIGemShop>(true);
  MapUI();
  // Looked up by name, so renaming this object in the scene leaves the spinner null.
  Transform* spinnerObject = GetTransform()->Find("UI_Purchase_Spinner");
  spinner = spinnerObject != nullptr ? spinnerObject->GetComponent<PurchasesLoadingController>()
                                     : nullptr;
}

void UIController::OnEnable() {
  purchaseStarted_ =
      Purchaser::OnPurchaseProcessingStarted.Subscribe(this, &UIController::PurchaseStarted);
  purchaseEnded_ =
      Purchaser::OnPurchaseProcessingEnded.Subscribe(this, &UIController::PurchaseEnded);
}

void UIController::OnDisable() {
  purchaseStarted_.Disconnect();
  purchaseEnded_.Disconnect();
}

void UIController::PurchaseStarted() {
  if (PurchasesLoadingController* s = spinner.Get()) s->OnPurchaseStarted();
}

void UIController::PurchaseEnded(bool success) {
  if (PurchasesLoadingController* s = spinner.Get()) s->OnPurchaseEnded(success);
}

void UIController::MapUI() {
  FileAll(panels, GetComponentsInChildren<UIPanel>(true), "UI");
  FileAll(headers, GetComponentsInChildren<UIHeader>(true), "header");
}

// Silent lookup. Uses find because operator[] would file an empty entry for an unknown id; an
// empty Ref also comes back as null.
UIPanel* UIController::Find(UI id) const {
  const auto it = panels.find(id);
  return it != panels.end() ? it->second.Get() : nullptr;
}

UIPanel* UIController::Require(UI id) const {
  UIPanel* panel = Find(id);
  if (panel == nullptr) Log::Error("Missing UI {}", EnumReflection::NameOrNumber(id));
  return panel;
}

void UIController::Show(UI id) {
  if (UIPanel* panel = Require(id)) panel->Show();
}

void UIController::TryToShow(UI id) {
  UIPanel* panel = Require(id);
  // ActiveSelf is the object's own flag. Skipping an open panel keeps an overridden Show from
  // running its opening steps twice.
  if (panel != nullptr && !panel->GetGameObject()->ActiveSelf()) panel->Show();
}

void UIController::Hide(UI id) {
  if (UIPanel* panel = Require(id)) panel->Hide();
}

UIPanel* UIController::ShowAndReturn(UI id) {
  UIPanel* panel = Require(id);
  if (panel != nullptr) panel->Show();
  return panel;
}

UIPanel* UIController::ShowAndReturn(UI id, std::function<void()> onClose) {
  UIPanel* panel = Require(id);
  if (panel == nullptr) {
    // Calling an empty std::function throws, so a caller without a next step is checked for.
    if (onClose) onClose();
    return nullptr;
  }
  // Given before the showing, so a panel that finds nothing to show and hides itself at once
  // still leads the chain on.
  panel->onClose = std::move(onClose);
  panel->Show();
  // The panel may already be hidden again here, with its onClose used up.
  return panel;
}

UIHeader* UIController::GetHeader(Headers id) const {
  const auto it = headers.find(id);
  UIHeader* header = it != headers.end() ? it->second.Get() : nullptr;
  if (header == nullptr) Log::Error("Missing header {}", EnumReflection::NameOrNumber(id));
  return header;
}

void UIController::BringHeaderInFrontOf(Headers id, const Transform& screen) const {
  // For a screen at index 4 the header is sent to 5. Indices count within one parent, so header
  // and screen must be siblings.
  if (UIHeader* header = GetHeader(id)) header->BringTo(screen.GetSiblingIndex() + 1);
}

void UIController::OnBack() {
  Show(UI::QuitGame);
}
