#include "engine/ui/RectMask2D.h"

namespace engine {

VONDREL_REGISTER(RectMask2D) {}

}  // namespace engine
