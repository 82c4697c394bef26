/*
 * Registers UICurrencyHeader, a UIHeader with nothing added, with the engine.
 */
#include "core/UICurrencyHeader.h"

ENG_REGISTER(UICurrencyHeader)
