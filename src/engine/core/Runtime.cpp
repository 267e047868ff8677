/*
 * Builds and tears down the set of parts that make up one run. Registration fills process-wide
 * lists that outlive a single runtime; the constructor makes one part per registered entry in rank
 * order and then calls the begin steps, while the destructor calls the end steps and drops the
 * parts in reverse. A part is looked up by slot, its registration index; rank decides only when it
 * is made. current_ admits one runtime at a time.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace engine {
namespace {

struct PartEntry {
    int rank;
    const char* name;
    Runtime::PartFactory factory;
};

// A function-local static, so registrations made by static initialisers in other source files find
// the list constructed.
std::vector<PartEntry>& Registry() {
    static std::vector<PartEntry> entries;
    return entries;
}

std::vector<Runtime::BeginStep>& BeginSteps() {
    static std::vector<Runtime::BeginStep> steps;
    return steps;
}

std::vector<std::pair<int, void (*)()>>& EndSteps() {
    static std::vector<std::pair<int, void (*)()>> steps;
    return steps;
}

// the slots in the order parts are made: by rank, then by registration
std::vector<std::size_t> MakingOrder() {
    const auto& entries = Registry();
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Ranks 20, 0, 20 in slots 0, 1, 2 give the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return entries[a].rank < entries[b].rank;
    });
    return order;
}

// the runtime Restart made (a test or a tool may also own one on its own); a
// plain pointer, so a program that ends without Shutdown does not destroy it
// after the statics its parts use are gone
Runtime* restarted = nullptr;

constexpr const char* kHowToMakeOne =
    "make one first with engine::Runtime::Restart(options) (the game does in Application::Main, "
    "each test gets its own, a tool makes one in its main)";

}  // namespace

std::size_t Runtime::RegisterPart(int rank, const char* name, PartFactory factory) {
    Registry().push_back({rank, name, std::move(factory)});
    return Registry().size() - 1;
}

void Runtime::AddBeginStep(BeginStep step) {
    BeginSteps().push_back(step);
}

void Runtime::AddEndStep(int rank, void (*step)()) {
    EndSteps().emplace_back(rank, step);
}

Runtime::Runtime(const LaunchOptions& options, Subsystems subsystems) {
    VONDREL_CHECK(current_ == nullptr,
                  "a runtime exists already: end it before making another (Runtime::Restart "
                  "ends the old one for you)");
    // Set before the factories run, so a part's constructor can already reach parts of lower rank
    // through Part.
    current_ = this;
    parts_.resize(Registry().size());
    for (std::size_t slot : MakingOrder()) {
        parts_[slot] = Registry()[slot].factory();
    }
    for (BeginStep step : BeginSteps()) {
        step(options, subsystems == Subsystems::Start);
    }
}

Runtime::~Runtime() {
    auto ends = EndSteps();  // while every part is still there
    // Sorts a copy, so the registered list keeps its order for the next runtime. Ranks 10 and 100
    // run as 100, 10; equal ranks keep registration order.
    std::stable_sort(ends.begin(), ends.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [rank, step] : ends) {
        step();
    }
    std::vector<std::size_t> order = MakingOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        parts_[*it].reset();  // the slot is empty before the part's destructor runs
    }
    // Cleared last, so part destructors can still reach parts made before their own.
    current_ = nullptr;
}

Runtime& Runtime::Current() {
    VONDREL_CHECK(current_ != nullptr, std::string("the engine has no runtime: ") + kHowToMakeOne);
    return *current_;
}

Runtime& Runtime::Restart(const LaunchOptions& options, Subsystems subsystems) {
    // Ends only a runtime that Restart made; one made by hand stays current and trips the check
    // below.
    Shutdown();
    VONDREL_CHECK(current_ == nullptr,
                  "Runtime::Restart: another runtime is live (one made by hand): end it first");
    restarted = new Runtime(options, subsystems);
    return *restarted;
}

void Runtime::Shutdown() {
    delete restarted;
    restarted = nullptr;
}

void* Runtime::PartAt(std::size_t slot) {
    Runtime& runtime = Current();
    // Null for a slot registered after this runtime was made, a part not made yet, or one already
    // reset.
    void* part = slot < runtime.parts_.size() ? runtime.parts_[slot].get() : nullptr;
    if (part == nullptr) [[unlikely]] {
        const char* name = slot < Registry().size() ? Registry()[slot].name : "?";
        FailCheck(__FILE__, __LINE__,
                  std::string("the runtime's part '") + name +
                      "' is used while the runtime is being destroyed: a destructor reaches a "
                      "part made after its own (give that part a lower rank, or let go of it "
                      "earlier)");
    }
    return part;
}

// Answers null where PartAt fails the check, also while parts are being made or destroyed.
void* Runtime::FindPartAt(std::size_t slot) {
    if (current_ == nullptr || slot >= current_->parts_.size()) {
        return nullptr;
    }
    return current_->parts_[slot].get();
}

}  // namespace engine
