#pragma once
// The program: command line, data folder, subsystems and the main loop.
//
// One frame, in this order (docs/architecture.md repeats it):
//   input (window events or the headless script, application pause/resume)
//   → fixed physics steps of 0.02 s of game time, with contact callbacks
//   → Start for new components → Update
//   → routines and delayed calls → tweens → LateUpdate → watches → render
//   → end-of-frame destroys → a scene load asked for during the frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct LaunchOptions {
    bool headless = false;
    std::int64_t frames = -1;  // −1: run until quit
    float dt = 1.0f / 60.0f;   // headless frame delta
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string scene;
    std::string script;
    std::string trace;
    std::vector<std::string> watch;
    /// --stats N: a "stats" line in the trace every N frames (0: none).
    std::int64_t statsEvery = 0;
    std::filesystem::path dataDir;
    /// The cloud stand-ins' folder; empty: <data folder>/cloud.
    std::filesystem::path cloudDir;
    std::string screenshot;
    std::int64_t atFrame = -1;
    bool fullscreen = false;
    bool checkAssets = false;
    std::string platform = "android";
    std::string country;
    bool countryGiven = false;
    std::string record;  // --record FILE
    std::string logLevel = "info";
    /// A replay of a windowed recording: defaults that differ without a window
    /// (adverts that close themselves) stay as the window had them.
    bool replayOfWindowed = false;
    // server base addresses given on the command line ("" when not given)
    std::string contentServer;
    std::string consentServer;
    std::string rewardServer;
    /// Development aids (cheat keys, the debug panel); off in every player's run.
    bool debug = false;
};

/// A runtime service with hooks in the frame (window, renderer, physics, audio).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual const char* name() const = 0;
    /// Input phase: read window events.
    virtual void PollEvents() {}
    /// One physics step of dt game seconds.
    virtual void FixedStep(float /*dt*/) {}
    /// After LateUpdate: draw, mix.
    virtual void Render() {}
    /// After the end-of-frame destroys.
    virtual void EndFrame() {}
};

class Application {
public:
    using SubsystemFactory = std::function<std::unique_ptr<Subsystem>(const LaunchOptions&)>;
    /// Registers a subsystem; lower order runs first in every phase. The factory
    /// may return nullptr when the subsystem does not apply (a window in headless runs).
    static void RegisterSubsystem(int order, SubsystemFactory factory);
    template <class T>
    static T* GetSubsystem() {
        for (auto& s : subsystems()) {
            if (auto* typed = dynamic_cast<T*>(s.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    /// The whole program: returns the process exit code.
    static int Main(int argc, char** argv);
    /// The scene a run starts in when --scene is not given.
    static void SetDefaultScene(std::string scene);
    /// Runs before the first scene loads (the game's own set-up).
    static void AddStartupHook(std::function<void()> hook);

    /// Starts the current runtime's subsystems for these options (Runtime::Restart does).
    static void StartSubsystems(const LaunchOptions& options);
    static void StopSubsystems();
    /// Runtime only: a fresh runtime takes its options (and --seed) from here.
    static void BeginRun(const LaunchOptions& options);
    /// One frame that took realDelta seconds.
    static void Frame(float realDelta);

    /// Closes the trace, the log and the preference store (every write is
    /// already durable) and gives the exit status: 1, with a message on
    /// stderr, when the trace lost lines; otherwise 0.
    static int CloseOutputs();
    static void Quit();
    static bool isQuitting();
    static const LaunchOptions& options();
    static bool isHeadless();
    /// True only with --debug: development aids answer.
    static bool isDebug();
    /// CPU seconds this thread has spent in the current frame so far; measured
    /// only with --stats (0 otherwise), so a plain run makes no clock calls.
    static double frameCpuSeconds();
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    static std::string version();
    static std::string identifier();
    /// The data folder (preferences, log, caches).
    static const std::filesystem::path& persistentDataPath();
    /// "android", "ios" or "desktop".
    static const std::string& platform();
    /// Window backends: focus lost or minimised (true), back (false).
    static void NotifyPause(bool paused);
    /// Window backends: while suspended (a minimised window) no subsystem draws.
    static void SetDrawingSuspended(bool suspended);
    static bool isDrawingSuspended();
    /// A subsystem the run cannot go without did not start (no display for a
    /// window): no further subsystem starts, and Main prints the one-line
    /// message and exits with 1.
    static void FailStart(std::string message);
    static const std::string& startError();
    /// Tests only, kept for older tests: changes the current runtime's options in
    /// place. A test, tool or benchmark starts its run with Runtime::Restart(options).
    static void SetOptionsForTest(const LaunchOptions& options);

private:
    static std::vector<std::unique_ptr<Subsystem>>& subsystems();
};

}  // namespace engine
