/*
 * Carries a run from the command line to the exit code. Main answers help, version and bad
 * arguments directly; otherwise it finds the assets, restarts the runtime and plays the game.
 * Settings registered by the program live in one process-wide Registration, while a run's options,
 * subsystems and loop variables live in a State owned by the current Runtime. Starting goes in a
 * fixed order: script, watches and trace, then data folder and seed, recording, subsystems, hooks
 * and first scene. Frame then repeats until quit, a frame limit or the end of a replay, and
 * shutdown closes the outputs before it releases the folder lock.
 */
#include "engine/core/Application.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <thread>

#include "engine/core/AssetCheck.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Component.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/Debug.h"
#include "engine/core/HeadlessScript.h"
#include "engine/core/Input.h"
#include "engine/core/InputRecorder.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/ProcessClock.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Registered {
    int order;
    Application::SubsystemFactory factory;
};

// One resolved --watch item. The label keeps the text as typed for the trace; the two pointers
// refer to class data this struct does not own.
struct Watch {
    std::string label;
    const ClassInfo* cls;
    const FieldInfo* field;
};

// what the program registers once, before any run: the same for every runtime
struct Registration {
    std::vector<Registered> registered;
    std::string defaultScene;
    std::vector<std::function<void()>> startupHooks;
};

// A function-local static is built on first use, so static initialisers elsewhere may register
// things whatever order they run in.
Registration& Registry() {
    static Registration registration;
    return registration;
}

// one run's options, subsystems and loop state
struct State {
    static constexpr int kRuntimeRank = 40;
    static constexpr const char* kRuntimeName = "application";
    LaunchOptions options;
    std::filesystem::path dataPath;
    std::vector<std::unique_ptr<Subsystem>> subsystems;
    std::vector<Watch> watches;
    // Filled by NotifyPause, delivered in order of arrival by the next Frame that gets past event
    // polling.
    std::vector<bool> pendingPauses;
    HeadlessScript script;
    DataFolderLock folderLock;
    bool quitting = false;
    bool drawingSuspended = false;
    // Empty means no failure; StartSubsystems and RunGame both test it that way.
    std::string startError;
    // Zero or less means no cap.
    int targetFrameRate = -1;
    // Game seconds not yet covered by a fixed step, carried from frame to frame.
    float fixedAccumulator = 0.0f;
    double frameCpuStart = 0.0;  // thread CPU seconds when the frame began (--stats only)
    // --stats: the scene whose first frame is still to end, and when its load began
    std::string sceneToTime;
    double sceneLoadStart = 0.0;

    void StopSubsystems() {
        // Popping one at a time fixes the order, so a subsystem is destroyed before those it was
        // started after; vector::clear() promises no order.
        while (!subsystems.empty()) {
            subsystems.pop_back();  // in reverse order of start
        }
    }
    // Covers a State that is dropped with subsystems still running; after an earlier stop the list
    // is empty and this does nothing.
    ~State() { StopSubsystems(); }
};

State& Get() {
    return Runtime::Part<State>();
}

// The variable exists for its initialiser, which hooks this class into the runtime's begin and end
// steps before main. Options and seed are set before the subsystems start, since factories may
// read both.
[[maybe_unused]] const bool runStepsAdded = [] {
    Runtime::AddBeginStep([](const LaunchOptions& options, bool startSubsystems) {
        Application::BeginRun(options);
        if (startSubsystems) {
            Application::StartSubsystems(options);
        }
    });
    Runtime::AddEndStep(State::kRuntimeRank, [] { Application::StopSubsystems(); });
    return true;
}();

// XDG_DATA_HOME wins, then HOME, then the working directory; a variable set to an empty string
// counts as unset. With only HOME=/home/u the result is /home/u/.local/share/vondrel.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "vondrel";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "vondrel";
    }
    return std::filesystem::current_path() / "vondrel-data";
}

// The environment variable is taken as given, without checking that the folder exists. For a
// binary at /opt/v/bin/vondrel the next choices are /opt/v/bin/assets and
// /opt/v/share/vondrel/assets; the path compiled in comes last.
void FindAssets() {
    if (const char* dir = std::getenv("VONDREL_ASSETS"); dir != nullptr && *dir != '\0') {
        Resources::SetRoot(dir);
        return;
    }
    // an installed game keeps assets next to the binary; the build tree uses the source folder
    std::error_code ec;
    // /proc/self/exe is a Linux link to the running binary; where it cannot be read, the
    // compiled-in folder is used.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const auto& candidate : {exe.parent_path() / "assets",
                                      exe.parent_path().parent_path() / "share/vondrel/assets"}) {
            if (std::filesystem::is_directory(candidate, ec)) {
                Resources::SetRoot(candidate);
                return;
            }
        }
    }
    Resources::SetRoot(VONDREL_ASSETS_DIR);
}

// Resolves class and field names once, so a misspelt watch ends the run at the start and the
// per-frame work is only finding the component.
bool PrepareWatches(std::string& error) {
    State& s = Get();
    s.watches.clear();
    for (const std::string& item : s.options.watch) {
        // The first dot splits the item: "Bike.speed" gives "Bike" and "speed". With no dot, find
        // returns npos and npos + 1 wraps to 0, so both names become the whole item.
        const size_t dot = item.find('.');
        const std::string cls = item.substr(0, dot);
        const std::string field = item.substr(dot + 1);
        const ClassInfo* info = ClassRegistry::Find(cls);
        if (info == nullptr) {
            error = "--watch: no component class '" + cls + "'";
            return false;
        }
        const FieldInfo* f = info->FindField(field);
        if (f == nullptr) {
            error = "--watch: " + cls + " has no field '" + field + "'";
            return false;
        }
        s.watches.push_back({item, info, f});
    }
    return true;
}

void EmitWatches() {
    for (const Watch& w : Get().watches) {
        const Component* found = World::Get().FindLiveComponent(w.cls);
        // Without a live component the value is JSON null, so each watch still writes its line in
        // every frame.
        nlohmann::ordered_json value = found != nullptr
                                           ? nlohmann::ordered_json(w.field->write(*found))
                                           : nlohmann::ordered_json();
        Trace::Emit("watch", {{"field", w.label}, {"value", value}});
    }
}

}  // namespace

std::vector<std::unique_ptr<Subsystem>>& Application::subsystems() {
    return Get().subsystems;
}

void Application::RegisterSubsystem(int order, SubsystemFactory factory) {
    Registry().registered.push_back({order, std::move(factory)});
}

void Application::SetDefaultScene(std::string scene) {
    Registry().defaultScene = std::move(scene);
}
void Application::AddStartupHook(std::function<void()> hook) {
    Registry().startupHooks.push_back(std::move(hook));
}

// The path may still be empty here and the seed may still change; OpenDataFolder settles both for
// a full game run.
void Application::BeginRun(const LaunchOptions& options) {
    State& s = Get();
    s.options = options;
    s.dataPath = options.dataDir;
    Random::InitState(options.seed);
}

void Application::StartSubsystems(const LaunchOptions& options) {
    // The old subsystems go first, so two sets never exist side by side.
    StopSubsystems();
    Get().options = options;
    // A message left from an earlier start would otherwise end the loop below after its first
    // factory.
    Get().startError.clear();
    // Sorts a copy, leaving the registration list in its own order for the next start. The sort is
    // stable: orders 20, 10, 10 start as the two tens in the order they were registered, then 20.
    auto registered = Registry().registered;
    std::stable_sort(registered.begin(), registered.end(),
                     [](const Registered& a, const Registered& b) { return a.order < b.order; });
    for (const Registered& r : registered) {
        if (auto subsystem = r.factory(options)) {
            subsystems().push_back(std::move(subsystem));
        }
        // Tested even when the factory returned an object; that object is already in the list and
        // is stopped with the rest.
        if (!Get().startError.empty()) {
            break;
        }
    }
}

void Application::StopSubsystems() {
    // FindPart may give null, in which case there is nothing to stop.
    if (State* s = Runtime::FindPart<State>()) {
        s->StopSubsystems();
    }
}

namespace {

// Counts only time this thread spends on a CPU, so sleeping and other threads' work are left out.
double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

// Call it on the thread that runs Frame: the start value was read from that thread's own clock.
double Application::frameCpuSeconds() {
    const State& s = Get();
    return s.options.statsEvery > 0 ? ThreadCpuSeconds() - s.frameCpuStart : 0.0;
}

namespace {

/// --stats: the next frame to end is the first of this scene, whose load began at loadStart.
void StartSceneTiming(State& s, const std::string& scene, double loadStart) {
    // Without --stats the name stays empty, which makes EmitSceneReady return at once.
    if (s.options.statsEvery > 0) {
        s.sceneToTime = SceneManager::ResourcePath(scene);
        s.sceneLoadStart = loadStart;
    }
}

/// After a scene's first frame has been drawn and presented: how long it took
/// from the process start and from the start of the load.
void EmitSceneReady(State& s) {
    if (s.sceneToTime.empty()) {
        return;
    }
    const double now = ProcessClock::SecondsSinceStart();
    // Milliseconds to one decimal: 1.23456 s becomes 12345.6, rounds to 12346 and gives 1234.6.
    const auto ms = [](double seconds) { return std::round(seconds * 1e4) / 10.0; };
    Trace::Emit("scene_ready", {{"scene", s.sceneToTime},
                                {"since_start_ms", ms(now)},
                                {"load_ms", ms(now - s.sceneLoadStart)}});
    // Clearing the name keeps the report to one line per load.
    s.sceneToTime.clear();
}

}  // namespace

void Application::Frame(float realDelta) {
    State& s = Get();
    if (s.options.statsEvery > 0) {
        // Read before any other work, so the whole frame is counted.
        s.frameCpuStart = ThreadCpuSeconds();
    }
    World& world = World::Get();
    Time::BeginFrame(realDelta);
    InputRecorder::OnFrame(Time::frameCount(), realDelta);

    // input
    Input::BeginFrame();
    // a script drives windowed runs too (screenshots of a screen that opens on a key)
    s.script.Apply(Time::frameCount());
    for (auto& sub : subsystems()) {
        sub->PollEvents();
    }
    // The list is taken over before the broadcast, so a handler that calls NotifyPause adds to the
    // next frame's list and does not disturb this loop.
    const std::vector<bool> pauses = std::move(s.pendingPauses);
    s.pendingPauses.clear();
    for (bool paused : pauses) {
        world.BroadcastApplicationPause(paused);
    }

    // fixed physics steps; none while the time scale is 0
    s.fixedAccumulator += Time::deltaTime();
    // With steps of 0.02 s and frames of 1/60 s, the first frame runs no step and the next five
    // run one each: six frames, five steps. The small tolerance lets that sixth frame's step run
    // even when float rounding leaves the sum just under 0.02.
    while (s.fixedAccumulator + 1e-6f >= Time::fixedDeltaTime) {
        s.fixedAccumulator -= Time::fixedDeltaTime;
        for (auto& sub : subsystems()) {
            sub->FixedStep(Time::fixedDeltaTime);
        }
    }

    world.RunStarts();
    world.RunUpdate();
    world.routines().Tick();
    Tweens::Tick(Time::deltaTime(), Time::unscaledDeltaTime());
    world.RunLateUpdate();
    EmitWatches();
    // Suspending skips only Render; physics, updates and watches go on.
    if (!s.drawingSuspended) {
        for (auto& sub : subsystems()) {
            sub->Render();
        }
    }
    world.FlushDestroys();
    std::string nextScene;
    double nextSceneLoadStart = 0.0;
    // Name and time are taken before the flush, because the load itself happens inside it.
    if (s.options.statsEvery > 0 && SceneManager::hasPendingLoad()) {
        nextScene = SceneManager::pendingSceneName();
        nextSceneLoadStart = ProcessClock::SecondsSinceStart();
    }
    SceneManager::FlushPendingLoad();
    for (auto& sub : subsystems()) {
        sub->EndFrame();
    }
    EmitSceneReady(s);  // this frame was the first of the scene loaded before it
    // Must follow EmitSceneReady, or the new name would replace the one still to be reported. A
    // load asked for in frame 10 is set up here and reported at the end of frame 11.
    if (!nextScene.empty()) {
        StartSceneTiming(s, nextScene, nextSceneLoadStart);
    }
    InputRecorder::EndFrame();
    Time::EndFrame();
}

namespace {

/// --help, --version or a bad command line: the answer and the exit code.
int AnswerWithoutRunning(const ParsedCommandLine& parsed) {
    switch (parsed.action) {
        case ParsedCommandLine::Action::Help:
            std::cout << UsageText();
            return 0;
        case ParsedCommandLine::Action::Version:
            std::cout << "vondrel " << Application::version() << '\n';
            return 0;
        case ParsedCommandLine::Action::Error:
        // Main calls this only for other actions, so Run does not arrive from there.
        case ParsedCommandLine::Action::Run:
            break;
    }
    std::cerr << "vondrel: " << parsed.error << "\n\n" << UsageText();
    return 2;
}

/// The script, watches and trace the options name; false after saying what is wrong.
bool LoadRunInputs(State& s) {
    std::string error;
    if (!s.options.script.empty() && !s.script.Load(s.options.script, error)) {
        std::cerr << "vondrel: " << error << '\n';
        return false;
    }
    if (!PrepareWatches(error)) {
        std::cerr << "vondrel: " << error << '\n';
        return false;
    }
    if (!s.options.trace.empty() && !Trace::Open(s.options.trace)) {
        std::cerr << "vondrel: cannot write the trace to " << s.options.trace << '\n';
        return false;
    }
    return true;
}

/// The data folder (held for this game alone), its log and preferences, and
/// the random seed. False when another game holds the folder.
bool OpenDataFolder(State& s) {
    s.dataPath = s.options.dataDir.empty() ? DefaultDataDir() : s.options.dataDir;
    std::error_code ec;
    // The error_code overload keeps a failure from throwing.
    std::filesystem::create_directories(s.dataPath, ec);
    // before the log: a second game must not rotate away the running one's log
    if (std::string holder; !s.folderLock.Acquire(s.dataPath, holder)) {
        std::cerr << "vondrel: the data folder " << s.dataPath.string() << " is in use by "
                  << holder << "; one game runs per data folder (close it, or pass another "
                  << "--data-dir)\n";
        // LoadRunInputs has already opened the trace; the log and preferences are not open yet.
        Trace::Close();
        return false;
    }
    // Any other text falls back to Info.
    Debug::SetFileLevel(s.options.logLevel == "debug"     ? LogLevel::Debug
                        : s.options.logLevel == "warning" ? LogLevel::Warning
                        : s.options.logLevel == "error"   ? LogLevel::Error
                                                          : LogLevel::Info);
    Debug::OpenLogFile(s.dataPath / "vondrel.log");
    // the first lines say what ran where, for whoever reads a player's log
    Debug::LogRunInfo("vondrel " + Application::version() + " (" + s.options.platform +
                      " flavour, " + (s.options.headless ? "headless" : "windowed") +
                      "), data folder " + s.dataPath.string());
    Debug::LogRunInfo("assets: " + Resources::Root().string());
    // A seed given on the command line wins over the script's. Setting seedGiven makes the choice
    // below use the recorded seed in a windowed run too.
    if (!s.options.seedGiven && s.script.seed()) {
        // a recording replays with the seed its session had
        s.options.seed = *s.script.seed();
        s.options.seedGiven = true;
        s.options.replayOfWindowed = s.script.recordedWindowed();
    }
    // A given seed of 7 stays 7; a headless run without one uses the options' default and so
    // repeats; a windowed run without one takes the clock.
    const std::uint64_t seed =
        s.options.seedGiven || s.options.headless
            ? s.options.seed
            : static_cast<std::uint64_t>(
                  std::chrono::steady_clock::now().time_since_epoch().count());
    Random::InitState(seed);
    if (!s.options.record.empty()) {
        // a recorded run is one its replay can repeat: every random source takes this seed
        s.options.seed = seed;
        s.options.seedGiven = true;
    }
    PlayerPrefs::Open(s.dataPath);
    return true;
}

/// --record: false after saying the file cannot be written.
bool StartRecording(const State& s) {
    // No --record counts as success. The seed passed on is the one OpenDataFolder wrote back to
    // the options, so that must run first.
    if (s.options.record.empty() ||
        InputRecorder::Start(s.options.record, s.options.seed, !s.options.headless)) {
        return true;
    }
    std::cerr << "vondrel: cannot write the recording to " << s.options.record << '\n';
    return false;
}

/// A subsystem the run needs did not start: its one line, and nothing more runs.
int FailedStart(const State& s) {
    // Logged before CloseOutputs, which closes the log file.
    Debug::LogRunInfo("cannot start: " + s.startError);
    std::cerr << "vondrel: " << s.startError << '\n';
    Application::StopSubsystems();
    Application::CloseOutputs();
    // Released last, so another game cannot enter the folder while this one still has files open
    // there.
    Get().folderLock.Release();
    return 1;
}

/// Frames until quit or --frames: a fixed delta headless, the clock's otherwise.
void RunFrames(State& s) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::int64_t frames = 0;
    // A negative limit means no limit; this count belongs to the loop and is separate from
    // Time::frameCount().
    while (!s.quitting && (s.options.frames < 0 || frames < s.options.frames)) {
        float dt = s.script.FrameTime(Time::frameCount()).value_or(s.options.dt);
        // A negative lastTimedFrame() skips this test. With a last timed frame of 299 the loop
        // ends when frameCount() reaches 300.
        if (s.options.headless && s.script.lastTimedFrame() >= 0 &&
            Time::frameCount() > s.script.lastTimedFrame()) {
            break;  // a replayed recording ends where the session did
        }
        if (!s.options.headless) {
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // Almost no time has passed since the clock was first read, so the first frame gets a
            // nominal length.
            if (frames == 0) {
                dt = 1.0f / 60.0f;
            }
        }
        Application::Frame(dt);
        ++frames;
        if (!s.options.headless && s.targetFrameRate > 0) {
            // Measured from the start of the frame, so its work counts: at 50 fps, 8 ms of work
            // leaves 12 ms of sleep. A time already past returns at once.
            const auto next = last + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(1.0 / s.targetFrameRate));
            std::this_thread::sleep_until(next);
        }
    }
}

/// One run in the current runtime: returns the process exit code.
int RunGame() {
    State& s = Get();
    // Answers before the data folder, log or any subsystem is opened, so it can run beside a game.
    if (s.options.checkAssets) {
        return CheckAssets(std::cout) == 0 ? 0 : 1;
    }
    if (!LoadRunInputs(s)) {
        return 2;
    }
    if (!OpenDataFolder(s)) {
        return 1;
    }
    if (!StartRecording(s)) {
        s.folderLock.Release();
        return 2;
    }
    Application::StartSubsystems(s.options);
    if (!s.startError.empty()) {
        return FailedStart(s);
    }
    // Hooks find the subsystems running but no scene loaded yet.
    for (const auto& hook : Registry().startupHooks) {
        hook();
    }
    const std::string scene = s.options.scene.empty() ? Registry().defaultScene : s.options.scene;
    // Set before the load, so load_ms includes the load as well as the first frame.
    StartSceneTiming(s, scene, ProcessClock::SecondsSinceStart());
    if (scene.empty() || !SceneManager::LoadSceneNow(scene)) {
        std::cerr << "vondrel: cannot start in scene '" << scene << "'\n";
        Application::StopSubsystems();
        s.folderLock.Release();
        return 1;
    }
    RunFrames(s);
    // Components hear of the quit while the world is whole, and are destroyed while the subsystems
    // they may use still exist.
    World::Get().BroadcastApplicationQuit();
    World::Get().DestroyAll();
    Application::StopSubsystems();
    InputRecorder::Stop();
    const int status = Application::CloseOutputs();
    s.folderLock.Release();
    return status;
}

}  // namespace

int Application::CloseOutputs() {
    PlayerPrefs::Close();
    InputRecorder::Stop();
    Debug::CloseLogFile();
    // The log is closed by now, so the failure is reported on stderr and through the exit status.
    if (!Trace::Close()) {
        // a trace with lines missing must not pass for a whole one
        std::cerr << "vondrel: the trace could not be written to " << Get().options.trace << " ("
                  << Trace::WriteError() << ")\n";
        return 1;
    }
    return 0;
}

int Application::Main(int argc, char** argv) {
    const ParsedCommandLine parsed =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.action != ParsedCommandLine::Action::Run) {
        return AnswerWithoutRunning(parsed);
    }
    FindAssets();
    // RunGame starts the subsystems itself, once the folder lock, seed and recording are settled.
    Runtime::Restart(parsed.options, Runtime::Subsystems::None);
    const int code = RunGame();
    Runtime::Shutdown();  // whatever is left: the world, the subsystems, preferences, trace
    Debug::CloseLogFile();
    return code;
}

void Application::Quit() {
    // RunFrames tests the flag between frames, so the current frame still runs to its end.
    Get().quitting = true;
}
bool Application::isQuitting() {
    return Get().quitting;
}
const LaunchOptions& Application::options() {
    return Get().options;
}
bool Application::isDebug() {
    return Get().options.debug;
}
bool Application::isHeadless() {
    return Get().options.headless;
}
void Application::SetTargetFrameRate(int fps) {
    // Read after each frame, so a change applies from the current one on; headless runs ignore it.
    Get().targetFrameRate = fps;
}
int Application::targetFrameRate() {
    return Get().targetFrameRate;
}
std::string Application::version() {
    return VONDREL_VERSION;
}
std::string Application::identifier() {
    return "com.vondrel.moto";
}
const std::filesystem::path& Application::persistentDataPath() {
    return Get().dataPath;
}
const std::string& Application::platform() {
    return Get().options.platform;
}
// Recorded at once but broadcast later: a call made during PollEvents is delivered in the same
// frame, one made after that in the next.
void Application::NotifyPause(bool paused) {
    InputRecorder::OnApp(paused ? "pause" : "resume");
    Get().pendingPauses.push_back(paused);
}

void Application::SetDrawingSuspended(bool suspended) {
    Get().drawingSuspended = suspended;
}
bool Application::isDrawingSuspended() {
    return Get().drawingSuspended;
}
// An empty message would not count as a failure, and a later call replaces an earlier message.
void Application::FailStart(std::string message) {
    Get().startError = std::move(message);
}
const std::string& Application::startError() {
    return Get().startError;
}

// Resets the quit flag and the leftover physics time, but leaves subsystems, random state and
// frame rate cap alone. Without a data folder in the options the old path stays.
void Application::SetOptionsForTest(const LaunchOptions& options) {
    State& s = Get();
    s.options = options;
    s.quitting = false;
    s.fixedAccumulator = 0.0f;
    if (!options.dataDir.empty()) {
        s.dataPath = options.dataDir;
    }
}

}  // namespace engine
