#pragma once
// Component classes by name, with their field lists and callable methods. One
// field list serves template loading, the headless --watch and --check-assets.
//
// In the header:      class Coin : public engine::Component { VONDREL_CLASS(Coin) ... };
// In the source file: VONDREL_REGISTER(Coin) { cls.Field("gold", &Coin::gold); }

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class LoadContext;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
    /// The objects a reference field (or a list of references) points at; empty
    /// for fields that hold no references.
    std::function<void(const Component&, std::vector<GameObject*>&)> targets;
};

class ClassInfo {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, std::function<void(Component&)>> methods;
    /// Its fields are set before every other component's of the same document
    /// (a model reference that builds child objects others refer to).
    bool fieldsFirst = false;
    /// The class has an Update, a LateUpdate of its own (or of a base between it and
    /// Component); the world calls only those. Unregistered classes count as having both.
    bool hasUpdate = true;
    bool hasLateUpdate = true;

    /// Own fields first, then the base classes'.
    const FieldInfo* FindField(std::string_view field) const;
    const std::function<void(Component&)>* FindMethod(std::string_view method) const;
    const ClassInfo* base() const;
};

class ClassRegistry {
public:
    static const ClassInfo* Find(std::string_view name);
    static const ClassInfo* Find(std::type_index type);
    static std::vector<const ClassInfo*> All();
    /// Registrars only.
    static void Add(std::type_index type, std::string name, std::function<void(ClassInfo&)> build);
};

template <class T>
class ClassBuilder;

/// T's Update is Component's own, which does nothing (a hidden one counts as its own).
template <class T>
constexpr bool InheritsComponentUpdate() {
    if constexpr (requires { &T::Update; }) {
        return std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    } else {
        return false;
    }
}
template <class T>
constexpr bool InheritsComponentLateUpdate() {
    if constexpr (requires { &T::LateUpdate; }) {
        return std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    } else {
        return false;
    }
}

template <class T>
class ClassRegistrar {
public:
    explicit ClassRegistrar(const char* name) {
        ClassRegistry::Add(typeid(T), name, [](ClassInfo& info) {
            if constexpr (!std::is_abstract_v<T>) {
                info.create = [] { return std::unique_ptr<Component>(new T()); };
            }
            info.hasUpdate = !InheritsComponentUpdate<T>();
            info.hasLateUpdate = !InheritsComponentLateUpdate<T>();
            ClassBuilder<T> builder(info);
            T::Reflect(builder);
        });
    }
};

}  // namespace engine

#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTargets.h"

namespace engine {

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    /// Inherits the fields and methods of a registered base class.
    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseType = typeid(B);
        return *this;
    }

    template <class F>
    ClassBuilder& Field(const char* name, F T::*member) {
        info_.fields.push_back(
            FieldInfo{name,
                      [member, name](Component& c, const nlohmann::json& value, LoadContext& ctx) {
                          FieldCodec<F>::Read(value, static_cast<T&>(c).*member, ctx, name);
                      },
                      [member](const Component& c) {
                          return FieldCodec<F>::Write(static_cast<const T&>(c).*member);
                      },
                      {}});
        if constexpr (FieldTargets<F>::kIsReference) {
            info_.fields.back().targets = [member](const Component& c,
                                                   std::vector<GameObject*>& out) {
                FieldTargets<F>::Collect(static_cast<const T&>(c).*member, out);
            };
        }
        return *this;
    }

    /// Sets this class's fields before the other components' of a document.
    ClassBuilder& FieldsFirst() {
        info_.fieldsFirst = true;
        return *this;
    }

    /// A method callable by name (Invoke, animation events, SendMessage).
    ClassBuilder& Method(const char* name, void (T::*method)()) {
        info_.methods[name] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }

private:
    ClassInfo& info_;
};

}  // namespace engine

#define VONDREL_CLASS(T) \
public:                  \
    static void Reflect(::engine::ClassBuilder<T>& cls);

#define VONDREL_REGISTER(T)                                            \
    static const ::engine::ClassRegistrar<T> vondrelRegistrar_##T(#T); \
    void T::Reflect([[maybe_unused]] ::engine::ClassBuilder<T>& cls)
