#pragma once
// The proximity trigger shared by the pads and hazards that act before the rider
// arrives: when the hazard starts it takes the rider's transform and turns its
// lead time into a distance (seconds of travel at the rider's top speed); every
// frame until it has fired it fires once the rider's z is past the hazard's
// z − that distance. The fields stay on each component, as they are its state.

namespace engine {
class Transform;
}

namespace TrackProximity {

/// Takes the ride's rider: its transform, and triggerDistance = top speed × leadTime.
/// Returns false and sets nothing while there is no rider or it has not been built yet
/// (a top speed of 0).
bool TakeRider(engine::Transform*& playerTransform, float& triggerDistance, float leadTime);

/// One frame of a waiting trigger at hazard: takes the rider first if it has none yet
/// (a rider added or built after the hazard started); true exactly on the frame it
/// fires, which sets isTrigger for good.
bool CheckFire(const engine::Transform& hazard, engine::Transform*& playerTransform,
               float& triggerDistance, float leadTime, bool& isTrigger);

}  // namespace TrackProximity
