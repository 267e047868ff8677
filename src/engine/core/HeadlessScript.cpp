#include "engine/core/HeadlessScript.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

HeadlessScript::PressHandler& Presser() {
    static HeadlessScript::PressHandler handler;
    return handler;
}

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

bool HeadlessScript::IsPressTarget(const std::string& text) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string field = text.substr(dot + 1);
    if (const size_t open = field.find('['); open != std::string::npos) {
        const std::string index = field.substr(open + 1);
        if (index.size() < 2 || index.back() != ']' ||
            !std::all_of(index.begin(), index.end() - 1,
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
            return false;
        }
        field.resize(open);
    }
    return IsIdentifier(text.substr(0, dot)) && IsIdentifier(field);
}

KeyCode HeadlessScript::KeyFromName(const std::string& name) {
    static const std::pair<const char*, KeyCode> kKeys[] = {{"Escape", KeyCode::Escape},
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
    for (const auto& [keyName, code] : kKeys) {
        if (name == keyName) {
            return code;
        }
    }
    return KeyCode::None;
}

bool HeadlessScript::Parse(const std::string& text, std::string& error) {
    events_.clear();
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
        if (!entry.is_object() || !entry.contains("frame") || !entry["frame"].is_number_integer() ||
            entry["frame"].get<std::int64_t>() < 0) {
            error = where + "needs \"frame\" as a frame number";
            return false;
        }
        Event e;
        e.frame = entry["frame"].get<std::int64_t>();
        if (entry.contains("pointer")) {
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
        } else if (entry.contains("key")) {
            e.kind = Event::Kind::Key;
            e.key = entry["key"].is_string() ? KeyFromName(entry["key"].get<std::string>())
                                             : KeyCode::None;
            const std::string action = entry.value("action", std::string("down"));
            if (e.key == KeyCode::None || (action != "down" && action != "up")) {
                error = where +
                        "needs a known \"key\" (Escape, LeftArrow, …) and \"action\" down or up";
                return false;
            }
            e.down = action == "down";
        } else if (entry.contains("app")) {
            e.kind = Event::Kind::App;
            const std::string action =
                entry["app"].is_string() ? entry["app"].get<std::string>() : "";
            if (action != "pause" && action != "resume") {
                error = where + "\"app\" must be pause or resume";
                return false;
            }
            e.down = action == "pause";
        } else if (entry.contains("press")) {
            e.kind = Event::Kind::Press;
            e.target = entry["press"].is_string() ? entry["press"].get<std::string>() : "";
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
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

void HeadlessScript::Apply(std::int64_t frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& e = events_[next_++];
        switch (e.kind) {
            case Event::Kind::Pointer:
                Input::InjectPointer(e.pointer, Screen::CanvasToScreen(e.canvas));
                break;
            case Event::Kind::Key:
                Input::InjectKey(e.key, e.down);
                break;
            case Event::Kind::App:
                Application::NotifyPause(e.down);
                break;
            case Event::Kind::Press:
                if (Presser()) {
                    Presser()(e.target);
                }
                break;
        }
    }
}

}  // namespace engine
