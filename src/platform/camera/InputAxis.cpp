/*
 * Hands InputAxis::Reset, which drops the installed hook, to the reset registry.
 */
#include "camera/InputAxis.h"

#include "engine/ResetRegistry.h"

namespace eng {
namespace {

const bool kInputAxisReset = (ResetRegistry::Add(&InputAxis::Reset), true);

}  // namespace
}  // namespace eng
