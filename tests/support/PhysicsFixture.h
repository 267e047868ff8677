/*
 * Lets a test drive colliders in a headless world and check the callbacks they cause as text or
 * counts. PhysicsFixture starts the subsystems and builds boxes; a ContactLog added to an object
 * appends one entry per callback, for Summary and Count to read. Nothing in the log clears its
 * entries, so they add up over its life.
 */
#pragma once
// A world with the physics subsystem running, and a component that writes down
// every contact and trigger callback it receives.

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/WorldFixture.h"

namespace physics_test {

class ContactLog : public engine::Component {
public:
    struct Entry {
        std::string kind;   // "collision", "enter", "exit"
        std::string other;  // the other collider's object name
        // Filled for "collision" entries only; trigger entries hold an empty one.
        engine::Collision collision;
    };
    std::vector<Entry> entries;

    void OnCollisionEnter(const engine::Collision& c) override {
        entries.push_back({"collision", c.gameObject->name(), c});
    }
    void OnTriggerEnter(engine::Collider* other) override {
        entries.push_back({"enter", other->gameObject()->name(), {}});
    }
    void OnTriggerExit(engine::Collider* other) override {
        entries.push_back({"exit", other->gameObject()->name(), {}});
    }
    /// "collision:Wall enter:Pad …" in order.
    std::string Summary() const {
        std::string s;
        for (const Entry& e : entries) {
            s += (s.empty() ? "" : " ") + e.kind + ":" + e.other;
        }
        return s;
    }
    int Count(const std::string& kind, const std::string& other) const {
        int n = 0;
        for (const Entry& e : entries) {
            // The conditional applies to the whole test, so 1 is added only when kind and name
            // both match.
            n += e.kind == kind && e.other == other ? 1 : 0;
        }
        return n;
    }
};

class PhysicsFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
        engine::Application::StartSubsystems(engine::LaunchOptions{.headless = true});
        physics = engine::Application::GetSubsystem<engine::PhysicsSystem>();
        // A fatal failure here makes GoogleTest skip the test body, so tests can use physics
        // unchecked.
        ASSERT_NE(physics, nullptr);
    }
    void TearDown() override {
        // Cleared while the subsystems still run, so components go with the physics system
        // present.
        engine::World::Get().Clear();
        engine::Application::StopSubsystems();
        WorldFixture::TearDown();
    }

    // The position is relative to the parent, if given. No Rigidbody is added here.
    static engine::GameObject* Box(const std::string& name, const glm::vec3& position,
                                   const glm::vec3& size, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->transform()->localPosition = position;
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }
    /// Ground whose top face is at y = 0.
    static engine::GameObject* Ground() {
        // Centre -0.5 plus half the height of 1 gives 0; x spans -20 to 20, z -100 to 100.
        return Box("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 200.0f});
    }
    std::int64_t steps() { return physics->world().stepCount(); }

    engine::PhysicsSystem* physics = nullptr;
};

}  // namespace physics_test
