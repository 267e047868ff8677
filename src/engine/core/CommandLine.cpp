#include "engine/core/CommandLine.h"

#include <charconv>

namespace engine {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && out > 0.0f && out <= 1.0f;
    } catch (...) {
        return false;
    }
}

}  // namespace

std::string UsageText() {
    return R"(usage: vondrel [options]

  --help                 print this text and exit
  --version              print the version and exit
  --fullscreen           start in fullscreen (F11 toggles)
  --data-dir DIR         keep preferences and the log in DIR
                         (default: $XDG_DATA_HOME/vondrel or ~/.local/share/vondrel)
  --scene NAME           start in this scene (e.g. Scenes/InGameScene)
  --seed K               seed the random source
  --frames N             end after N frames
  --screenshot FILE      write frame --at-frame N as PNG and exit
  --at-frame N           the frame for --screenshot
  --platform P           android (default), ios or desktop
  --country CC           the network country to report (two letters)
  --check-assets         load every template and scene under assets/ and report broken ones
  --record FILE          write this session's inputs and frame times as a script that
                         --headless --script FILE replays to the same trace
  --log-level L          what the log file in the data folder takes: debug, info (default),
                         warning or error; stderr shows warnings and errors

headless runs (no window, no sound device):
  --headless             run without a window
  --dt S                 frame delta in seconds (default 1/60)
  --script FILE          timed inputs (windowed runs too), a JSON array:
                           {"frame":n,"pointer":"down|move|up","x":u,"y":v}  (canvas units)
                           {"frame":n,"key":"Escape","action":"down|up"}
                           {"frame":n,"app":"pause|resume|quit"}
                           {"frame":n,"dt":s}  (a recording's frame time)
                           {"frame":n,"press":"Class.field"} or "Class.field[i]"
  --trace FILE|-         write the trace (JSON lines) to FILE or stdout
  --watch C.f,...        trace these component fields every frame
)";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    LaunchOptions& o = result.options;
    auto fail = [&](std::string message) {
        result.action = ParsedCommandLine::Action::Error;
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            result.action = ParsedCommandLine::Action::Help;
            return result;
        } else if (arg == "--version") {
            result.action = ParsedCommandLine::Action::Version;
            return result;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--check-assets") {
            o.checkAssets = true;
        } else if (arg == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) {
                return fail("--frames needs a number of frames");
            }
        } else if (arg == "--dt") {
            if (!value(v) || !ParseFloat(v, o.dt)) {
                return fail("--dt needs seconds between 0 and 1");
            }
        } else if (arg == "--seed") {
            if (!value(v) || !ParseNumber(v, o.seed)) {
                return fail("--seed needs a whole number");
            }
            o.seedGiven = true;
        } else if (arg == "--scene") {
            if (!value(o.scene) || o.scene.empty()) {
                return fail("--scene needs a scene name");
            }
        } else if (arg == "--script") {
            if (!value(o.script)) {
                return fail("--script needs a file");
            }
        } else if (arg == "--trace") {
            if (!value(o.trace) || o.trace.empty()) {
                return fail("--trace needs a file or -");
            }
        } else if (arg == "--watch") {
            if (!value(v)) {
                return fail("--watch needs Class.field[,Class.field...]");
            }
            size_t start = 0;
            while (start <= v.size()) {
                const size_t comma = v.find(',', start);
                const std::string item = v.substr(start, comma - start);
                if (item.find('.') == std::string::npos) {
                    return fail("--watch: '" + item + "' is not Class.field");
                }
                o.watch.push_back(item);
                if (comma == std::string::npos) {
                    break;
                }
                start = comma + 1;
            }
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) {
                return fail("--data-dir needs a folder");
            }
            o.dataDir = v;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) {
                return fail("--screenshot needs a file");
            }
        } else if (arg == "--at-frame") {
            if (!value(v) || !ParseNumber(v, o.atFrame) || o.atFrame < 0) {
                return fail("--at-frame needs a frame number");
            }
        } else if (arg == "--record") {
            if (!value(o.record) || o.record.empty()) {
                return fail("--record needs a file");
            }
        } else if (arg == "--log-level") {
            if (!value(o.logLevel) || (o.logLevel != "debug" && o.logLevel != "info" &&
                                       o.logLevel != "warning" && o.logLevel != "error")) {
                return fail("--log-level must be debug, info, warning or error");
            }
        } else if (arg == "--platform") {
            if (!value(o.platform) ||
                (o.platform != "android" && o.platform != "ios" && o.platform != "desktop")) {
                return fail("--platform must be android, ios or desktop");
            }
        } else if (arg == "--country") {
            if (!value(o.country) || o.country.size() != 2 ||
                !std::isalpha(static_cast<unsigned char>(o.country[0])) ||
                !std::isalpha(static_cast<unsigned char>(o.country[1]))) {
                return fail("--country needs a two-letter country code");
            }
            for (char& c : o.country) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            o.countryGiven = true;
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    if (!o.screenshot.empty() && o.atFrame < 0) {
        o.atFrame = 1;
    }
    return result;
}

}  // namespace engine
