/*
 * Turns a controller's JSON into parameters, layers, states and transitions, and stops at the
 * first mistake it detects. The loader registered at start-up parses the file's text and hands the
 * document to Parse, which reads the parameters first and then the layers. ReadLayer in turn reads
 * its states before its default state and transitions. That order matters, since names are checked
 * against what has already been read: state names become indices within their layer, while
 * parameter names stay strings.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <filesystem>

#include "engine/animation/AnimationClip.h"
#include "engine/core/LoadContext.h"

namespace engine {
namespace {

using Controller = AnimatorController;

// Being noreturn lets callers go on after a failed check without a fallback value, and lets
// StateIndex end without a return.
[[noreturn]] void Fail(std::string_view where, const std::string& what) {
    throw AssetError("animator controller " + std::string(where) + ": " + what);
}

// Booleans count as 1 or 0, so a bool parameter can write "default": true and still be stored in
// the float defaultValue.
float Number(const nlohmann::json& j, std::string_view where, const std::string& what) {
    if (!j.is_number() && !j.is_boolean()) {
        Fail(where, what + " must be a number, got " + j.dump());
    }
    return j.is_boolean() ? (j.get<bool>() ? 1.0f : 0.0f) : j.get<float>();
}

std::string String(const nlohmann::json& j, const char* key, std::string_view where,
                   const std::string& what) {
    // The order of these tests matters: contains is false for anything but an object, so j[key] is
    // only reached when the key exists. An empty string is refused like a missing one.
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) {
        Fail(where, what + " needs a \"" + key + "\" string, got " + j.dump());
    }
    return j[key].get<std::string>();
}

// Serves both single-clip states and blend motions. A failed load throws, so the clip pointers
// stored from here are not null.
const AnimationClip* Clip(const nlohmann::json& j, std::string_view where,
                          const std::string& what) {
    const std::string path = String(j, "clip", where, what);
    const auto* clip = Resources::Load<AnimationClip>(path);
    if (clip == nullptr) {
        Fail(where, what + " names clip '" + path + "', which does not exist or does not load");
    }
    return clip;
}

// Looks only at parameters already stored in the controller, which is why Parse fills them all
// before it reads a layer.
void CheckParameter(const Controller& c, const std::string& name, std::string_view where,
                    const std::string& what) {
    if (c.FindParameter(name) == nullptr) {
        Fail(where, what + " names parameter '" + name + "', which is not declared");
    }
}

Controller::State ReadState(const nlohmann::json& j, const Controller& c, std::string_view where) {
    Controller::State s;
    s.name = String(j, "name", where, "a state");
    const std::string what = "state " + s.name;
    if (j.contains("speed")) {
        s.speed = Number(j["speed"], where, what + " speed");
    }
    if (j.contains("speedParameter")) {
        s.speedParameter = String(j, "speedParameter", where, what);
        CheckParameter(c, s.speedParameter, where, what);
    }
    // The two tests are equal when both keys are present or both are absent, so this refuses a
    // state with two sources as well as one with none.
    if (j.contains("blend") == j.contains("clip")) {
        Fail(where, what + " needs either a \"clip\" or a \"blend\"");
    }
    if (j.contains("clip")) {
        // A single-clip state returns with blendParameter and motions empty; the empty
        // blendParameter is what tells it from a blend.
        s.clip = Clip(j, where, what);
        return s;
    }
    const nlohmann::json& blend = j["blend"];
    s.blendParameter = String(blend, "parameter", where, what + " blend");
    CheckParameter(c, s.blendParameter, where, what);
    if (!blend.contains("motions") || !blend["motions"].is_array() || blend["motions"].empty()) {
        Fail(where, what + " blend needs a non-empty \"motions\" array");
    }
    for (const auto& m : blend["motions"]) {
        // A missing threshold turns into a JSON null, which Number refuses, so each motion has to
        // state one. The braces evaluate left to right, so Clip has already rejected an entry that
        // is not an object before m.value runs.
        s.motions.push_back(
            {Clip(m, where, what + " motion"),
             Number(m.value("threshold", nlohmann::json()), where, what + " motion threshold")});
    }
    // The file may list motions in any order: thresholds 1, -1, 0 end up as -1, 0, 1. Motions with
    // equal thresholds keep their order in the file.
    std::stable_sort(s.motions.begin(), s.motions.end(),
                     [](const auto& a, const auto& b) { return a.threshold < b.threshold; });
    return s;
}

// The result is a position in this layer's states, so it holds only while that vector keeps its
// order. If two states share a name, the first one is found.
int StateIndex(const Controller::Layer& layer, const std::string& name, std::string_view where) {
    for (size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    Fail(where, "layer " + layer.name + " has no state '" + name + "'");
}

// The declared type of the parameter decides which keys are accepted: floats and ints need a
// comparison, bools and triggers take none.
Controller::Condition ReadCondition(const nlohmann::json& j, const Controller& c,
                                    std::string_view where) {
    using Mode = Controller::Condition::Mode;
    Controller::Condition cond;
    cond.parameter = String(j, "parameter", where, "a condition");
    CheckParameter(c, cond.parameter, where, "a condition");
    // CheckParameter has thrown for an undeclared name, so the lookup cannot return null here.
    const auto type = c.FindParameter(cond.parameter)->type;
    const std::pair<const char*, Mode> comparisons[] = {{"greater", Mode::Greater},
                                                        {"less", Mode::Less},
                                                        {"equals", Mode::Equals},
                                                        {"notEqual", Mode::NotEqual}};
    // A condition holds one comparison. If several keys are present, the first in table order is
    // used: "greater": 1 with "less": 5 keeps only greater than 1.
    for (const auto& [key, mode] : comparisons) {
        if (j.contains(key)) {
            if (type != Controller::ParameterType::Float &&
                type != Controller::ParameterType::Int) {
                Fail(where, "condition on " + cond.parameter + ": only floats and ints compare");
            }
            cond.mode = mode;
            cond.threshold = Number(j[key], where, "condition threshold");
            return cond;
        }
    }
    if (type == Controller::ParameterType::Float || type == Controller::ParameterType::Int) {
        Fail(where, "condition on " + cond.parameter + " needs greater, less, equals or notEqual");
    }
    if (j.contains("is") && !j["is"].is_boolean()) {
        Fail(where, "condition on " + cond.parameter + ": \"is\" must be true or false");
    }
    // A missing "is" and "is": true both give If; only an explicit false gives IfNot.
    cond.mode = j.contains("is") && !j["is"].get<bool>() ? Mode::IfNot : Mode::If;
    if (cond.mode == Mode::IfNot && type == Controller::ParameterType::Trigger) {
        Fail(where, "condition on trigger " + cond.parameter + " cannot test for false");
    }
    return cond;
}

Controller::Layer ReadLayer(const nlohmann::json& j, const Controller& c, std::string_view where) {
    Controller::Layer layer;
    layer.name = j.value("name", "Base");
    if (j.contains("weight")) {
        layer.weight = Number(j["weight"], where, "layer weight");
    }
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
        Fail(where, "layer " + layer.name + " needs a non-empty \"states\" array");
    }
    // All states must be in place before the default state and the transitions are read, because
    // StateIndex searches layer.states.
    for (const auto& s : j["states"]) {
        layer.states.push_back(ReadState(s, c, where));
    }
    // Without a "defaultState" the first state is used; it exists because an empty array was
    // refused above.
    layer.defaultState = j.contains("defaultState")
                             ? StateIndex(layer, String(j, "defaultState", where, "a layer"), where)
                             : 0;
    for (const auto& t : j.value("transitions", nlohmann::json::array())) {
        Controller::Transition tr;
        const std::string from = String(t, "from", where, "a transition");
        // "Any" is taken before the state lookup, so a state with that name can be a target but
        // not a named source.
        tr.from = from == "Any" ? -1 : StateIndex(layer, from, where);
        tr.to = StateIndex(layer, String(t, "to", where, "a transition"), where);
        for (const auto& cond : t.value("conditions", nlohmann::json::array())) {
            tr.conditions.push_back(ReadCondition(cond, c, where));
        }
        if (t.contains("exitTime")) {
            tr.hasExitTime = true;
            tr.exitTime = Number(t["exitTime"], where, "exitTime");
        }
        // A missing duration means 0, and a negative one is raised to 0, so -0.2 gives no
        // cross-fade.
        tr.duration = std::max(
            0.0f, Number(t.value("duration", nlohmann::json(0)), where, "transition duration"));
        tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
        // With neither a condition nor an exit time, nothing would say when the transition is due.
        if (!tr.hasExitTime && tr.conditions.empty()) {
            Fail(where, "a transition from " + from + " needs conditions or an exitTime");
        }
        layer.transitions.push_back(std::move(tr));
    }
    return layer;
}

// The file is what gets read, while path only labels errors. JSON syntax errors are rethrown as
// AssetError, so they carry that label too.
std::unique_ptr<Asset> LoadController(const std::filesystem::path& file, std::string_view path) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(Resources::ReadFile(file));
    } catch (const nlohmann::json::exception& e) {
        Fail(path, std::string("not valid JSON: ") + e.what());
    }
    return AnimatorController::Parse(document, path);
}

// The bool exists so that its initializer runs at start-up and registers the loader.
const bool controllerLoaderRegistered = [] {
    Resources::RegisterLoader<AnimatorController>({".controller"}, LoadController);
    return true;
}();

}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::Parse(const nlohmann::json& j,
                                                              std::string_view where) {
    if (!j.is_object()) {
        Fail(where, "the document must be an object");
    }
    // Owned from the start, so an error thrown halfway frees the partly filled controller.
    auto c = std::make_unique<AnimatorController>();
    for (const auto& p : j.value("parameters", nlohmann::json::array())) {
        Parameter param;
        param.name = String(p, "name", where, "a parameter");
        const std::string type = p.value("type", "float");
        if (type == "float") {
            param.type = ParameterType::Float;
        } else if (type == "int") {
            param.type = ParameterType::Int;
        } else if (type == "bool") {
            param.type = ParameterType::Bool;
        } else if (type == "trigger") {
            param.type = ParameterType::Trigger;
        } else {
            Fail(where, "parameter " + param.name + ": type '" + type +
                            "' is not float, int, bool or trigger");
        }
        if (p.contains("default")) {
            param.defaultValue = Number(p["default"], where, "parameter default");
        }
        // The check comes before push_back, or the parameter would find itself. A second entry of
        // the same name could never be reached, as FindParameter returns the first match.
        if (c->FindParameter(param.name) != nullptr) {
            Fail(where, "parameter " + param.name + " is declared twice");
        }
        c->parameters.push_back(param);
    }
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
        Fail(where, "needs a non-empty \"layers\" array");
    }
    // The layers receive the controller while it is still being built; its parameters are complete
    // by now.
    for (const auto& layer : j["layers"]) {
        c->layers.push_back(ReadLayer(layer, *c, where));
    }
    return c;
}

// The pointer refers into the parameters vector, so adding or removing parameters can invalidate
// it. An undeclared name gives null.
const AnimatorController::Parameter* AnimatorController::FindParameter(
    std::string_view name) const {
    for (const Parameter& p : parameters) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

}  // namespace engine
