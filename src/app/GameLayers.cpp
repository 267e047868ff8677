/*
 * Declares the layer of the steering surface during static initialisation, before main runs.
 */
#include "app/GameLayers.h"

#include "engine/core/Layers.h"

namespace {

[[maybe_unused]] const int staticBackgroundDeclared =
    engine::Layers::Declare(GameLayers::staticBackground, Constants::staticBackgroundLayerName);

}  // namespace
