#pragma once

#include "core/ui/UIHeader.h"

// The currency bar's header.
class UICurrencyHeader : public UIHeader {
  ENG_OBJECT(UICurrencyHeader, UIHeader)
};
