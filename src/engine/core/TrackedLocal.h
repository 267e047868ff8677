#pragma once
// A local pose field of a Transform: reads as the glm value it holds, and every
// write that changes its bits tells the owner, so a world matrix is looked at
// again only below a transform that was written.
//
// Write it whole (=, +=, -=, *=, /=); a component written through .x or a
// reference to the glm value is not seen (debug builds check for that).

#include <cstring>

namespace engine {

template <class T, class Owner>
class TrackedLocal : public T {
public:
    TrackedLocal(Owner* owner, const T& value) : T(value), owner_(owner) {}
    TrackedLocal(const TrackedLocal&) = delete;

    TrackedLocal& operator=(const TrackedLocal& other) { return *this = other.value(); }
    TrackedLocal& operator=(const T& value) {
        // bit for bit: -0 differs from 0 in what the matrix gives downstream
        if (std::memcmp(static_cast<const T*>(this), &value, sizeof(T)) != 0) {
            T::operator=(value);
            owner_->LocalPoseChanged();
        }
        return *this;
    }
    template <class U>
    TrackedLocal& operator+=(const U& other) {
        T next = value();
        next += other;
        return *this = next;
    }
    template <class U>
    TrackedLocal& operator-=(const U& other) {
        T next = value();
        next -= other;
        return *this = next;
    }
    template <class U>
    TrackedLocal& operator*=(const U& other) {
        T next = value();
        next *= other;
        return *this = next;
    }
    template <class U>
    TrackedLocal& operator/=(const U& other) {
        T next = value();
        next /= other;
        return *this = next;
    }

    const T& value() const { return *this; }
    /// Reads a component; write one with Set.
    auto operator[](int index) const { return T::operator[](index); }
    void Set(int index, float component) {
        T next = value();
        next[index] = component;
        *this = next;
    }

private:
    Owner* owner_;
};

}  // namespace engine
