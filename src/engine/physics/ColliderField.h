#pragma once
// A field of a Collider that the physics world reads at its syncs (trigger,
// surface, geometry): reads as the value it holds, and a write that changes its
// bits tells the collider, so the world looks again only at colliders that changed.
//
// Write it whole (=); a vector's component written through .x is not seen (debug
// builds check every collider at each sync for that).

#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>

#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"

namespace engine {

template <class T, class Owner, bool = std::is_class_v<T>>
class ColliderField;

/// glm vectors: reads as the vector itself.
template <class T, class Owner>
class ColliderField<T, Owner, true> : public T {
public:
    ColliderField(Owner* owner, const T& value) : T(value), owner_(owner) {}
    ColliderField(const ColliderField&) = delete;
    ColliderField& operator=(const ColliderField& other) { return *this = other.value(); }
    ColliderField& operator=(const T& value) {
        if (std::memcmp(static_cast<const T*>(this), &value, sizeof(T)) != 0) {
            T::operator=(value);
            owner_->FieldWritten();
        }
        return *this;
    }
    const T& value() const { return *this; }

private:
    Owner* owner_;
};

/// bool, int, float: converts to the value.
template <class T, class Owner>
class ColliderField<T, Owner, false> {
public:
    ColliderField(Owner* owner, T value) : value_(value), owner_(owner) {}
    ColliderField(const ColliderField&) = delete;
    ColliderField& operator=(const ColliderField& other) { return *this = other.value(); }
    ColliderField& operator=(T value) {
        if (std::memcmp(&value_, &value, sizeof(T)) != 0) {
            value_ = value;
            owner_->FieldWritten();
        }
        return *this;
    }
    operator T() const { return value_; }
    T value() const { return value_; }

private:
    T value_;
    Owner* owner_;
};

template <class T, class Owner>
struct FieldCodec<ColliderField<T, Owner>> {
    static void Read(const nlohmann::json& j, ColliderField<T, Owner>& v, LoadContext& ctx,
                     std::string_view f) {
        T read = v.value();
        FieldCodec<T>::Read(j, read, ctx, f);
        v = read;
    }
    static nlohmann::json Write(const ColliderField<T, Owner>& v) {
        return FieldCodec<T>::Write(v.value());
    }
};

}  // namespace engine
