/*
 * Keeps started coroutines in entries_ and drives each from one wait to the next. Start takes over
 * the coroutine frame and runs it to its first wait; Tick then asks Ready about each live entry
 * and hands the ready ones to Resume. Stopping marks an entry and destroys its frame at once
 * unless that frame is executing. Compact, at the end of Tick, moves marked entries to spare_,
 * from which Start takes them again.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// sums of float frame deltas fall a hair short of round waits (5 × 0.02f < 0.1)
constexpr double kTimeSlack = 1e-5;

}  // namespace

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine,
                                      std::string_view invokeName, bool isInvoke) {
    if (!routine.valid() || routine.done()) {
        return {};
    }
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
        entry->wait = RoutineWait{};
        // Compact stores entries with this flag set; left so, Tick would skip the reused one.
        entry->stopped = false;
        entry->running = false;
    }
    entry->id = nextId_++;
    entry->owner = owner;
    // The entry owns the frame from here; left in routine, it would be destroyed when Start
    // returns.
    entry->top = routine.release();
    entry->isInvoke = isInvoke;
    entry->invokeName.assign(invokeName);  // into the storage an earlier name left
    // The entry lives on the heap, so this pointer survives growth of entries_.
    entry->top.promise().wait = &entry->wait;
    entry->wait.current = entry->top;
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    const RoutineHandle handle{raw->id};
    Resume(*raw);  // runs up to the first wait, like a plain call
    return handle;
}

// While running is set, Stop and StopOwner only mark the entry, because destroying a coroutine
// that is executing is undefined; the frame is destroyed here instead, once control has come back.
void RoutineScheduler::Resume(Entry& e) {
    e.running = true;
    e.wait.kind = RoutineWait::Kind::None;
    e.wait.current.resume();
    e.running = false;
    if (e.top.done() || e.stopped) {
        e.stopped = true;
        if (e.top) {
            e.top.destroy();
            e.top = {};
        }
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        if (e->id == handle.id && !e->stopped) {
            e->stopped = true;
            if (!e->running && e->top) {
                e->top.destroy();
                e->top = {};
            }
        }
    }
}

void RoutineScheduler::StopOwner(const Component* owner, bool routines, bool invokes,
                                 std::string_view invokeName) {
    for (auto& e : entries_) {
        if (e->owner != owner || e->stopped) {
            continue;
        }
        // An invoke answers only to invokes and its name, a plain routine only to routines: with
        // routines true and invokes false, pending invokes stay. An empty name matches each invoke
        // of the owner.
        const bool match =
            e->isInvoke ? invokes && (invokeName.empty() || e->invokeName == invokeName) : routines;
        if (match) {
            e->stopped = true;
            if (!e->running && e->top) {
                e->top.destroy();
                e->top = {};
            }
        }
    }
}

bool RoutineScheduler::HasInvoke(const Component* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e->stopped && e->isInvoke && e->owner == owner &&
               (name.empty() || e->invokeName == name);
    });
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const RoutineWait& w = e.wait;
    // A wait begun in frame 10 is first looked at in frame 11, even one of zero seconds.
    if (Time::frameCount() <= w.frame) {
        return false;
    }
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return Time::time() + kTimeSlack >= w.until;
        case RoutineWait::Kind::RealTime:
            return Time::unscaledTime() + kTimeSlack >= w.until;
        case RoutineWait::Kind::Predicate:
            return !w.predicate || w.predicate();
    }
    return true;
}

void RoutineScheduler::Tick() {
    // routines started during this pass wait for the next frame
    const size_t count = entries_.size();
    // By index, since a resumed routine may call Start and make entries_ reallocate; removal waits
    // for Compact, so the indexes hold.
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running) {
            continue;
        }
        if (!e.owner->gameObject()->activeInHierarchy()) {
            continue;  // an inactive owner's routines were stopped on deactivation
        }
        if (Ready(e)) {
            Resume(e);
        }
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // in place and in order (std::stable_partition would ask for a buffer)
    size_t kept = 0;
    // With A, a stopped B and C, A stays at 0, B goes to spare_, C moves to 1 and the size becomes
    // 2.
    for (auto& e : entries_) {
        if (e->stopped && !e->running) {
            e->wait.predicate = nullptr;  // lets go of what the last wait captured
            spare_.push_back(std::move(e));
        } else {
            if (&entries_[kept] != &e) {
                entries_[kept] = std::move(e);
            }
            ++kept;
        }
    }
    entries_.resize(kept);
}

// nextId_ is not reset, so a handle from before cannot match a later routine.
void RoutineScheduler::Clear() {
    for (auto& e : entries_) {
        if (e->top) {
            e->top.destroy();
        }
    }
    entries_.clear();
    spare_.clear();
}

}  // namespace engine
