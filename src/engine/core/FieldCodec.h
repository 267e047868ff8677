/*
 * Chooses at compile time how a field is converted between JSON and C++, with one template
 * specialisation per supported kind of type. Containers and structs call the codec of their
 * element or member type, so nested data is handled by recursion. Read checks the shape of the
 * JSON and reports a mismatch to the LoadContext under the field's label. A struct lists its
 * members once in a StructBuilder, and that table serves both reading and writing.
 */
#pragma once
// How one field type reads from a template's JSON and writes back for --watch.
// Supported: bool, integers, floats, enums (as numbers), std::string, glm
// vectors, Color ([r,g,b,a] in 0–1 or "#RRGGBB[AA]"), glm::quat (Euler
// degrees), std::vector and std::array of any of these, references to
// GameObject, Transform and components (paths), assets (resource paths), and
// plain structs that declare `static void ReflectStruct(StructBuilder<S>&)`.

#include <array>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;

// Picked when no specialisation matches. The condition depends on T, so the assertion fires when
// an unsupported type is used, not when this header is included. Enable is the slot where
// specialisations below put their type conditions.
template <class T, class Enable = void>
struct FieldCodec {
    static_assert(sizeof(T) == 0, "this field type cannot be loaded from a template");
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& v, LoadContext& ctx, std::string_view f) {
        if (!j.is_boolean()) {
            ctx.Fail(f, "expects true or false, got " + j.dump());
        }
        v = j.get<bool>();
    }
    static nlohmann::json Write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx, std::string_view f) {
        // The JSON library stores 3.0 as a floating-point number, so it is rejected here although
        // its value is whole; 3 passes.
        if (!j.is_number_integer()) {
            ctx.Fail(f, "expects a whole number, got " + j.dump());
        }
        v = j.get<T>();
    }
    static nlohmann::json Write(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx, std::string_view f) {
        if (!j.is_number()) {
            ctx.Fail(f, "expects a number, got " + j.dump());
        }
        v = j.get<T>();
    }
    static nlohmann::json Write(T v) { return v; }
};

// Templates hold the underlying number, so renumbering or reordering enumerators changes the
// meaning of existing data.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx, std::string_view f) {
        if (!j.is_number_integer()) {
            ctx.Fail(f, "expects the enumeration's number, got " + j.dump());
        }
        v = static_cast<T>(j.get<std::underlying_type_t<T>>());
    }
    static nlohmann::json Write(T v) { return static_cast<std::underlying_type_t<T>>(v); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, LoadContext& ctx,
                     std::string_view f) {
        if (!j.is_string()) {
            ctx.Fail(f, "expects a string, got " + j.dump());
        }
        v = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

// Reads exactly N numbers into a type indexed by operator[]; a shorter or longer array is reported
// rather than padded or cut.
template <int N, class V>
void ReadFloats(const nlohmann::json& j, V& v, LoadContext& ctx, std::string_view f) {
    if (!j.is_array() || j.size() != static_cast<size_t>(N)) {
        ctx.Fail(f, "expects an array of " + std::to_string(N) + " numbers, got " + j.dump());
    }
    for (int i = 0; i < N; ++i) {
        if (!j[static_cast<size_t>(i)].is_number()) {
            ctx.Fail(f, "expects numbers, got " + j.dump());
        }
        v[i] = j[static_cast<size_t>(i)].get<float>();
    }
}

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const nlohmann::json& j, V& v, LoadContext& ctx, std::string_view f) {
        ReadFloats<N>(j, v, ctx, f);
    }
    static nlohmann::json Write(const V& v) {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < N; ++i) {
            a.push_back(v[i]);
        }
        return a;
    }
};

// The three angles go through Transform in both directions. Different angles can describe the same
// rotation, so the triple written may not be the one that was read.
template <>
struct FieldCodec<glm::quat> {
    static void Read(const nlohmann::json& j, glm::quat& v, LoadContext& ctx, std::string_view f) {
        glm::vec3 euler;
        ReadFloats<3>(j, euler, ctx, f);
        v = Transform::EulerToQuat(euler);
    }
    static nlohmann::json Write(const glm::quat& v) {
        return FieldCodec<glm::vec3>::Write(Transform::QuatToEuler(v));
    }
};

template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& v, LoadContext& ctx, std::string_view f) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            unsigned r = 0, g = 0, b = 0, a = 255;
            const int n = std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a);
            // "#FF8000" yields n = 3 with 7 characters, hence 255, 128, 0 and the default alpha of
            // 255. The length matters as well: for "#FF80001" the last %2x accepts a single digit,
            // so n is 4, but the 8 characters reject it.
            if ((n != 3 && n != 4) || (s.size() != 7 && s.size() != 9)) {
                ctx.Fail(f, "expects a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + s);
            }
            v = Color::FromBytes(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b),
                                 static_cast<int>(a));
            return;
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
            ctx.Fail(f, "expects a colour [r, g, b] or [r, g, b, a], got " + j.dump());
        }
        // Starts at one so that a three-number array leaves the colour opaque.
        glm::vec4 c(1.0f);
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                ctx.Fail(f, "expects colour components as numbers, got " + j.dump());
            }
            c[static_cast<int>(i)] = j[i].get<float>();
        }
        v = Color(c.r, c.g, c.b, c.a);
    }
    // Gives four numbers even when the template held a hex string.
    static nlohmann::json Write(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx,
                     std::string_view f) {
        if (!j.is_array()) {
            ctx.Fail(f, "expects an array, got " + j.dump());
        }
        // Clearing first makes resize build the elements afresh, so struct members absent from the
        // JSON get defaults rather than values left from an earlier read.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // For the field "waves" the third element is labelled "waves[2]", and a nested array
            // adds another index. The temporary string lives until Read returns, which covers the
            // string_view made from it.
            FieldCodec<T>::Read(j[i], v[i], ctx, std::string(f) + "[" + std::to_string(i) + "]");
        }
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& item : v) {
            a.push_back(FieldCodec<T>::Write(item));
        }
        return a;
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static void Read(const nlohmann::json& j, std::array<T, N>& v, LoadContext& ctx,
                     std::string_view f) {
        // The size is part of the type, so the count must match exactly. Elements are read in
        // place without a reset, so a struct element keeps the members its JSON omits.
        if (!j.is_array() || j.size() != N) {
            ctx.Fail(f, "expects an array of " + std::to_string(N) + ", got " + j.dump());
        }
        for (size_t i = 0; i < N; ++i) {
            FieldCodec<T>::Read(j[i], v[i], ctx, std::string(f) + "[" + std::to_string(i) + "]");
        }
    }
    static nlohmann::json Write(const std::array<T, N>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& item : v) {
            a.push_back(FieldCodec<T>::Write(item));
        }
        return a;
    }
};

/// A reference path, or null/"" for none.
inline std::string_view ReferencePath(const nlohmann::json& j, LoadContext& ctx,
                                      std::string_view f) {
    if (j.is_null()) {
        return {};
    }
    if (!j.is_string()) {
        ctx.Fail(f, "expects a path string or null, got " + j.dump());
    }
    // get_ref refers to the string held by j, so the returned view is valid only while j is alive
    // and unchanged. A view of the temporary from get<std::string>() would dangle.
    return j.get_ref<const std::string&>();
}

template <>
struct FieldCodec<GameObject*> {
    static void Read(const nlohmann::json& j, GameObject*& v, LoadContext& ctx,
                     std::string_view f) {
        v = ctx.ResolveObject(ReferencePath(j, ctx, f), f);
    }
    static nlohmann::json Write(const GameObject* v) {
        return v != nullptr ? nlohmann::json(v->name()) : nlohmann::json();
    }
};

template <>
struct FieldCodec<Transform*> {
    static void Read(const nlohmann::json& j, Transform*& v, LoadContext& ctx, std::string_view f) {
        GameObject* go = ctx.ResolveObject(ReferencePath(j, ctx, f), f);
        v = go != nullptr ? go->transform() : nullptr;
    }
    static nlohmann::json Write(const Transform* v) {
        return v != nullptr ? nlohmann::json(v->gameObject()->name()) : nlohmann::json();
    }
};

std::string ComponentTypeName(const std::type_info& type);

// T must be a complete type where this is used, since is_base_of and the dynamic_cast in
// GetComponent need its definition. A field of a base type accepts a derived component, and the
// first match on the object wins.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& j, T*& v, LoadContext& ctx, std::string_view f) {
        const std::string_view path = ReferencePath(j, ctx, f);
        GameObject* go = ctx.ResolveObject(path, f);
        v = go != nullptr ? go->GetComponent<T>() : nullptr;
        if (go != nullptr && v == nullptr) {
            ctx.Fail(f, "names object '" + std::string(path) + "', which has no " +
                            ComponentTypeName(typeid(T)) + " component");
        }
    }
    static nlohmann::json Write(const T* v) {
        return v != nullptr ? nlohmann::json(v->gameObject()->name()) : nlohmann::json();
    }
};

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const nlohmann::json& j, T*& v, LoadContext& ctx, std::string_view f) {
        const std::string_view path = ReferencePath(j, ctx, f);
        // No path means no asset: the pointer is cleared without asking Resources, so an empty
        // reference is not reported as a missing resource.
        if (path.empty()) {
            v = nullptr;
            return;
        }
        v = Resources::Load<T>(path);
        if (v == nullptr) {
            ctx.Fail(f, "names resource '" + std::string(path) + "', which does not exist");
        }
    }
    static nlohmann::json Write(const T* v) {
        return v != nullptr ? nlohmann::json(v->path()) : nlohmann::json();
    }
};

/// Fields of a plain struct used inside components (per-theme arrays and the like).
template <class S>
class StructBuilder {
public:
    // Deduces F from the member pointer and stores lambdas that hide it, so members of different
    // types fit in one list. The read lambda keeps the name pointer itself, so name must stay
    // valid as long as the table, as a string literal does. Returning the builder lets calls be
    // chained.
    template <class F>
    StructBuilder& Field(const char* name, F S::*member) {
        reads_.push_back({name, [member, name](S& s, const nlohmann::json& j, LoadContext& ctx) {
                              FieldCodec<F>::Read(j, s.*member, ctx, name);
                          }});
        writes_.push_back({name, [member](const S& s) { return FieldCodec<F>::Write(s.*member); }});
        return *this;
    }
    struct ReadEntry {
        std::string name;
        std::function<void(S&, const nlohmann::json&, LoadContext&)> read;
    };
    struct WriteEntry {
        std::string name;
        std::function<nlohmann::json(const S&)> write;
    };
    std::vector<ReadEntry> reads_;
    std::vector<WriteEntry> writes_;
};

// Built by ReflectStruct on first use and then shared by all objects of type S; C++ makes the
// initialisation of a local static thread-safe.
template <class S>
const StructBuilder<S>& StructFields() {
    static const StructBuilder<S> fields = [] {
        StructBuilder<S> b;
        S::ReflectStruct(b);
        return b;
    }();
    return fields;
}

// Selected when S has a member called ReflectStruct. It must not be overloaded, or its address is
// ambiguous and the primary template is chosen instead.
template <class S>
struct FieldCodec<S, std::void_t<decltype(&S::ReflectStruct)>> {
    static void Read(const nlohmann::json& j, S& v, LoadContext& ctx, std::string_view f) {
        if (!j.is_object()) {
            ctx.Fail(f, "expects an object, got " + j.dump());
        }
        const auto& fields = StructFields<S>();
        // Goes through the JSON's keys, not the struct's fields, so an omitted field keeps its
        // current value, while a misspelt key "sped" inside "waves[2]" is reported as
        // "waves[2].sped".
        for (const auto& [key, value] : j.items()) {
            bool found = false;
            for (const auto& entry : fields.reads_) {
                if (entry.name == key) {
                    entry.read(v, value, ctx);
                    found = true;
                    break;
                }
            }
            if (!found) {
                ctx.Fail(std::string(f) + "." + key, "is not a field of this struct");
            }
        }
    }
    static nlohmann::json Write(const S& v) {
        nlohmann::json o = nlohmann::json::object();
        for (const auto& entry : StructFields<S>().writes_) {
            // A json object sorts its keys by default, so the output is alphabetical instead of
            // following the order of the Field calls.
            o[entry.name] = entry.write(v);
        }
        return o;
    }
};

}  // namespace engine
