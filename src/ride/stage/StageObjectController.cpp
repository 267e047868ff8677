/*
 * Turns a theme, a difficulty and a stage index into a built stage. CreateStageObject gets the
 * path from StageObjectPath, loads and instantiates the template found there, and has
 * GenerateGameProp lay the segments before it returns the controller. A failure before the laying
 * returns nullptr, so a caller that receives a controller can read gamePropEndDist at once.
 * Segments are placed by a running z that starts at frontMargin and grows by the local z of each
 * segment's EndPoint.
 */
#include "ride/stage/StageObjectController.h"

#include <algorithm>
#include <string>

#include "data/Constants.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

VONDREL_REGISTER(StageObjectController) {
    cls.Field("gameTime", &StageObjectController::gameTime)
        .Field("stageLength", &StageObjectController::stageLength)
        .Field("frontMargin", &StageObjectController::frontMargin)
        .Field("gamePropObj", &StageObjectController::gamePropObj)
        .Field("starIndex", &StageObjectController::starIndex)
        .Field("boostIndex", &StageObjectController::boostIndex)
        .Field("gamePropEndDist", &StageObjectController::gamePropEndDist);
}

// The range check comes first because both values index the path tables, and an enum cast from a
// stray number would read outside them. stageIndex is not checked here; a number without a
// template shows up when CreateStageObject loads the path.
std::string StageObjectController::StageObjectPath(UserConfig::GameTheme theme,
                                                   UserConfig::GameDifficulty difficulty,
                                                   int stageIndex) {
    const int t = static_cast<int>(theme);
    const int d = static_cast<int>(difficulty);
    if (t < 0 || t >= UserConfig::themeCount || d < 0 || d >= UserConfig::difficultyCount) {
        return {};
    }
    return std::string("Prefab/Stage/") + Constants::difficultyPathStr[static_cast<size_t>(d)] +
           "/" + Constants::themePathStr[static_cast<size_t>(t)] + "/StageObject" +
           std::to_string(stageIndex);
}

StageObjectController* StageObjectController::CreateStageObject(
    engine::Transform* parent, UserConfig::GameTheme theme, UserConfig::GameDifficulty difficulty,
    int stageIndex) {
    const std::string path = StageObjectPath(theme, difficulty, stageIndex);
    if (path.empty()) {
        engine::Debug::LogError("StageObjectController: theme " +
                                std::to_string(static_cast<int>(theme)) + " / difficulty " +
                                std::to_string(static_cast<int>(difficulty)) +
                                " is not a stage of the catalogue; no stage is built");
        return nullptr;
    }
    const auto* prefab = engine::Resources::Load<engine::Prefab>(path);
    if (prefab == nullptr) {
        engine::Debug::LogError("StageObjectController: no stage object at " + path +
                                "; no stage is built");
        return nullptr;
    }
    engine::GameObject* stage = engine::Instantiate(prefab, parent);
    if (stage == nullptr) {
        return nullptr;
    }
    stage->transform()->localPosition = glm::vec3(0.0f);
    stage->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    auto* controller = stage->GetComponent<StageObjectController>();
    if (controller == nullptr) {
        engine::Debug::LogError("StageObjectController: template " + path +
                                " has no StageObjectController on its root; no stage is built");
        // The object already hangs under parent at this point, so without the destroy it would
        // stay in the scene with no controller to lay its segments.
        engine::GameObject::Destroy(stage);
        return nullptr;
    }
    controller->GenerateGameProp();
    return controller;
}

// With frontMargin 50 and two segments 40 and 60 long, they land at z 50 and 90 and
// gamePropEndDist becomes 150. An empty list leaves it at frontMargin. Segments from an earlier
// call are not removed, so a second call would lay another set over the first.
void StageObjectController::GenerateGameProp() {
    float z = frontMargin;
    for (size_t i = 0; i < gamePropObj.size(); ++i) {
        const int index = static_cast<int>(i);
        engine::GameObject* segment = engine::Instantiate(gamePropObj[i], transform());
        if (segment == nullptr) {
            engine::Debug::LogError("StageObjectController: segment " + std::to_string(index) +
                                    " of the stage could not be built; it is left out");
            // z stays as it is, so the next segment takes this place. The index still advances,
            // which keeps starIndex and boostIndex meaning positions in gamePropObj.
            continue;
        }
        engine::Transform* segmentTransform = segment->transform();
        segmentTransform->localPosition = glm::vec3(0.0f, 0.0f, z);
        segmentTransform->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);

        if (engine::Transform* star = segmentTransform->Find("Star")) {
            // Written for both outcomes, so the state saved in the shared template does not
            // matter; a starIndex of -1 matches no segment.
            star->gameObject()->SetActive(index == starIndex);
        } else {
            engine::Debug::LogDebug("No Star");
        }
        if (engine::Transform* boost = segmentTransform->Find("BoostCharger")) {
            boost->gameObject()->SetActive(false);
            if (std::find(boostIndex.begin(), boostIndex.end(), index) != boostIndex.end()) {
                boost->gameObject()->SetActive(true);
            }
        } else {
            engine::Debug::LogDebug("No Boost");
        }
        if (const engine::Transform* end = segmentTransform->Find("EndPoint")) {
            z += end->localPosition.z;
        } else {
            // a content fault: the next segment would overlap this one
            engine::Debug::LogError("StageObjectController: segment " + segment->name() +
                                    " has no EndPoint child; its length counts as 0");
        }
    }
    gamePropEndDist = z;
}
