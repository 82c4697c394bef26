#include "core/ui/UIPanel.h"

#include "engine/GameObject.h"

ENG_REGISTER(UIPanel)

void UIPanel::Show() {
  GetGameObject()->SetActive(true);
}

void UIPanel::Hide() {
  // Moved out first: the callback may set a new onClose for the next showing.
  std::function<void()> close = std::move(onClose);
  onClose = nullptr;
  if (close) close();
  GetGameObject()->SetActive(false);
}
