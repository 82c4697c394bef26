/*
 * Makes Line known to the engine through its registration macro.
 */
#include "core/Line.h"

ENG_REGISTER(Line)
