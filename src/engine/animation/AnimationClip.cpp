/*
 * Reads clip JSON into curves, time-ordered events and a length, and works out from play time
 * which clip time to show and which events were met. The loader registered here for ".anim" runs
 * LoadClip, then Parse, which passes curves to ReadCurve and their keys to ReadKeys; an entry they
 * reject ends in Fail, which throws AssetError. WrapTime and EventsBetween keep no state: the
 * caller holds the play time and passes it in unwrapped, so it may lie past the clip's end or
 * below zero.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "engine/core/LoadContext.h"

namespace engine {
namespace {

using Channel = AnimationClip::Channel;
using WrapMode = AnimationClip::WrapMode;

constexpr std::array<std::pair<const char*, WrapMode>, 4> kWrapModes = {{
    {"Once", WrapMode::Once},
    {"Loop", WrapMode::Loop},
    {"PingPong", WrapMode::PingPong},
    {"ClampForever", WrapMode::ClampForever},
}};

// The order must match the Channel enum, because ReadCurve computes the channel from the index
// here.
constexpr std::array<const char*, 3> kVectorProperties = {"position", "rotation", "scale"};

// repeats beyond this many in one frame are not worth walking through event by event
constexpr double kMaxRepeatsPerPass = 1000.0;

[[noreturn]] void Fail(std::string_view where, const std::string& what) {
    throw AssetError("animation clip " + std::string(where) + ": " + what);
}

float Number(const nlohmann::json& j, std::string_view where, const std::string& what) {
    if (!j.is_number()) {
        Fail(where, what + " must be a number, got " + j.dump());
    }
    return j.get<float>();
}

AnimationCurve::Interpolation ReadInterpolation(const nlohmann::json& curve,
                                                std::string_view where) {
    const std::string mode = curve.value("interpolation", "linear");
    if (mode == "linear") {
        return AnimationCurve::Interpolation::Linear;
    }
    if (mode == "step") {
        return AnimationCurve::Interpolation::Step;
    }
    if (mode == "hermite") {
        return AnimationCurve::Interpolation::Hermite;
    }
    Fail(where, "interpolation '" + mode + "' is not linear, step or hermite");
}

// keys of one component (0–2) of a vector property, or of a scalar one (component −1)
std::vector<AnimationCurve::Key> ReadKeys(const nlohmann::json& keys, int component,
                                          std::string_view where, const std::string& what) {
    if (!keys.is_array() || keys.empty()) {
        Fail(where, what + ": keys must be a non-empty array of [time, value(, in, out)]");
    }
    std::vector<AnimationCurve::Key> out;
    for (const auto& k : keys) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
            Fail(where,
                 what + ": a key must be [time, value] or [time, value, in, out], got " + k.dump());
        }
        // Takes a bare number for a scalar property, or picks one axis out of [x, y, z]. Key [1,
        // [0, 2, 0]] read with component 1 gives time 1 and value 2. Tangents have the same shape
        // as the value, so they go through here too.
        auto part = [&](const nlohmann::json& v) {
            if (component < 0) {
                return Number(v, where, what + " value");
            }
            if (!v.is_array() || v.size() != 3) {
                Fail(where, what + ": a value must be [x, y, z], got " + v.dump());
            }
            return Number(v[static_cast<size_t>(component)], where, what + " value");
        };
        AnimationCurve::Key key{Number(k[0], where, what + " key time"), part(k[1])};
        if (k.size() == 4) {
            key.inTangent = part(k[2]);
            key.outTangent = part(k[3]);
        }
        out.push_back(key);
    }
    return out;
}

// Adds three curves for a whole vector such as "position", and one for a single axis or a handled
// property. The rest of the code therefore deals in single floats only.
void ReadCurve(const nlohmann::json& c, AnimationClip& clip, std::string_view where) {
    if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
        Fail(where, "every curve needs a \"property\" string, got " + c.dump());
    }
    const std::string path = c.value("path", "");
    const std::string property = c["property"].get<std::string>();
    const std::string what = "curve '" + path + "' " + property;
    const auto interpolation = ReadInterpolation(c, where);
    // Missing keys become a JSON null, which ReadKeys rejects with a message that names the curve.
    const nlohmann::json& keys = c.contains("keys") ? c["keys"] : nlohmann::json();
    for (size_t v = 0; v < kVectorProperties.size(); ++v) {
        const std::string base = kVectorProperties[v];
        // Three channels per vector property: "rotation.y" has v = 1, so first is 3, and axis 1
        // makes it 4, which is RotationY.
        const int first = static_cast<int>(v) * 3;
        if (property == base) {
            for (int axis = 0; axis < 3; ++axis) {
                // Each axis reads the same key list again and keeps its own component, under a
                // name with the axis added, such as "position.x".
                clip.curves.push_back(
                    {path, static_cast<Channel>(first + axis), base + "." + "xyz" [axis], {
                         ReadKeys(keys, axis, where, what), interpolation
                     }});
            }
            return;
        }
        for (int axis = 0; axis < 3; ++axis) {
            if (property == base + "." + "xyz"[axis]) {
                clip.curves.push_back({path,
                                       static_cast<Channel>(first + axis),
                                       property,
                                       {ReadKeys(keys, -1, where, what), interpolation}});
                return;
            }
        }
    }
    // Both sides of the first dot must be non-empty, because AnimatedProperties::Apply splits
    // there into prefix and name. Whether a handler takes the prefix is not checked at load time.
    const size_t dot = property.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == property.size()) {
        Fail(where, what +
                        ": the property must be position, rotation or scale (or one of "
                        "their .x/.y/.z), or a handled property such as material._Color");
    }
    clip.curves.push_back(
        {path, Channel::Property, property, {ReadKeys(keys, -1, where, what), interpolation}});
}

std::unique_ptr<Asset> LoadClip(const std::filesystem::path& file, std::string_view path) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(Resources::ReadFile(file));
    } catch (const nlohmann::json::exception& e) {
        Fail(path, std::string("not valid JSON: ") + e.what());
    }
    auto clip = AnimationClip::Parse(document, path);
    // Animation finds clips by name, so an unnamed one takes the last part of its path:
    // "Bikes/Idle" becomes "Idle".
    if (clip->name.empty()) {
        clip->name = std::filesystem::path(std::string(path)).filename().string();
    }
    return clip;
}

// The variable exists for its initialiser, which registers the loader during static
// initialisation.
const bool clipLoaderRegistered = [] {
    Resources::RegisterLoader<AnimationClip>({".anim"}, LoadClip);
    return true;
}();

}  // namespace

std::unique_ptr<AnimationClip> AnimationClip::Parse(const nlohmann::json& j,
                                                    std::string_view where) {
    if (!j.is_object()) {
        Fail(where, "the document must be an object");
    }
    static const std::array<const char*, 5> kKeys = {"name", "length", "wrapMode", "curves",
                                                     "events"};
    // Unknown keys are an error, so a misspelt "wrapmode" fails the load instead of leaving the
    // default mode in place.
    for (const auto& [key, value] : j.items()) {
        if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
            Fail(where, "'" + key +
                            "' is not a clip key (use name, length, wrapMode, curves, "
                            "events)");
        }
    }
    auto clip = std::make_unique<AnimationClip>();
    clip->name = j.value("name", "");
    if (j.contains("wrapMode")) {
        // A value that is not a string becomes "", which matches no mode and so ends in the same
        // error as an unknown name.
        const std::string mode = j["wrapMode"].is_string() ? j["wrapMode"].get<std::string>() : "";
        const auto it = std::find_if(kWrapModes.begin(), kWrapModes.end(),
                                     [&](const auto& m) { return mode == m.first; });
        if (it == kWrapModes.end()) {
            Fail(where, "wrapMode " + j["wrapMode"].dump() +
                            " is not Once, Loop, PingPong or ClampForever");
        }
        clip->wrapMode = it->second;
    }
    // Collects the latest key or event time, which becomes the length when the document gives
    // none: keys up to 1 and an event at 1.5 make a length of 1.5.
    float last = 0.0f;
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) {
            Fail(where, "curves must be an array");
        }
        for (const auto& c : j["curves"]) {
            ReadCurve(c, *clip, where);
        }
        for (const Curve& c : clip->curves) {
            last = std::max(last, c.curve.lastTime());
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) {
            Fail(where, "events must be an array");
        }
        for (const auto& e : j["events"]) {
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
                e["function"].get<std::string>().empty()) {
                Fail(where, "every event needs a \"function\" name, got " + e.dump());
            }
            const float time = Number(e.value("time", nlohmann::json(0)), where, "event time");
            clip->events.push_back({time, e["function"].get<std::string>()});
            last = std::max(last, time);
        }
        // Keeps the time order that the events field promises; being stable, it leaves events at
        // the same time in document order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    clip->length = j.contains("length") ? Number(j["length"], where, "length") : last;
    // Written as a negated comparison so that NaN is rejected along with negative values.
    if (!(clip->length >= 0.0f)) {
        Fail(where, "length must not be negative");
    }
    return clip;
}

float AnimationClip::WrapTime(double time, WrapMode mode) const {
    const double len = length;
    // An empty clip has just one moment to show, and fmod by zero below would give NaN.
    if (len <= 0.0) {
        return 0.0f;
    }
    switch (mode) {
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return static_cast<float>(std::clamp(time, 0.0, len));
        case WrapMode::Loop: {
            const double t = std::fmod(time, len);
            // fmod keeps the sign of the time, so backward play needs the shift: with length 2,
            // −0.5 becomes 1.5. A time of exactly 2 shows 0, the start of the next pass.
            return static_cast<float>(t < 0.0 ? t + len : t);
        }
        case WrapMode::PingPong: {
            double t = std::fmod(time, 2.0 * len);
            t = t < 0.0 ? t + 2.0 * len : t;
            // One period is there and back, twice the length. With length 2, time 3 is on the way
            // back and shows 4 − 3 = 1.
            return static_cast<float>(t <= len ? t : 2.0 * len - t);
        }
    }
    return 0.0f;
}

void AnimationClip::EventsBetween(double from, double to, WrapMode mode,
                                  std::vector<const Event*>& out) const {
    // A head that has not moved meets nothing, so a state held at speed 0 does not fire the event
    // it stands on again and again.
    if (events.empty() || from == to) {
        return;
    }
    const bool forward = to > from;
    const double lo = std::min(from, to);
    const double hi = std::max(from, to);
    const double len = length;
    // every moment of play time belongs to one pass: [from, to) forward, (to, from] back
    auto inPass = [&](double p) { return forward ? (p >= lo && p < hi) : (p > lo && p <= hi); };
    std::vector<std::pair<double, const Event*>> met;
    if (!Repeats(mode) || len <= 0.0) {
        // The pass leaves out its own end, so the clip's edge needs the extra test: with length 2,
        // going 1.9 to 2 still meets an event at 2.
        const double edge = forward ? len : 0.0;
        for (const Event& e : events) {
            // the head stops at the end (or, backward, at the start): arriving there counts
            const bool arrives =
                e.time == edge && (forward ? hi >= len && lo < len : lo <= 0.0 && hi > 0.0);
            if (inPass(e.time) || arrives) {
                met.emplace_back(e.time, &e);
            }
        }
    } else {
        const double period = mode == WrapMode::PingPong ? 2.0 * len : len;
        // Starts one repeat early because a Loop event at the clip's end falls on the start of the
        // next repeat. With length 2, going 2 to 2.1 begins in repeat 1, but the event at 2
        // belongs to repeat 0.
        const double first = std::floor(lo / period) - 1.0;
        const double last = std::floor(hi / period);
        // A step across more repeats than the limit adds no events at all, which bounds the work
        // done in one call.
        if (last - first > kMaxRepeatsPerPass) {
            return;
        }
        for (double k = first; k <= last; k += 1.0) {
            const double start = k * period;
            for (const Event& e : events) {
                if (mode == WrapMode::Loop) {
                    // an event at the end closes each pass; play begins at 0 with none closed
                    if (!(e.time >= len && start + e.time <= 0.0)) {
                        // With length 2, an event at 2 in repeat −1 would land on play time 0; the
                        // test leaves it out, so it does not fire as play starts.
                        met.emplace_back(start + e.time, &e);
                    }
                    continue;
                }
                // forward half meets [0, L), the way back (0, L]: each turn once
                if (e.time < len) {
                    // With length 2, an event at 0.5 is met at 0.5 and again at 3.5 on the way
                    // back. One at 2 comes from the second branch alone and one at 0 from this
                    // one, so neither is doubled at a turn.
                    met.emplace_back(start + e.time, &e);
                }
                if (e.time > 0.0) {
                    met.emplace_back(start + 2.0 * len - e.time, &e);
                }
            }
        }
        // The loop above gathers whole repeats; this cuts them down to the moments the head really
        // crossed.
        met.erase(
            std::remove_if(met.begin(), met.end(), [&](const auto& m) { return !inPass(m.first); }),
            met.end());
    }
    // Repeats and ping-pong halves are gathered out of order, so they are put in the order the
    // head meets them, latest first when it runs backward.
    std::stable_sort(met.begin(), met.end(), [&](const auto& a, const auto& b) {
        return forward ? a.first < b.first : a.first > b.first;
    });
    // Appends without clearing, which lets Animation::LateUpdate collect the events of several
    // states in one list.
    for (const auto& m : met) {
        out.push_back(m.second);
    }
}

}  // namespace engine
