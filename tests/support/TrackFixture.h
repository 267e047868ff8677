#pragma once
// A ride with a bike that meets the track through the physics step, as the real
// templates do (a body frozen in every axis with a box run collider, and a
// trigger on the rider root), and helpers to lay track templates from
// assets/Prefab/Track and to follow the rider frame by frame.

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "ride/rider/RiderPhysicsCollisionController.h"
#include "support/RideFixture.h"

namespace ride_test {

class TrackFixture : public RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        engine::Application::StartSubsystems(engine::LaunchOptions{.headless = true});
        BuildTrackRide();
    }

    /// The ride's objects with the bike and the rider's trigger; the ride starts with the
    /// next frame.
    void BuildTrackRide() {
        bike.document = nlohmann::json::parse(R"({
          "name": "Bike",
          "components": [
            {"class": "Rigidbody", "constraints": "FreezeAll", "useGravity": false},
            {"class": "BoxCollider", "center": [0, 0.6, 0], "size": [0.8, 1.2, 2.0]},
            {"class": "RiderPhysicsCollisionController", "localRigidbody": ".",
             "runCollider": ".", "ragdollCollider": "./Wreck"},
            {"class": "RiderFxController"}
          ],
          "children": [
            {"name": "Sheet"},
            {"name": "Wreck", "components": [{"class": "SphereCollider", "enabled": false}]}
          ]
        })");
        BuildRide();
        rider->bikePrefabs.assign(UserConfig::bikeCount, &bike);
        riderObject->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* volume = riderObject->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->center = glm::vec3(0, 0.6f, 0);
        volume->size = glm::vec3(0.8f, 1.2f, 2.0f);
    }

    void TearDown() override {
        engine::World::Get().DestroyAll();
        engine::Application::StopSubsystems();
        RideFixture::TearDown();
    }

    /// Starts the ride: the rider is built and runs at its top speed from z = 0.
    void StartRide() { Run(1); }

    /// A track template at a world position; fails the test when it does not build.
    /// Its rotation stays as the template made it unless euler is given.
    static engine::GameObject* Place(const std::string& path, glm::vec3 position,
                                     std::optional<glm::vec3> euler = std::nullopt) {
        const auto* prefab = engine::Resources::Load<engine::Prefab>(path);
        EXPECT_NE(prefab, nullptr) << path;
        if (prefab == nullptr) {
            return nullptr;
        }
        engine::GameObject* go = engine::InstantiateOrThrow(prefab);
        go->transform()->SetPosition(position);
        if (euler) {
            go->transform()->SetEulerAngles(*euler);
        }
        return go;
    }

    /// A static floor with its top at y = 0 under the stretch of track from z0 to z1.
    static void Ground(float z0, float z1) {
        engine::GameObject* go = engine::GameObject::Create("Ground");
        go->transform()->SetPosition({0.0f, -0.5f, (z0 + z1) * 0.5f});
        go->AddComponent<engine::BoxCollider>()->size = glm::vec3(60.0f, 1.0f, z1 - z0);
    }

    float RiderZ() const { return rider->transform()->position().z; }
    /// How far the rider travels in one frame at its top speed.
    float FrameTravel() const { return rider->MaxVelocity() * kDt; }

    /// Runs frames until pred holds and returns the rider's z then (NaN after limit frames).
    float RiderZWhen(const std::function<bool()>& pred, int limit = 4000) {
        RunUntil(pred, limit);
        return pred() ? RiderZ() : std::nanf("");
    }

    engine::Prefab bike;
};

}  // namespace ride_test
