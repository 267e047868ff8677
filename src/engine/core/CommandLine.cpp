/*
 * Turns argument strings into LaunchOptions by walking them left to right and looking the flags up
 * in one constant table. A table entry carries the function that parses and stores its value, and
 * the same entry supplies the lines of the help text, so parsing and help stay in step. The first
 * bad argument ends the walk with an Error result and a message, while --help and --version end it
 * with an action of their own. Checks that join two options run after the walk, so the order of
 * the flags does not matter to them.
 */
#include "engine/core/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace engine {
namespace {

// For whole numbers: from_chars takes no leading space or plus sign, and a value too large for T
// comes back as an error instead of wrapping.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be used up: "12" passes, while "12x" stops at the x and is refused.
    // Empty text fails through ec.
    return ec == std::errc() && ptr == end;
}

// Accepts 0 < out <= 1. stof throws on text without a number or out of float's range, and the
// catch turns both into a plain false. "0.5s" converts to 0.5 but uses 3 of 4 characters, so it is
// refused; a NaN fails the comparisons.
bool ParseFrameDelta(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && out > 0.0f && out <= 1.0f;
    } catch (...) {
        return false;
    }
}

// Splits at commas and appends to o.watch, so a repeated --watch adds to the list. For "A.x,B.y"
// the first comma is at 3, giving "A.x"; start becomes 4 and the rest, "B.y", is the last item.
// Items before a faulty one are already stored when this returns false.
bool ParseWatchList(const std::string& text, LaunchOptions& o, std::string& error) {
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        // Without a further comma the count is huge, and substr cuts it at the end of the text.
        const std::string item = text.substr(start, comma - start);
        // Empty items fail here too, so an empty list, a doubled comma or a trailing one ("A.x,")
        // is an error.
        if (item.find('.') == std::string::npos) {
            error = "--watch: '" + item + "' is not Class.field";
            return false;
        }
        o.watch.push_back(item);
        if (comma == std::string::npos) {
            break;
        }
        // After a trailing comma start equals text.size(), which the loop condition still lets in
        // so that the empty last item is seen and refused.
        start = comma + 1;
    }
    return true;
}

// Checks only the form, two letters, not whether such a country exists. The code is stored in
// lower case: "DE" becomes "de".
bool ParseCountry(const std::string& text, LaunchOptions& o) {
    // The cast to unsigned char is needed because isalpha and tolower are undefined for negative
    // char values, which bytes above 127 can be.
    if (text.size() != 2 || !std::isalpha(static_cast<unsigned char>(text[0])) ||
        !std::isalpha(static_cast<unsigned char>(text[1]))) {
        return false;
    }
    o.country = text;
    for (char& c : o.country) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    o.countryGiven = true;
    return true;
}

// Picks the part of the usage text a flag is listed in; parsing ignores it, so a Headless flag is
// accepted in windowed runs as well.
enum class Section { General, Headless };

/// One flag: its name, the value it takes (empty for a switch), its help lines,
/// the message when the value is missing or wrong, and what it sets. A flag is
/// added here and nowhere else (the usage text is made from this table).
struct Option {
    std::string_view name;
    // Does two jobs: it is the placeholder shown in the help, and being non-empty makes the parser
    // consume the next argument.
    std::string_view value;
    std::string_view help;  // '\n' starts a continuation line
    // Also the message when the value is missing altogether, in which case apply is not called.
    std::string_view invalid;
    Section section;
    // false: the value does not do (error is set for a message of its own, else `invalid`)
    bool (*apply)(const std::string& value, LaunchOptions& o, std::string& error);
};

// clang-format off
constexpr Option kOptions[] = {
    {"--fullscreen", "", "start in fullscreen (F11 toggles)", "", Section::General,
     [](const std::string&, LaunchOptions& o, std::string&) { return o.fullscreen = true; }},
    {"--data-dir", "DIR", "keep preferences and the log in DIR\n"
                          "(default: $XDG_DATA_HOME/vondrel or ~/.local/share/vondrel)",
     "--data-dir needs a folder", Section::General,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         o.dataDir = v;
         return !v.empty();
     }},
    {"--cloud-dir", "DIR", "keep what the games service and the key-value cloud hold in DIR\n"
                           "(default: <data folder>/cloud); two installations given one\n"
                           "folder see each other's saves",
     "--cloud-dir needs a folder", Section::General,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         o.cloudDir = v;
         return !v.empty();
     }},
    {"--scene", "NAME", "start in this scene (e.g. Scenes/InGameScene)",
     "--scene needs a scene name", Section::General,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         o.scene = v;
         return !v.empty();
     }},
    {"--seed", "K", "seed the random source", "--seed needs a whole number", Section::General,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         // Set before the number is parsed; a bad number ends the parse with an error anyway.
         o.seedGiven = true;
         return ParseNumber(v, o.seed);
     }},
    {"--frames", "N", "end after N frames", "--frames needs a number of frames", Section::General,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         // Zero is allowed. Negative numbers are refused because a negative count stands for "not
         // given" in the check after the parse loop.
         return ParseNumber(v, o.frames) && o.frames >= 0;
     }},
    {"--screenshot", "FILE", "write frame --at-frame N as PNG and exit",
     "--screenshot needs a file", Section::General,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         o.screenshot = v;
         return !v.empty();
     }},
    {"--at-frame", "N", "the frame for --screenshot", "--at-frame needs a frame number",
     Section::General,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         // Frame 0 is a valid choice; a negative value marks the option as not given, as with
         // --frames.
         return ParseNumber(v, o.atFrame) && o.atFrame >= 0;
     }},
    {"--platform", "P", "android (default), ios or desktop",
     "--platform must be android, ios or desktop", Section::General,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         // Stored before it is checked, so after a failure the options hold the refused text; a
         // caller has to look at the action first.
         o.platform = v;
         return v == "android" || v == "ios" || v == "desktop";
     }},
    {"--country", "CC", "the network country to report (two letters)",
     "--country needs a two-letter country code", Section::General,
     [](const std::string& v, LaunchOptions& o, std::string&) { return ParseCountry(v, o); }},
    {"--content-server", "URL", "the more-games content server (overrides servers.json)",
     "--content-server needs an http or https address", Section::General,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         o.contentServer = v;
         return !v.empty();
     }},
    {"--consent-server", "URL", "the consent information server (overrides servers.json)",
     "--consent-server needs an http or https address", Section::General,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         o.consentServer = v;
         return !v.empty();
     }},
    {"--reward-server", "URL", "the support team's reward server (overrides servers.json)",
     "--reward-server needs an http or https address", Section::General,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         o.rewardServer = v;
         return !v.empty();
     }},
    {"--check-assets", "", "load every template and scene under assets/ and report broken ones",
     "", Section::General,
     [](const std::string&, LaunchOptions& o, std::string&) { return o.checkAssets = true; }},
    {"--record", "FILE", "write this session's inputs and frame times as a script that\n"
                         "--headless --frames N --script FILE replays to the same trace",
     "--record needs a file", Section::General,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         o.record = v;
         return !v.empty();
     }},
    {"--log-level", "L", "what the log file in the data folder takes: debug, info (default),\n"
                         "warning or error; stderr shows warnings and errors",
     "--log-level must be debug, info, warning or error", Section::General,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         o.logLevel = v;
         return v == "debug" || v == "info" || v == "warning" || v == "error";
     }},
    {"--debug", "", "development aids: boost and reward-popup keys, the menu's debug buttons",
     "", Section::General,
     [](const std::string&, LaunchOptions& o, std::string&) { return o.debug = true; }},

    {"--headless", "", "run without a window", "", Section::Headless,
     [](const std::string&, LaunchOptions& o, std::string&) { return o.headless = true; }},
    {"--dt", "S", "frame delta in seconds (default 1/60)", "--dt needs seconds between 0 and 1",
     Section::Headless,
     [](const std::string& v, LaunchOptions& o, std::string&) { return ParseFrameDelta(v, o.dt); }},
    {"--script", "FILE",
     "timed inputs (windowed runs too), a JSON array:\n"
     "  {\"frame\":n,\"pointer\":\"down|move|up\",\"x\":u,\"y\":v}  (canvas units)\n"
     "  {\"frame\":n,\"key\":\"Escape\",\"action\":\"down|up\"}\n"
     "  {\"frame\":n,\"app\":\"pause|resume|quit\"}\n"
     "  {\"frame\":n,\"dt\":s}  (a recording's frame time)\n"
     "  {\"frame\":n,\"press\":\"Class.field\"} or \"Class.field[i]\"",
     "--script needs a file", Section::Headless,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         o.script = v;
         return true;
     }},
    {"--trace", "FILE|-", "write the trace (JSON lines) to FILE or stdout",
     "--trace needs a file or -", Section::Headless,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         o.trace = v;
         return !v.empty();
     }},
    {"--watch", "C.f,...", "trace these component fields every frame",
     "--watch needs Class.field[,Class.field...]", Section::Headless,
     [](const std::string& v, LaunchOptions& o, std::string& error) {
         return ParseWatchList(v, o, error);
     }},
    {"--stats", "N", "a \"stats\" line in the trace every N frames: draw calls,\n"
                     "triangles, visible and culled renderers, particles, frame CPU ms",
     "--stats needs a number of frames above 0", Section::Headless,
     [](const std::string& v, LaunchOptions& o, std::string&) {
         return ParseNumber(v, o.statsEvery) && o.statsEvery > 0;
     }},
};
// clang-format on

constexpr size_t kHelpColumn = 25;

// Writes one flag with its help starting in column kHelpColumn, and indents continuation lines to
// the same column.
void AppendOption(std::string& text, std::string_view name, std::string_view value,
                  std::string_view help) {
    std::string head = "  " + std::string(name);
    if (!value.empty()) {
        head += " " + std::string(value);
    }
    // Pads to the help column but leaves at least one space. "  --seed K" has 10 characters and
    // grows to 25; a head of 26 would grow to 27 and push its first help line out of the column.
    head.resize(std::max(head.size() + 1, kHelpColumn), ' ');
    text += head;
    size_t start = 0;
    while (true) {
        const size_t end = help.find('\n', start);
        // On the last line end is npos, and substr stops at the end of the help text.
        text += std::string(help.substr(start, end - start)) + "\n";
        if (end == std::string_view::npos) {
            break;
        }
        text += std::string(kHelpColumn, ' ');
        start = end + 1;
    }
}

// Lists flags in table order, so the order of kOptions is the order the user reads.
void AppendSection(std::string& text, Section section) {
    for (const Option& option : kOptions) {
        if (option.section == section) {
            AppendOption(text, option.name, option.value, option.help);
        }
    }
}

// Matches the whole argument exactly, so "--frames=5" is not found; values come as separate
// arguments. The pointer leads into the constant table and stays valid for the whole run.
const Option* FindOption(std::string_view name) {
    const auto it = std::find_if(std::begin(kOptions), std::end(kOptions),
                                 [&](const Option& o) { return o.name == name; });
    return it == std::end(kOptions) ? nullptr : it;
}

}  // namespace

std::string UsageText() {
    std::string text = "usage: vondrel [options]\n\n";
    // These two are not in the table because they end the parse instead of setting an option, so
    // their help is written by hand.
    AppendOption(text, "--help", "", "print this text and exit");
    AppendOption(text, "--version", "", "print the version and exit");
    AppendSection(text, Section::General);
    text += "\nheadless runs (no window, no sound device):\n";
    AppendSection(text, Section::Headless);
    return text;
}

// Options set before an error remain in the result, so they mean something only when the action is
// Run.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes effect when reached: an unknown flag before --help still gives the error, and
        // faults after it are not looked at.
        if (arg == "--help" || arg == "-h") {
            result.action = ParsedCommandLine::Action::Help;
            return result;
        }
        if (arg == "--version") {
            result.action = ParsedCommandLine::Action::Version;
            return result;
        }
        const Option* option = FindOption(arg);
        if (option == nullptr) {
            result.action = ParsedCommandLine::Action::Error;
            result.error = "unknown option '" + arg + "'";
            return result;
        }
        const bool takesValue = !option->value.empty();
        std::string error;
        // The bounds test must come first, since args[++i] reads the next argument. For
        // {"--frames", "10"}, i goes from 0 to 1 here and the loop then moves it to 2. The value
        // is taken whatever it looks like, so "--scene --help" asks for a scene named "--help".
        if ((takesValue && i + 1 >= args.size()) ||
            !option->apply(takesValue ? args[++i] : std::string(), result.options, error)) {
            result.action = ParsedCommandLine::Action::Error;
            // Only a parser that filled error, such as the one for --watch, replaces the table's
            // message.
            result.error = error.empty() ? std::string(option->invalid) : error;
            return result;
        }
    }
    if (result.options.headless && result.options.frames < 0) {
        // no window to close and no player to quit: it would run for ever
        result.action = ParsedCommandLine::Action::Error;
        result.error = "--headless needs --frames N";
        return result;
    }
    // A screenshot without --at-frame takes frame 1; an explicit 0 is kept.
    if (!result.options.screenshot.empty() && result.options.atFrame < 0) {
        result.options.atFrame = 1;
    }
    return result;
}

}  // namespace engine
