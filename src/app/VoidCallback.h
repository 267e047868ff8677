#pragma once
// A back handler or button action: a call with no arguments, bound to an object
// and one of its operations. Two callbacks are equal when they are bound to the
// same object and the same operation, so a panel can remove the handler it
// pushed by building it again.

#include <cstring>
#include <functional>
#include <string>
#include <typeindex>

class VoidCallback {
public:
    VoidCallback() = default;

    /// Bound to obj->method().
    template <class T>
    static VoidCallback Of(T* obj, void (T::*method)()) {
        VoidCallback c;
        c.object_ = obj;
        c.type_ = typeid(method);
        static_assert(sizeof(method) <= sizeof(c.key_));
        std::memcpy(c.key_, &method, sizeof(method));
        c.call_ = [obj, method] { (obj->*method)(); };
        return c;
    }
    /// A closure identified by its owner and a name ("OpenQuitPopup").
    static VoidCallback Named(const void* owner, std::string name, std::function<void()> call) {
        VoidCallback c;
        c.object_ = owner;
        c.name_ = std::move(name);
        c.call_ = std::move(call);
        return c;
    }

    void operator()() const {
        if (call_) {
            call_();
        }
    }
    explicit operator bool() const { return static_cast<bool>(call_); }
    bool operator==(const VoidCallback& other) const {
        return object_ == other.object_ && type_ == other.type_ && name_ == other.name_ &&
               std::memcmp(key_, other.key_, sizeof(key_)) == 0;
    }

private:
    const void* object_ = nullptr;
    std::type_index type_ = typeid(void);
    unsigned char key_[16] = {};
    std::string name_;
    std::function<void()> call_;
};
