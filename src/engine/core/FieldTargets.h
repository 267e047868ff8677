#pragma once
// The objects a reference field points at, for tools that act on what a field
// holds (the headless press of "MainTopUIController.shopButton"): one entry per
// reference, in order, nullptr where a reference is empty. Fields that hold no
// references (numbers, strings, assets) have no targets.

#include <array>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;

template <class T, class Enable = void>
struct FieldTargets {
    static constexpr bool kIsReference = false;
    static void Collect(const T&, std::vector<GameObject*>&) {}
};

template <>
struct FieldTargets<GameObject*> {
    static constexpr bool kIsReference = true;
    static void Collect(GameObject* v, std::vector<GameObject*>& out) { out.push_back(v); }
};

template <>
struct FieldTargets<Transform*> {
    static constexpr bool kIsReference = true;
    static void Collect(const Transform* v, std::vector<GameObject*>& out) {
        out.push_back(v != nullptr ? v->gameObject() : nullptr);
    }
};

template <class T>
struct FieldTargets<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr bool kIsReference = true;
    static void Collect(const T* v, std::vector<GameObject*>& out) {
        out.push_back(v != nullptr ? v->gameObject() : nullptr);
    }
};

template <class T>
struct FieldTargets<std::vector<T>> {
    static constexpr bool kIsReference = FieldTargets<T>::kIsReference;
    static void Collect(const std::vector<T>& v, std::vector<GameObject*>& out) {
        for (const T& item : v) {
            FieldTargets<T>::Collect(item, out);
        }
    }
};

template <class T, size_t N>
struct FieldTargets<std::array<T, N>> {
    static constexpr bool kIsReference = FieldTargets<T>::kIsReference;
    static void Collect(const std::array<T, N>& v, std::vector<GameObject*>& out) {
        for (const T& item : v) {
            FieldTargets<T>::Collect(item, out);
        }
    }
};

}  // namespace engine
