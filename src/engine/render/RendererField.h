#pragma once
// A field of a renderer that decides where it can be seen (a mesh renderer's mesh):
// reads as the pointer it holds, and a write that changes it tells the renderer, so
// the renderers' index looks again at that one renderer only.

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"

namespace engine {

template <class T, class Owner>
class RendererField {
public:
    RendererField(Owner* owner, T* value) : value_(value), owner_(owner) {}
    RendererField(const RendererField&) = delete;
    RendererField& operator=(const RendererField& other) { return *this = other.value(); }
    RendererField& operator=(T* value) {
        if (value != value_) {
            value_ = value;
            owner_->FieldWritten();
        }
        return *this;
    }
    operator T*() const { return value_; }
    T* operator->() const { return value_; }
    T* value() const { return value_; }

private:
    T* value_;
    Owner* owner_;
};

template <class T, class Owner>
struct FieldCodec<RendererField<T, Owner>> {
    static void Read(const nlohmann::json& j, RendererField<T, Owner>& v, LoadContext& ctx,
                     std::string_view f) {
        T* read = v.value();
        FieldCodec<T*>::Read(j, read, ctx, f);
        v = read;
    }
    static nlohmann::json Write(const RendererField<T, Owner>& v) {
        return FieldCodec<T*>::Write(v.value());
    }
};

}  // namespace engine
