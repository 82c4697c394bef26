/*
 * Registers Line, whose fields and reflection sit entirely in its header.
 */
#include "core/util/Line.h"

ENG_REGISTER(Line)
