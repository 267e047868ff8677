/*
 * Registers EventTrigger without fields; its callbacks are bound in code.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

VONDREL_REGISTER(EventTrigger) {}

}  // namespace engine
