/*
 * Registers the type; its behaviour is inherited from UIHeader unchanged.
 */
#include "core/ui/UICurrencyHeader.h"

ENG_REGISTER(UICurrencyHeader)
