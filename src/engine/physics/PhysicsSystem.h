#pragma once
// The physics subsystem: owns the PhysicsWorld and steps it in the fixed-step
// phase of every frame (0.02 s of game time each; none while the time scale is 0).
// Registered for every run, headless included. Tests that want contacts start it
// with Application::StartSubsystems and drive frames with Application::Frame.

#include <memory>

#include "engine/core/Application.h"

namespace engine {

class PhysicsWorld;

class PhysicsSystem : public Subsystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    const char* name() const override { return "physics"; }
    void FixedStep(float dt) override;

    PhysicsWorld& world() { return *world_; }

private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
