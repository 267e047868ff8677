#pragma once
// One event of an advert object: handlers are attached and detached by id and
// run in the order they were attached. A handler may attach or detach others
// (or drop the advert) while the event runs; the walk uses a copy of the list.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Attaches a handler; the id detaches it again.
    std::uint64_t Add(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void Remove(std::uint64_t id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> walk = handlers_;
        for (const Entry& e : walk) {
            e.handler(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    std::uint64_t lastId_ = 0;
};

}  // namespace platform
