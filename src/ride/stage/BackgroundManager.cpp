/*
 * Builds everything along the track for one stage and keeps it going under a moving camera.
 * GenerateBackground creates the stage object first, because its margin and length place the road
 * and the end point, then adds scenery, and bends the materials last, when the pieces exist. Road
 * and props are fixed pools held in lists ordered by z; Update moves the rearmost piece to the
 * front as the camera passes. Lava is the exception: its road pieces are laid once around the
 * stage's own track and are not recycled.
 */
#include "ride/stage/BackgroundManager.h"

#include <string>

#include "data/Constants.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "ride/rider/RiderController.h"
#include "ride/session/InGameManager.h"
#include "ride/stage/BackgroundLightingController.h"
#include "ride/stage/StageObjectController.h"

using GameTheme = UserConfig::GameTheme;

VONDREL_REGISTER(BackgroundManager) {
    cls.Field("roadObj", &BackgroundManager::roadObj)
        .Field("wheatFieldPropObj", &BackgroundManager::wheatFieldPropObj)
        .Field("junglePropObj", &BackgroundManager::junglePropObj)
        .Field("railroadPropObj", &BackgroundManager::railroadPropObj)
        .Field("lavaPropObj", &BackgroundManager::lavaPropObj)
        .Field("snowPropObj", &BackgroundManager::snowPropObj)
        .Field("railroadCanyonObj", &BackgroundManager::railroadCanyonObj)
        .Field("railroadSeaObj", &BackgroundManager::railroadSeaObj)
        .Field("endPointObj", &BackgroundManager::endPointObj)
        .Field("mainCam", &BackgroundManager::mainCam)
        .Field("rainFx", &BackgroundManager::rainFx)
        .Field("rainFogFx", &BackgroundManager::rainFogFx)
        .Field("rippleFx", &BackgroundManager::rippleFx)
        .Field("lavaFogFx", &BackgroundManager::lavaFogFx)
        .Field("snowFx", &BackgroundManager::snowFx)
        .Field("snowFogFx", &BackgroundManager::snowFogFx)
        .Field("playerFollowFx", &BackgroundManager::playerFollowFx)
        .Field("frontMargin", &BackgroundManager::frontMargin)
        .Field("length", &BackgroundManager::length);
}

namespace {

// glm takes w first, so this is no rotation.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

void PlayFx(engine::ParticleSystem* fx) {
    if (fx != nullptr) {
        fx->Play();
    }
}

}  // namespace

// The newest object takes over as the instance. OnDestroy clears the pointer only if it still
// names the object being destroyed, so an older one going away does not remove its successor.
void BackgroundManager::Awake() {
    instance = this;
}

void BackgroundManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void BackgroundManager::GenerateBackground(GameTheme theme, UserConfig::GameDifficulty difficulty,
                                           int stageIndex) {
    if (BackgroundLightingController* lighting = BackgroundLightingController::Instance()) {
        lighting->SetLightEnvironment(theme);
    }

    stageObject_ =
        StageObjectController::CreateStageObject(transform(), theme, difficulty, stageIndex);
    // Without a stage object both fields keep the values they had. Road and scenery are still
    // built from them, but no end point is placed.
    if (stageObject_ != nullptr) {
        frontMargin = stageObject_->FrontMargin();
        length = stageObject_->StageLength();
    }

    LayRoad(theme);

    if (InGameManager* session = InGameManager::Instance()) {
        if (stageObject_ != nullptr) {
            session->SetCurrentStageInfo(stageObject_->GameTime(), stageObject_->StageLength());
        } else {
            // The index counts from 0 and the message from 1, so index 4 is reported as stage 5.
            session->LeaveWithoutStage("stage " + std::to_string(stageIndex + 1) +
                                       " of this theme and difficulty could not be built");
        }
    }

    // without a stage there is no length: an end point at 0 would clear the ride at once
    if (endPointObj != nullptr && stageObject_ != nullptr) {
        if (engine::GameObject* endPoint = engine::Instantiate(endPointObj, transform())) {
            // This is the same length the session received, so the rider's progress reads 1 at the
            // end point.
            endPoint->transform()->SetPosition(glm::vec3(0.0f, 0.1f, length));
        }
    }

    GenerateThemeProp(theme);

    // Protects the two constant arrays from a theme out of range.
    const int t = static_cast<int>(theme);
    if (t >= 0 && t < UserConfig::themeCount) {
        // shared materials: pieces made later (recycled, picked up, hung) bend the same way
        InGameManager::SetCurvedShaderValue(
            gameObject()->GetComponentsInChildren<engine::Renderer>(),
            Constants::curvedShaderXValue[static_cast<size_t>(t)],
            Constants::curvedShaderYValue[static_cast<size_t>(t)]);
    }
}

// Does not check the theme index or the template; LayRoad does both before calling. A null result
// means the piece was not made, and callers leave it out of their list.
engine::Transform* BackgroundManager::PlaceRoad(int theme, float z) {
    engine::GameObject* piece =
        engine::Instantiate(roadObj[static_cast<size_t>(theme)], transform());
    if (piece == nullptr) {
        return nullptr;
    }
    piece->transform()->localPosition = glm::vec3(0.0f, 0.0f, z);
    piece->transform()->localRotation = kIdentity;
    return piece->transform();
}

void BackgroundManager::LayRoad(GameTheme theme) {
    const int t = static_cast<int>(theme);
    if (t < 0 || t >= static_cast<int>(roadObj.size()) ||
        roadObj[static_cast<size_t>(t)] == nullptr) {
        engine::Debug::LogError("BackgroundManager: no road template for theme " +
                                std::to_string(t) + "; the stage has no road");
        return;
    }
    if (theme == GameTheme::Lava) {
        // before the first segment and after the last: the segments carry their own track
        const float endDist = stageObject_ != nullptr ? stageObject_->GamePropEndDist() : 0.0f;
        // Adding 1 before truncating puts the last run-up piece behind z = 0. For example, a
        // margin of 100 and a piece length of 40 give int(3.5) = 3 pieces, at 60, 20 and -20.
        const int runUp = static_cast<int>(frontMargin / lavaRoadLength + 1.0f);
        for (int k = 1; k <= runUp; ++k) {
            if (engine::Transform* piece = PlaceRoad(t, frontMargin - lavaRoadLength * k)) {
                lavaRoadList_.push_back(piece);
            }
        }
        // Truncation drops a partial piece. With length 1000, endDist 900, a run-out of 200 and
        // pieces of 40, 300 / 40 gives 7 pieces, from 900 to 1140. A negative count simply lays
        // none.
        const int runOut = static_cast<int>((length - endDist + lavaRunOut) / lavaRoadLength);
        for (int i = 0; i < runOut; ++i) {
            if (engine::Transform* piece = PlaceRoad(t, endDist + lavaRoadLength * i)) {
                lavaRoadList_.push_back(piece);
            }
        }
        return;
    }
    // Laid in rising z from 0, which gives roadList the order Recycle depends on.
    for (int i = 0; i < roadPoolSize; ++i) {
        if (engine::Transform* piece =
                PlaceRoad(t, static_cast<float>(Constants::roadLength * i))) {
            roadList.push_back(piece);
        }
    }
}

// Returns a pointer to this object's own list, not a copy, so it is valid only while the manager
// lives. Null stands for a value that is no theme.
const std::vector<engine::Prefab*>* BackgroundManager::PropList(GameTheme theme) const {
    switch (theme) {
        case GameTheme::WheatField:
            return &wheatFieldPropObj;
        case GameTheme::Jungle:
            return &junglePropObj;
        case GameTheme::Railroad:
            return &railroadPropObj;
        case GameTheme::Lava:
            return &lavaPropObj;
        case GameTheme::Snow:
            return &snowPropObj;
        default:
            return nullptr;
    }
}

void BackgroundManager::GenerateThemeProp(GameTheme theme) {
    const std::vector<engine::Prefab*>* props = PropList(theme);
    // Checked before the weather effects start, so a theme without props gets neither. It also
    // keeps the random pick below from drawing out of an empty range.
    if (props == nullptr || props->empty()) {
        engine::Debug::LogError("BackgroundManager: theme " +
                                std::to_string(static_cast<int>(theme)) +
                                " has no scenery props; the roadside stays empty");
        return;
    }
    switch (theme) {
        case GameTheme::Jungle:
            PlayFx(rainFx);
            PlayFx(rainFogFx);
            PlayFx(rippleFx);
            break;
        case GameTheme::Lava:
            PlayFx(lavaFogFx);
            break;
        case GameTheme::Snow:
            PlayFx(snowFogFx);
            PlayFx(snowFx);
            break;
        default:
            break;
    }
    const glm::quat hungRotation = engine::Transform::EulerToQuat(glm::vec3(-90.0f, 180.0f, 0.0f));
    for (int slot = 0; slot < propPoolSize; ++slot) {
        // The first prop stands one propLength behind the start and the second at 0, so the
        // roadside is filled behind the rider from the first frame.
        const float z = static_cast<float>(Constants::propLength * (slot - 1));
        // Used directly as an index, so it relies on Range leaving out its upper bound. Picks are
        // independent, and the same prop can appear several times in a row.
        const int pick = engine::Random::Range(0, static_cast<int>(props->size()));
        engine::GameObject* prop =
            engine::Instantiate((*props)[static_cast<size_t>(pick)], transform());
        if (prop == nullptr) {
            continue;
        }
        if (theme == GameTheme::Railroad) {
            for (engine::Prefab* hung : {railroadCanyonObj, railroadSeaObj}) {
                if (hung == nullptr) {
                    continue;
                }
                // Hung on the prop and placed in its local space, so the canyon and sea pieces
                // travel along when Recycle moves the prop.
                if (engine::GameObject* piece = engine::Instantiate(hung, prop->transform())) {
                    piece->transform()->localPosition = glm::vec3(0.0f, 0.0f, 30.0f);
                    piece->transform()->localRotation = hungRotation;
                }
            }
        }
        prop->transform()->SetPosition(glm::vec3(0.0f, 0.0f, z));
        prop->transform()->SetRotation(kIdentity);
        themePropList.push_back(prop->transform());
    }
}

// Expects the list in rising z, so the front entry is the one farthest back. With pieces at 90,
// 190 and 290, a step of 100, a camera at 130 and a recycle distance of 30, the limit is 100: the
// first piece moves to 390 and the list becomes 190, 290, 390. A call moves one piece at most, and
// a piece exactly on the limit stays.
void BackgroundManager::Recycle(std::vector<engine::Transform*>& list, float cameraZ, float step) {
    if (list.empty()) {
        return;
    }
    engine::Transform* first = list.front();
    if (!(first->position().z < cameraZ - recycleDistance)) {
        return;
    }
    list.erase(list.begin());
    // Read after the erase, so back() is another piece. When the moved piece was the only one, it
    // advances from its own position.
    const float frontZ = list.empty() ? first->position().z : list.back()->position().z;
    first->SetPosition(glm::vec3(0.0f, 0.0f, frontZ + step));
    list.push_back(first);
}

void BackgroundManager::Update() {
    if (mainCam != nullptr) {
        const float cameraZ = mainCam->transform()->position().z;
        // After a Lava road LayRoad has added nothing to roadList, so this returns at once if the
        // list is empty.
        Recycle(roadList, cameraZ, static_cast<float>(Constants::roadLength));
        Recycle(themePropList, cameraZ, static_cast<float>(Constants::propLength));
    }
    if (playerFollowFx != nullptr) {
        if (const RiderController* rider = RiderController::Instance()) {
            // Only z follows the rider; x and y stay 0, so the effect keeps to the middle of the
            // track when the rider steers or jumps.
            playerFollowFx->SetPosition(glm::vec3(0.0f, 0.0f, rider->transform()->position().z));
        }
    }
}
