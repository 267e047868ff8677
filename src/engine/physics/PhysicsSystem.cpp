#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// after the window and input (which poll first), before anything that draws
const bool registered = [] {
    Application::RegisterSubsystem(
        50, [](const LaunchOptions&) { return std::make_unique<PhysicsSystem>(); });
    return true;
}();

}  // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(float dt) {
    world_->Step(dt);
}

}  // namespace engine
