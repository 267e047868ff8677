#pragma once
// A list of callbacks the game binds in code (a button's onClick):
//   button->onClick.AddListener([this] { OnPlay(); });
// Invoke runs a copy of the list, so a callback may add or remove listeners.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;

    void AddListener(Callback callback) { listeners_.push_back(std::move(callback)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        const std::vector<Callback> listeners = listeners_;
        for (const Callback& callback : listeners) {
            if (callback) {
                callback(args...);
            }
        }
    }

private:
    std::vector<Callback> listeners_;
};

}  // namespace engine
