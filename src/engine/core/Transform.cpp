/*
 * Turns local poses and parent links into world poses, computing matrices only when they are read.
 * A write to a local field or a new parent reaches LocalPoseChanged, which flags the transform and
 * its descendants and tells the watchers. The next matrix read goes through CachedWorld, which
 * brings the parents up to date first and recomputes where the inputs differ. World setters
 * convert into the parent's space and write the local fields, so they take the same path.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

float Wrap360(float degrees) {
    // The result lies in [0, 360): −30 gives 330, 725 gives 5, and 359.99995 snaps to 0.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // keep exact zeros instead of 360 after rounding
    return d >= 359.9999f ? 0.0f : d;
}

/// translate * rotate * scale, written out: the rotation's columns scaled, the
/// position as the last column (two matrix products fewer per level)
glm::mat4 LocalMatrix(const Transform& t) {
    glm::mat4 m = glm::mat4_cast(t.localRotation);
    m[0] *= t.localScale.x;
    m[1] *= t.localScale.y;
    m[2] *= t.localScale.z;
    m[3] = glm::vec4(t.localPosition, 1.0f);
    return m;
}

/// Stamps are unique across every transform of the process, so a child that
/// remembers its parent's stamp can never mistake another matrix for it.
std::uint64_t NextStamp() {
    // The first stamp is 1, which leaves 0 free to mean "not computed". Relaxed order is enough
    // because only uniqueness matters.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

/// Bit for bit: -0 and 0 give different matrices' bits downstream, NaN never equals itself.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

std::atomic<std::uint64_t> hierarchyVersion{0};
std::atomic<Transform::PoseWatcher> poseWatchers[Transform::kPoseChannels]{};

}  // namespace

std::uint64_t Transform::hierarchyVersion() {
    return engine::hierarchyVersion.load(std::memory_order_relaxed);
}

void Transform::SetPoseWatcher(PoseWatcher watcher, int channel) {
    // The channel indexes the array directly, so it must be 0 or 1. A null watcher silences the
    // channel, as LocalPoseChanged tests the pointer before the call.
    poseWatchers[channel].store(watcher, std::memory_order_relaxed);
}

namespace {

/// glm::angleAxis, without the sine and cosine of a zero angle: sin(±0) is ±0 and
/// cos(±0) is 1 exactly, so the bits are the same (a spinning coin turns one axis of three)
glm::quat AxisTurn(float radians, const glm::vec3& axis) {
    if (radians == 0.0f) {
        return glm::quat(1.0f, axis * (radians * 0.5f));
    }
    return glm::angleAxis(radians, axis);
}

/// Wrap360(degrees(asin(s))) and Wrap360(degrees(atan2(y, x))) where the answer is the
/// zero given (asin(±0) and atan2(±0, x > 0) are ±0, and so is what the wrap makes of it)
float AsinDegrees(float s) {
    return s == 0.0f ? s : Wrap360(glm::degrees(std::asin(s)));
}
float Atan2Degrees(float y, float x) {
    return y == 0.0f && x > 0.0f ? y : Wrap360(glm::degrees(std::atan2(y, x)));
}

}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = AxisTurn(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = AxisTurn(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = AxisTurn(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, which gives z, then x, then y. QuatToEuler's matrix entries
    // are derived from this product, so the two must change together.
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    return QuatToEuler(q, 0b111);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q, int axes) {
    // R = Ry · Rx · Rz, so R[1][2] (row 1, column 2) = −sin x
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes a matrix by column first; this takes row and column as the formulas write them.
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the entry slightly past ±1, where asin would return NaN.
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    glm::vec3 angles(0.0f);
    if ((axes & 0b001) != 0) {
        angles.x = AsinDegrees(sx);
    }
    // each angle alone costs an atan2 and a wrap: skip what the caller does not read
    if (std::abs(sx) < 0.99999f) {
        if ((axes & 0b010) != 0) {
            // These entries are sin y · cos x and cos y · cos x; the common factor cos x is
            // positive here and drops out of the atan2. The z angle below works the same way with
            // row 1.
            angles.y = Atan2Degrees(at(0, 2), at(2, 2));
        }
        if ((axes & 0b100) != 0) {
            angles.z = Atan2Degrees(at(1, 0), at(1, 1));
        }
    } else if ((axes & 0b010) != 0) {
        // gimbal lock: fold z into y
        angles.y = Atan2Degrees(-at(2, 0), at(0, 0));
    }
    return angles;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) {
        return;
    }
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        return;  // would make a cycle
    }
    // The world pose and the active state depend on the old parent, so they are read before the
    // link changes.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = gameObject_->activeInHierarchy();
    if (parent_ != nullptr) {
        parent_->DetachChild(this);
    } else {
        gameObject_->OnBecomeChild();
    }
    parent_ = newParent;
    engine::hierarchyVersion.fetch_add(1, std::memory_order_relaxed);
    // The local fields keep their bits here, so TrackedLocal would report nothing. The flag is
    // also set before this joins the new parent's children, which keeps the rule that a flagged
    // parent has only flagged children.
    LocalPoseChanged();
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    } else {
        gameObject_->OnBecomeRoot();
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // lossyScale multiplies axis by axis, so dividing axis by axis undoes it: world scale 6
        // under a parent scale of 2 gives 3. An axis the parent flattens to nearly 0 cannot be
        // divided by and takes the world value as it is.
        const glm::vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : glm::vec3(1);
        for (int axis = 0; axis < 3; ++axis) {
            const float p = std::abs(parentScale[axis]) < 1e-6f ? 1.0f : parentScale[axis];
            localScale.Set(axis, worldScale[axis] / p);
        }
    }
    gameObject_->OnHierarchyActiveMaybeChanged(wasActive);
}

void Transform::LocalPoseChanged() {
    // Watchers were told when the flag was set and hear no more until a matrix read clears it. A
    // transform starts flagged, so its matrix must be read once before a write is reported.
    if (poseWritten_) {
        return;  // and so is everything below
    }
    poseWritten_ = true;
    // Stops once no higher bit is left: with only bit 1 set, channel 0 is skipped and channel 1 is
    // called.
    for (int channel = 0; poseWatched_ >> channel != 0; ++channel) {
        if ((poseWatched_ >> channel & 1u) == 0) {
            continue;
        }
        if (const PoseWatcher watcher = poseWatchers[channel].load(std::memory_order_relaxed)) {
            watcher(*this);
        }
    }
    for (Transform* child : children_) {
        child->LocalPoseChanged();
    }
}

void Transform::DetachChild(Transform* child) {
    // Keeps the order of the remaining siblings and leaves the child's own parent link for
    // SetParent to change.
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->children_ : gameObject_->RootSiblings();
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = parent_ != nullptr ? parent_->children_ : gameObject_->RootSiblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The clamp follows the removal, so the index counts among the others: in a group of three,
    // both 2 and SetAsLastSibling's 1 << 30 give the last place.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, const_cast<Transform*>(this));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty and "." parts stay at the same level, so "a//b" equals "a/b" and an empty path
        // returns this transform.
        if (name.empty() || name == ".") {
            continue;
        }
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            // The first child with the name is taken for good; a later sibling of the same name is
            // not tried if the rest of the path fails.
            if (child->gameObject_->name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

std::string Transform::path() const {
    std::string result = gameObject_->name();
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
        result = p->gameObject_->name() + "/" + result;
    }
    return result;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk begins at this transform, so it counts as its own child. SetParent's cycle check
    // uses this, and a null ancestor gives false.
    for (const Transform* p = this; p != nullptr; p = p->parent_) {
        if (p == ancestor) {
            return true;
        }
    }
    return false;
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = EulerToQuat(degrees);
}

const glm::mat4& Transform::CachedWorld() const {
    // A write higher up would have flagged this transform too, so a clear flag settles the whole
    // way to the root without visiting the parents.
    if (!poseWritten_) {
#ifndef NDEBUG
        // nothing here or above was written: the full comparison must agree
        const std::uint64_t parentStamp = parent_ != nullptr ? parent_->worldStamp() : 0;
        VONDREL_CHECK(world_.parent == parent_ && world_.parentStamp == parentStamp &&
                          SameBits(world_.position, localPosition.value()) &&
                          SameBits(world_.rotation, localRotation.value()) &&
                          SameBits(world_.scale, localScale.value()),
                      "a local pose was written through a component or a reference: write it whole "
                      "or with Set");
#endif
        return world_.matrix;
    }
    // The parent goes first, so the stamp read next belongs to the matrix multiplied below. It
    // also clears the parent's flag before this one; a parent left flagged would return early from
    // LocalPoseChanged, and its later writes would never reach this transform.
    const glm::mat4* parentWorld = parent_ != nullptr ? &parent_->CachedWorld() : nullptr;
    const std::uint64_t parentStamp = parent_ != nullptr ? parent_->world_.stamp : 0;
    WorldCache& c = world_;
    // A flag only says something was written. A position moved from 1 to 2 and back to 1 between
    // reads matches here, so the matrix and the stamp stay, and the children can keep theirs.
    if (c.stamp != 0 && c.parent == parent_ && c.parentStamp == parentStamp &&
        SameBits(c.position, localPosition.value()) &&
        SameBits(c.rotation, localRotation.value()) && SameBits(c.scale, localScale.value())) {
        poseWritten_ = false;
        return c.matrix;
    }
    // the same product, in the same order, as a walk to the root makes
    c.matrix = parentWorld != nullptr ? *parentWorld * LocalMatrix(*this) : LocalMatrix(*this);
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    c.parent = parent_;
    c.parentStamp = parentStamp;
    // The new stamp no longer matches the parentStamp the children hold, which makes them
    // recompute at their next read.
    c.stamp = NextStamp();
    poseWritten_ = false;
    return c.matrix;
}

std::uint64_t Transform::worldStamp() const {
    // Refreshes the cache first, since the stored stamp may belong to an older pose.
    CachedWorld();
    return world_.stamp;
}

glm::mat4 Transform::localToWorldMatrix() const {
    return CachedWorld();
}

glm::mat4 Transform::worldToLocalMatrix() const {
    const glm::mat4& world = CachedWorld();
    // The inverse is made on demand and kept for as long as the stamps agree. CachedWorld has set
    // a stamp of at least 1 by now, so the first call does not match the initial 0.
    if (world_.inverseStamp != world_.stamp) {
        world_.inverse = glm::inverse(world);
        world_.inverseStamp = world_.stamp;
    }
    return world_.inverse;
}

// Needs only the parent's matrix, so it leaves this transform's own cache and flag as they are.
glm::vec3 Transform::position() const {
    if (parent_ == nullptr) {
        return localPosition;
    }
    return glm::vec3(parent_->CachedWorld() * glm::vec4(localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    localPosition = parent_ == nullptr
                        ? world
                        : glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Multiplies rotations down the chain instead of taking one out of the world matrix, where scale
// is mixed in.
glm::quat Transform::rotation() const {
    return parent_ == nullptr ? localRotation.value() : parent_->rotation() * localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    // Removes the parent's rotation from the left, the side on which rotation() puts it;
    // normalizing keeps rounding from building up.
    localRotation =
        parent_ == nullptr ? world : glm::normalize(glm::inverse(parent_->rotation()) * world);
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

// A plain product per axis that ignores rotation, so under a rotated parent with uneven scale it
// does not fully describe the matrix.
glm::vec3 Transform::lossyScale() const {
    return parent_ == nullptr ? localScale.value() : parent_->lossyScale() * localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::Rotate(const glm::vec3& degrees) {
    // Multiplying on the right turns about the local axes; on the left it would turn about the
    // parent's.
    localRotation = glm::normalize(localRotation * EulerToQuat(degrees));
}

}  // namespace engine
