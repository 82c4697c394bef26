#pragma once

#include "core/UIHeader.h"

// The currency bar's header.
class UICurrencyHeader : public UIHeader {
  ENG_OBJECT(UICurrencyHeader, UIHeader)
};
