#pragma once
// Runs every live routine once per frame, after Update (see World::Frame).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineHandle Start(Component* owner, Routine routine, std::string_view invokeName = {},
                        bool isInvoke = false);
    void Stop(RoutineHandle handle);
    /// Stops the routines of one component; invokes only when asked.
    void StopOwner(const Component* owner, bool routines, bool invokes,
                   std::string_view invokeName = {});
    bool HasInvoke(const Component* owner, std::string_view name) const;
    /// Resumes every routine whose wait is over.
    void Tick();
    void Clear();
    size_t count() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t id = 0;
        Component* owner = nullptr;
        Routine::Handle top;
        RoutineWait wait;
        bool stopped = false;
        bool running = false;
        bool isInvoke = false;
        std::string invokeName;
    };
    bool Ready(const Entry& e) const;
    void Resume(Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    // entries of ended routines, kept with their storage for the next Start
    std::vector<std::unique_ptr<Entry>> spare_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
