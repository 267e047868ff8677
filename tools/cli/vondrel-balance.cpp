// vondrel-balance: the balance bot rides stages of the stage plan headless.
//
//   vondrel-balance [--plan FILE] [--stage Difficulty/Theme/Index]... [--from N --count M]
//                   [--trace FILE] [--seed K] [--reaction S] [--timing]
//                   [--screenshot FILE --at-frame N]
//
// Each stage is the real ride scene (Scenes/InGameScene) in test mode with the bike
// and levels the plan says a player plausibly owns by then, and RideAutopilot on
// the HUD steering it. One JSON object per ride goes to stdout:
//   {"theme": "Jungle", "difficulty": "Normal", "stage": 4, "cleared": true,
//    "time_left": 6.1, "star": true, "crashes": 1, "gold": 131, "ride_time": 31.2, ...}
// The plan is tools/stages/plan.json (tools/stages/make_stages.py writes it).
// tools/balance rides all 300 with it and draws docs/balance.csv and .png.
// --timing adds "frame_ms" (median, 99th percentile and slowest frame of the ride,
// wall clock) to each result; it is left out otherwise so results stay reproducible.
// --screenshot rides one stage in a window (run it under xvfb-run) and saves
// frame N of the ride: the pictures of docs/screenshots/ride_<Theme>.png.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/UserConfig.h"
#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "ride/hud/InGameUIController.h"
#include "ride/rider/RiderController.h"
#include "screens/TutorialUIController.h"
#include "ride/session/InGameManager.h"
#include "ride/track/CollisionComponentController.h"
#include "ride/track/TriggerComponentController.h"
#include "tools/balancebot/RideAutopilot.h"

namespace {

/// A number for the report, to hundredths.
double Hundredths(double v) {
    // Halves round away from zero, so 31.216 becomes 31.22 and 0.125 becomes 0.13.
    return std::round(v * 100.0) / 100.0;
}

const char* const kUsage =
    "usage: vondrel-balance [--plan FILE] [--stage Difficulty/Theme/Index]...\n"
    "                       [--from N --count M] [--trace FILE] [--seed K] [--reaction S]\n"
    "                       [--explain FRAME]... [--timing]\n"
    "                       [--screenshot FILE --at-frame N]\n";

// The game advances by this fixed step however long a frame really takes, so the speed of the
// machine does not alter the simulated time.
constexpr float kDt = 1.0f / 60.0f;

// Returns the position of the first match or -1. Ride uses the position as an enum value, while
// main only asks whether the name is in the list.
int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The order matters: Ride casts the position in this list to UserConfig::GameTheme, so moving a
// name would select another theme for the same plan entry.
const std::vector<std::string> kThemes{"WheatField", "Jungle", "Railroad", "Lava", "Snow"};
// The position is cast to UserConfig::GameDifficulty in the same way.
const std::vector<std::string> kDifficulties{"Easy", "Normal", "Hard"};

struct Options {
    std::string plan = std::string(VONDREL_ASSETS_DIR) + "/../tools/stages/plan.json";
    std::vector<std::string> stages;
    // from and count pick a range of plan positions and are used when no --stage is given. A
    // negative count means up to the end of the plan.
    int from = 0;
    int count = -1;
    std::string trace;
    std::uint64_t seed = 1;
    // A negative value leaves the bot's own reaction time in place.
    float reaction = -1.0f;
    /// Frames at which to print what the bot sees and the line it picks (stderr).
    std::vector<int> explain;
    /// Measure each frame's wall-clock time and report it.
    bool timing = false;
    /// Save this frame of the ride, drawn in a window, to this file.
    std::string screenshot;
    // Negative means not given; main then refuses --screenshot.
    std::int64_t atFrame = -1;
};

/// Median, 99th percentile and slowest of the frame times, in milliseconds.
nlohmann::ordered_json FrameTimes(std::vector<double> ms) {
    nlohmann::ordered_json out;
    // Without samples the result stays a JSON null, and the index arithmetic below never meets an
    // empty vector.
    if (ms.empty()) {
        return out;
    }
    std::sort(ms.begin(), ms.end());
    // Takes the sample at the rank rounded down, without interpolation: of 100 samples the median
    // is index 49 (from 49.5) and the 99th percentile index 98 (from 98.01). Values are rounded to
    // a thousandth of a millisecond.
    auto at = [&](double q) {
        return std::round(ms[static_cast<size_t>(q * static_cast<double>(ms.size() - 1))] *
                          1000.0) /
               1000.0;
    };
    out["frames"] = ms.size();
    out["median"] = at(0.5);
    out["p99"] = at(0.99);
    out["max"] = at(1.0);
    return out;
}

/// The obstacle the bike most likely struck: the one whose collider box is nearest to it.
std::string NearestObstacle(const glm::vec3& at) {
    std::string name = "?";
    // The search starts at its own limit: something 6 units away or farther is not taken, and the
    // name stays "?" when nothing is closer.
    float best = 6.0f;
    for (engine::Transform* root : engine::World::Get().roots()) {
        for (engine::Collider* c :
             root->gameObject()->GetComponentsInChildren<engine::Collider>()) {
            const engine::GameObject* go = c->gameObject();
            const auto* obstacle = go->GetComponentInParent<CollisionComponentController>();
            const auto* pad = go->GetComponentInParent<TriggerComponentController>();
            // Two kinds of thing count: colliders under a CollisionComponentController, and
            // trigger colliders of the flame thrower and manhole pads. Other pads are passed over
            // even when they lie nearer.
            const bool harmful =
                obstacle != nullptr ||
                (c->isTrigger && pad != nullptr &&
                 (pad->TriggerCompType() ==
                      TriggerComponentController::TriggerComponentType::JungleFlameThrower ||
                  pad->TriggerCompType() ==
                      TriggerComponentController::TriggerComponentType::Manhole));
            // Colliders that belong to the rider are left out, since they would be the closest of
            // all.
            if (!harmful || go->GetComponentInParent<RiderController>() != nullptr) {
                continue;
            }
            const glm::vec3 p = go->transform()->TransformPoint(c->shapeCenter());
            // Measures to the centre of the shape in the ground plane and ignores height: 3 across
            // and 4 along is a distance of 5. A long box can therefore lose to a small one whose
            // centre is closer.
            const float d = std::hypot(p.x - at.x, p.z - at.z);
            if (d < best) {
                best = d;
                const engine::Transform* parent = go->transform()->parent();
                name = (parent != nullptr ? parent->gameObject()->name() + "/" : "") + go->name();
            }
        }
    }
    return name;
}

/// What the bot sees at this frame and the line it would pick, to stderr.
void Explain(int frame, const RideAutopilot& bot) {
    // The rider must exist here; Ride calls this after its own null check in the same frame.
    const RiderController* rider = RiderController::Instance();
    const glm::vec3 p = rider->transform()->position();
    std::cerr << "frame " << frame << ": rider x " << p.x << " y " << p.y << " z " << p.z << " v "
              << rider->velocity << " target " << bot.target;
    const AutopilotPlanner::Rider me = RideAutopilot::RiderNow(bot.leanSeen);
    std::cerr << " boost " << me.boostFor << " invincible " << me.invincibleFor << " jump "
              << me.jumpTime << " lean " << me.lean << "\n";
    for (const AutopilotPlanner::Thing& t : bot.SeenNow()) {
        std::cerr << "  kind " << static_cast<int>(t.kind) << " x " << t.min.x << ".." << t.max.x
                  << " y " << t.min.y << ".." << t.max.y << " z " << t.min.z << ".." << t.max.z
                  << " v " << t.velocity.x << "," << t.velocity.z;
        // For a swinging thing the centre of its box is printed for now and for 0.3 s ahead,
        // halfway between the two corners BoxAt fills in, so the direction of the swing can be
        // read off.
        if (t.swings) {
            glm::vec3 lo, hi;
            AutopilotPlanner::BoxAt(t, 0.0f, lo, hi);
            std::cerr << " swings: now at x " << 0.5f * (lo.x + hi.x);
            AutopilotPlanner::BoxAt(t, 0.3f, lo, hi);
            std::cerr << ", in 0.3 s at x " << 0.5f * (lo.x + hi.x);
        }
        std::cerr << "\n";
    }
    // Plans afresh from the state after the frame, with default planner settings and the bot's
    // current target as the starting point. The bot is const here, so the printed plan is not
    // stored in it.
    const AutopilotPlanner::Plan plan =
        AutopilotPlanner::Choose(RideAutopilot::RiderNow(bot.leanSeen), bot.SeenNow(),
                                 AutopilotPlanner::Settings{}, bot.target);
    std::cerr << "  plan target " << plan.target << " cost " << plan.cost << " path";
    for (float x : plan.path) {
        std::cerr << ' ' << x;
    }
    std::cerr << '\n';
}

/// Each ride runs in a fresh runtime, as a fresh start of the program would, so a
/// ride goes the same whichever rides came before it in the process. The trace
/// (when asked for) goes on from ride to ride in one file.
bool StartRun(const engine::LaunchOptions& launch, const std::string& trace, bool first) {
    engine::Runtime::Restart(launch);
    engine::PlayerPrefs::Open(launch.dataDir);
    engine::PlayerPrefs::DeleteAll();
    if (!trace.empty() && !engine::Trace::Open(trace, /*append=*/!first)) {
        std::cerr << "vondrel-balance: cannot write the trace to " << trace << '\n';
        return false;
    }
    return true;
}

nlohmann::ordered_json Ride(const nlohmann::json& st, const Options& opt) {
    const int theme = IndexOf(kThemes, st.at("theme").get<std::string>());
    const int difficulty = IndexOf(kDifficulties, st.at("difficulty").get<std::string>());
    const int stage = st.at("stage").get<int>();
    const nlohmann::json& who = st.at("rider");
    const int bike = who.at("bike").get<int>();

    nlohmann::ordered_json out;
    out["theme"] = kThemes[static_cast<size_t>(theme)];
    out["difficulty"] = kDifficulties[static_cast<size_t>(difficulty)];
    out["stage"] = stage;
    if (!engine::SceneManager::LoadSceneNow("Scenes/InGameScene")) {
        out["error"] = "the ride scene does not load";
        return out;
    }
    // the player's profile: this stage selected, the bike owned at its levels
    UserData& profile = *UserData::Instance();
    profile.selectedTheme = static_cast<UserConfig::GameTheme>(theme);
    profile.selectedDifficultyIndex = static_cast<UserConfig::GameDifficulty>(difficulty);
    profile.selectedStageIndex = stage;
    profile.currentBikeType = static_cast<UserConfig::BikeType>(bike);
    profile.bikeUnlock[static_cast<size_t>(bike)] = true;
    profile.bikeEngineLevel[static_cast<size_t>(bike)] = who.at("engine").get<int>();
    profile.bikeHandlingLevel[static_cast<size_t>(bike)] = who.at("handling").get<int>();
    profile.bikeBoostLevel[static_cast<size_t>(bike)] = who.at("boost").get<int>();
    profile.bikeExtraGoldLevel[static_cast<size_t>(bike)] = who.at("gold").get<int>();
    InGameManager* session = InGameManager::Instance();
    InGameUIController* hud = InGameUIController::Instance();
    if (session == nullptr || hud == nullptr) {
        out["error"] = "the ride scene has no session or HUD";
        return out;
    }
    RideAutopilot* bot = hud->gameObject()->AddComponent<RideAutopilot>();
    if (opt.reaction >= 0.0f) {
        bot->reactionTime = opt.reaction;
    }

    const float gameTime = st.at("gameTime").get<float>();
    const int limit = static_cast<int>((gameTime + 30.0f) / kDt);
    int crashes = 0;
    std::vector<std::string> struck;
    float lastClock = -1.0f;
    int frame = 0;
    bool tutorialClosed = false;
    std::vector<double> frameMs;
    for (; frame < limit; ++frame) {
        const auto started = std::chrono::steady_clock::now();
        engine::Application::Frame(kDt);
        if (opt.timing) {
            frameMs.push_back(std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - started)
                                  .count());
        }
        if (session->IsTutorialOpened() && !tutorialClosed) {
            if (TutorialUIController* tutorial = TutorialUIController::Instance()) {
                tutorial->CloseUI();  // a player taps the tutorial away
                tutorialClosed = true;
            }
        }
        const RiderController* rider = RiderController::Instance();
        if (rider == nullptr) {
            break;
        }
        // a crash takes 1 to 3 s off the clock at once
        if (lastClock >= 0.0f && lastClock - session->remainGameTime > 0.5f) {
            ++crashes;
            const glm::vec3 p = rider->transform()->position();
            struck.push_back(NearestObstacle(p) + " at z " + std::to_string(std::lround(p.z)));
            if (engine::Trace::IsOpen()) {
                engine::Trace::Emit("crash", {{"z", p.z}, {"x", p.x}, {"near", struck.back()}});
            }
        }
        lastClock = session->remainGameTime;
        if (engine::Trace::IsOpen() && frame % 6 == 0) {
            const glm::vec3 p = rider->transform()->position();
            engine::Trace::Emit("bot", {{"x", std::round(p.x * 100) / 100},
                                        {"y", std::round(p.y * 100) / 100},
                                        {"z", std::round(p.z * 10) / 10},
                                        {"target", bot->target},
                                        {"velocity", std::round(rider->velocity * 10) / 10},
                                        {"clock", std::round(session->remainGameTime * 100) / 100},
                                        {"gold", rider->CurrentGameGold()},
                                        {"expectsHit", bot->expectsHit}});
        }
        if (std::find(opt.explain.begin(), opt.explain.end(), frame) != opt.explain.end()) {
            Explain(frame, *bot);
        }
        if (session->isGameOver || session->IsTimeOver()) {
            break;
        }
    }
    const RiderController* rider = RiderController::Instance();
    out["cleared"] = session->isGameOver;
    out["time_left"] = Hundredths(session->remainGameTime);
    out["star"] = rider != nullptr && rider->isEarnedStar;
    out["crashes"] = crashes;
    out["struck"] = struck;
    out["gold"] = rider != nullptr ? rider->CurrentGameGold() : 0;
    out["ride_time"] = Hundredths(static_cast<double>(frame) * kDt);
    out["game_time"] = Hundredths(gameTime);
    out["bike"] = bike;
    out["top_speed"] = rider != nullptr ? Hundredths(rider->maxVelocity) : 0.0;
    out["end_z"] = rider != nullptr ? std::round(rider->transform()->position().z) : 0.0f;
    if (opt.timing) {
        out["frame_ms"] = FrameTimes(std::move(frameMs));
    }
    if (!session->isGameOver && !session->IsTimeOver()) {
        out["error"] = "neither cleared nor out of time";
    }
    return out;
}

}  // namespace

// a flag's number, the whole text of it; otherwise the usage and exit 2
template <class T>
T NumberOf(const std::string& flag, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        std::cerr << "vondrel-balance: " << flag << " needs a number, not '" << text << "'\n"
                  << kUsage;
        std::exit(2);
    }
    return value;
}

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "vondrel-balance: " << a << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--plan") {
            opt.plan = value();
        } else if (a == "--stage") {
            opt.stages.push_back(value());
        } else if (a == "--from") {
            opt.from = NumberOf<int>(a, value());
        } else if (a == "--count") {
            opt.count = NumberOf<int>(a, value());
        } else if (a == "--trace") {
            opt.trace = value();
        } else if (a == "--seed") {
            opt.seed = NumberOf<std::uint64_t>(a, value());
        } else if (a == "--reaction") {
            opt.reaction = NumberOf<float>(a, value());
        } else if (a == "--explain") {
            opt.explain.push_back(NumberOf<int>(a, value()));
        } else if (a == "--timing") {
            opt.timing = true;
        } else if (a == "--screenshot") {
            opt.screenshot = value();
        } else if (a == "--at-frame") {
            opt.atFrame = NumberOf<std::int64_t>(a, value());
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    std::ifstream in(opt.plan);
    if (!in) {
        std::cerr << "vondrel-balance: cannot read " << opt.plan << '\n';
        return 2;
    }
    const nlohmann::json plan = nlohmann::json::parse(in, nullptr, false);
    if (plan.is_discarded() || !plan.contains("stages")) {
        std::cerr << "vondrel-balance: " << opt.plan << " is not a stage plan\n";
        return 2;
    }
    std::vector<nlohmann::json> rides;
    const auto& all = plan.at("stages");
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& st = all[i];
        const std::string name = st.at("difficulty").get<std::string>() + "/" +
                                 st.at("theme").get<std::string>() + "/" +
                                 std::to_string(st.at("stage").get<int>());
        bool take = false;
        if (!opt.stages.empty()) {
            take = IndexOf(opt.stages, name) >= 0;
        } else {
            take = static_cast<int>(i) >= opt.from &&
                   (opt.count < 0 || static_cast<int>(i) < opt.from + opt.count);
        }
        if (take) {
            rides.push_back(st);
        }
    }
    if (rides.empty()) {
        std::cerr << "vondrel-balance: no stage of the plan matches\n";
        return 2;
    }
    if (!opt.screenshot.empty() && (rides.size() != 1 || opt.atFrame < 0)) {
        std::cerr << "vondrel-balance: --screenshot takes one --stage and --at-frame\n";
        return 2;
    }

    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("vondrel-balance-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::LaunchOptions launch{.headless = opt.screenshot.empty()};
    launch.screenshot = opt.screenshot;
    launch.atFrame = opt.atFrame;
    launch.dataDir = data;
    launch.seed = opt.seed;
    launch.seedGiven = true;
    int failed = 0;
    bool first = true;
    for (const auto& st : rides) {
        if (!StartRun(launch, opt.trace, first)) {
            return 2;
        }
        first = false;
        const nlohmann::ordered_json result = Ride(st, opt);
        std::cout << result.dump() << std::endl;
        if (result.contains("error")) {
            ++failed;
        }
    }
    engine::Runtime::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return failed == 0 ? 0 : 1;
}
