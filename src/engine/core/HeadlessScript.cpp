/*
 * Turns a JSON array of timed inputs into events in frame order and plays them back. Loading reads
 * the file under a size limit and passes the text to the parser, which keeps frame times and the
 * seed apart from the events. Playback is then driven by frame number, with a cursor marking the
 * next event to send. A script is ready only after parsing returned true, since a failed parse
 * leaves the entries read before the bad one. Presses go to a handler shared by all scripts, which
 * has to be installed before they play.
 */
#include "engine/core/HeadlessScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

HeadlessScript::PressHandler& Presser() {
    // A function-local static is built on first use, so a handler can be set even during another
    // file's static initialisation.
    static HeadlessScript::PressHandler handler;
    return handler;
}

// The casts matter: isdigit and isalnum are undefined for the negative values a plain char can
// hold.
bool IsIdentifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0])) != 0) {
        return false;
    }
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
}

}  // namespace

void HeadlessScript::SetPressHandler(PressHandler handler) {
    Presser() = std::move(handler);
}

// Checks the spelling only, not whether such a control exists. "Shop.buy[12]" splits into "Shop",
// "buy" and the index "12]". "Shop.buy.now" fails, because everything after the first dot must be
// one identifier.
bool HeadlessScript::IsPressTarget(const std::string& text) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string field = text.substr(dot + 1);
    if (const size_t open = field.find('['); open != std::string::npos) {
        const std::string index = field.substr(open + 1);
        // The shortest valid index is one digit and the bracket, so "buy[]" is refused; the size
        // test also keeps back() off an empty string.
        if (index.size() < 2 || index.back() != ']' ||
            !std::all_of(index.begin(), index.end() - 1,
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
            return false;
        }
        field.resize(open);
    }
    return IsIdentifier(text.substr(0, dot)) && IsIdentifier(field);
}

namespace {

// the first name of a key is the one recordings write
constexpr std::pair<const char*, KeyCode> kKeys[] = {{"Escape", KeyCode::Escape},
                                                     {"Back", KeyCode::Escape},
                                                     {"LeftArrow", KeyCode::LeftArrow},
                                                     {"RightArrow", KeyCode::RightArrow},
                                                     {"UpArrow", KeyCode::UpArrow},
                                                     {"DownArrow", KeyCode::DownArrow},
                                                     {"A", KeyCode::A},
                                                     {"D", KeyCode::D},
                                                     {"B", KeyCode::B},
                                                     {"L", KeyCode::L},
                                                     {"Space", KeyCode::Space},
                                                     {"Return", KeyCode::Return},
                                                     {"Tab", KeyCode::Tab},
                                                     {"Shift", KeyCode::Shift},
                                                     {"Pause", KeyCode::Pause},
                                                     {"F11", KeyCode::F11},
                                                     {"F12", KeyCode::F12}};

}  // namespace

// The match is exact and case-sensitive. Parse treats None as an error, so a misspelt key stops
// the script instead of being skipped.
KeyCode HeadlessScript::KeyFromName(const std::string& name) {
    for (const auto& [keyName, code] : kKeys) {
        if (name == keyName) {
            return code;
        }
    }
    return KeyCode::None;
}

// Returns the first name in the table, so KeyCode::Escape gives "Escape" and not "Back". A key
// outside the table gives nullptr, which callers must check.
const char* HeadlessScript::KeyName(KeyCode key) {
    for (const auto& [keyName, code] : kKeys) {
        if (code == key) {
            return keyName;
        }
    }
    return nullptr;
}

std::optional<float> HeadlessScript::FrameTime(std::int64_t frame) const {
    // A stored 0 marks a frame without a time. With times given for frames 0 and 3 the vector
    // holds four values, and frames 1 and 2 return nullopt just like frames past the end.
    if (frame < 0 || static_cast<size_t>(frame) >= frameTimes_.size() ||
        !(frameTimes_[static_cast<size_t>(frame)] > 0.0f)) {
        return std::nullopt;
    }
    return frameTimes_[static_cast<size_t>(frame)];
}

bool HeadlessScript::Parse(const std::string& text, std::string& error) {
    // Clears what an earlier script left, including the playback cursor, so one object can parse
    // again and start from its first event.
    events_.clear();
    frameTimes_.clear();
    seed_.reset();
    windowed_ = false;
    next_ = 0;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("script is not valid JSON: ") + e.what();
        return false;
    }
    if (!doc.is_array()) {
        error = "script must be a JSON array of timed inputs";
        return false;
    }
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& entry = doc[i];
        const std::string where = "script entry " + std::to_string(i) + ": ";
        // The order of the tests matters: the type is known before get reads the value. A frame
        // written as 3.0 is a floating-point number in JSON terms and is refused.
        if (!entry.is_object() || !entry.contains("frame") || !entry["frame"].is_number_integer() ||
            entry["frame"].get<std::int64_t>() < 0) {
            error = where + "needs \"frame\" as a frame number";
            return false;
        }
        Event e;
        e.frame = entry["frame"].get<std::int64_t>();
        // The first key that matches decides the kind, so an entry with both "pointer" and "key"
        // is read as a pointer.
        if (entry.contains("pointer")) {
            // get would throw on a value that is not a string; the empty text falls through to the
            // error below instead.
            const std::string action =
                entry["pointer"].is_string() ? entry["pointer"].get<std::string>() : "";
            if (action == "down") {
                e.pointer = PointerAction::Down;
            } else if (action == "move") {
                e.pointer = PointerAction::Move;
            } else if (action == "up") {
                e.pointer = PointerAction::Up;
            } else {
                error = where + "\"pointer\" must be down, move or up";
                return false;
            }
            if (!entry.contains("x") || !entry.contains("y") || !entry["x"].is_number() ||
                !entry["y"].is_number()) {
                error = where + "a pointer needs \"x\" and \"y\" in canvas units";
                return false;
            }
            e.kind = Event::Kind::Pointer;
            e.canvas = {entry["x"].get<float>(), entry["y"].get<float>()};
            // a number past the float range would put the pointer at infinity
            if (!std::isfinite(e.canvas.x) || !std::isfinite(e.canvas.y)) {
                error = where + "\"x\" and \"y\" must be canvas units, not " + entry["x"].dump() +
                        ", " + entry["y"].dump();
                return false;
            }
            // a recording's exact pixels, beside the canvas units
            if (entry.contains("px") && entry.contains("py") && entry["px"].is_number() &&
                entry["py"].is_number()) {
                // Apply then sends these pixels as they are and skips the conversion from canvas
                // units. Without both numbers the entry stays valid and the canvas position is
                // used.
                e.exactPixels = true;
                e.pixels = {entry["px"].get<float>(), entry["py"].get<float>()};
            }
        } else if (entry.contains("key")) {
            e.kind = Event::Kind::Key;
            e.key = entry["key"].is_string() ? KeyFromName(entry["key"].get<std::string>())
                                             : KeyCode::None;
            const auto actionIt = entry.find("action");
            // A missing action means down, while one that is present but not a string becomes
            // empty and is refused.
            const std::string action =
                actionIt == entry.end()
                    ? "down"
                    : (actionIt->is_string() ? actionIt->get<std::string>() : "");
            if (e.key == KeyCode::None || (action != "down" && action != "up")) {
                error = where +
                        "needs a known \"key\" (Escape, LeftArrow, …) and \"action\" down or up";
                return false;
            }
            e.down = action == "down";
            const std::string source = entry.value("source", std::string("keyboard"));
            if (source != "keyboard" && source != "gamepad") {
                error = where + "\"source\" must be keyboard or gamepad";
                return false;
            }
            e.source = source == "gamepad" ? InputSource::Gamepad : InputSource::Keyboard;
        } else if (entry.contains("dt")) {
            // The comparison is made after narrowing to float, so 1e-60, which becomes 0, is
            // refused and cannot pass for a frame without a time. The frame limit bounds the
            // memory, because the vector has a slot for every frame up to the highest: 100,000,000
            // frames take about 400 MB.
            if (!entry["dt"].is_number() || !(entry["dt"].get<float>() > 0.0f) ||
                entry["dt"].get<float>() > 10.0f || e.frame > 100'000'000) {
                error = where + "\"dt\" must be the frame's seconds, above 0";
                return false;
            }
            const auto at = static_cast<size_t>(e.frame);
            if (frameTimes_.size() <= at) {
                // Skipped frames are filled with 0; a second "dt" for the same frame replaces the
                // first.
                frameTimes_.resize(at + 1, 0.0f);
            }
            frameTimes_[at] = entry["dt"].get<float>();
            // Frame times are looked up by frame through FrameTime, so they never enter the event
            // list.
            continue;
        } else if (entry.contains("seed")) {
            // The parser stores whole numbers from 0 up as unsigned, so this refuses negatives and
            // fractions.
            if (!entry["seed"].is_number_unsigned()) {
                error = where + "\"seed\" must be a whole number";
                return false;
            }
            // The entry's frame is required but not used here. With several seed entries the last
            // one wins, and its "windowed" flag replaces the earlier one, falling back to false
            // when absent.
            seed_ = entry["seed"].get<std::uint64_t>();
            windowed_ = entry.value("windowed", false);
            continue;
        } else if (entry.contains("screen")) {
            const auto& size = entry["screen"];
            if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
                !size[1].is_number_integer() || size[0].get<int>() <= 0 ||
                size[1].get<int>() <= 0 || size[0].get<int>() > 16384 ||
                size[1].get<int>() > 16384) {
                error = where + "\"screen\" must be [width, height] in pixels";
                return false;
            }
            e.kind = Event::Kind::Screen;
            // Sizes up to 16384 are exact in a float, so the cast back to int in Apply loses
            // nothing.
            e.pixels = {size[0].get<float>(), size[1].get<float>()};
        } else if (entry.contains("app")) {
            e.kind = Event::Kind::App;
            const std::string action =
                entry["app"].is_string() ? entry["app"].get<std::string>() : "";
            if (action == "quit") {
                e.kind = Event::Kind::Quit;
            } else if (action != "pause" && action != "resume") {
                error = where + "\"app\" must be pause, resume or quit";
                return false;
            }
            // For an app event down means paused: "pause" stores true and "resume" false. Quit
            // ignores it.
            e.down = action == "pause";
        } else if (entry.contains("press")) {
            e.kind = Event::Kind::Press;
            e.target = entry["press"].is_string() ? entry["press"].get<std::string>() : "";
            // A value that is not a string became empty above and fails here, as it has no dot.
            if (!IsPressTarget(e.target)) {
                error =
                    where + "\"press\" names a control as \"Class.field\" or \"Class.field[i]\"";
                return false;
            }
        } else {
            error = where + "needs \"pointer\", \"key\", \"app\" or \"press\"";
            return false;
        }
        events_.push_back(e);
    }
    // Entries may come in any order of frames. The sort has to be stable: a pointer down and up on
    // the same frame must stay in script order, or the up could arrive first.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

bool HeadlessScript::Load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read script " + file;
        return false;
    }
    // read up to one byte past the limit: /dev/zero or a huge file is refused, not loaded
    std::string text(maxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cut to the bytes really read. A file shorter than the buffer sets the stream's fail bit, but
    // gcount still holds the right count.
    text.resize(static_cast<size_t>(in.gcount()));
    // The one extra byte tells a file of exactly the limit, which passes, from a larger one.
    if (text.size() > maxFileBytes) {
        // Shifting by 20 divides by 1,048,576, turning bytes into MiB.
        error = "script " + file + " is larger than the limit of " +
                std::to_string(maxFileBytes >> 20) + " MiB";
        return false;
    }
    return Parse(text, error);
}

// Expects frame numbers that do not go back. Events of skipped frames are sent late, not dropped:
// with events at 3 and 5, a first call with 5 sends both, and a later call with 4 sends nothing.
void HeadlessScript::Apply(std::int64_t frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        // The cursor moves on before the event is sent, so a nested call would not send it again.
        // e refers into events_, so the script must not be parsed anew from a handler.
        const Event& e = events_[next_++];
        switch (e.kind) {
            case Event::Kind::Pointer:
                Input::InjectPointer(e.pointer,
                                     e.exactPixels ? e.pixels : Screen::CanvasToScreen(e.canvas));
                break;
            case Event::Kind::Key:
                Input::InjectKey(e.key, e.down, e.source);
                break;
            case Event::Kind::Screen:
                Screen::SetSize(static_cast<int>(e.pixels.x), static_cast<int>(e.pixels.y));
                // The safe area becomes the whole new screen, as the old rectangle belonged to the
                // old size.
                Screen::SetSafeArea({0.0f, 0.0f, e.pixels.x, e.pixels.y});
                break;
            case Event::Kind::Quit:
                Application::Quit();
                break;
            case Event::Kind::App:
                Application::NotifyPause(e.down);
                break;
            case Event::Kind::Press:
                // With no handler installed the press does nothing, yet it counts as sent and is
                // not tried again.
                if (Presser()) {
                    Presser()(e.target);
                }
                break;
        }
    }
}

}  // namespace engine
