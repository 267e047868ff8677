#pragma once
// The stage builder. At ride start it loads the stage object (which lays the
// segments), lays the road, places the end point, scatters the theme's scenery
// props, hands the session the time limit and length, and bends everything
// with the theme's curved-world values. Every frame it moves the road piece
// and the prop that fell 80 units behind the camera to the front, so a pool
// of 30 road pieces and 8 props rides along with the bike.
//
// Lava is different: its segments carry their own track, so the lava road is
// laid only before the first segment and after the last one, and it stays put.
//
// Exists once in the ride scene; Instance() is set in Awake and cleared when it
// is destroyed.

#include <array>
#include <vector>

#include "data/UserConfig.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Camera;
class ParticleSystem;
class Prefab;
class Transform;
}  // namespace engine

class StageObjectController;

class BackgroundManager : public engine::Component {
    VONDREL_CLASS(BackgroundManager)
    static BackgroundManager* Instance() { return instance; }

    /// Road pieces recycled for every theme but Lava.
    static constexpr int roadPoolSize = 30;
    /// Prop slots at z = −60, 0, 60 … 360.
    static constexpr int propPoolSize = 8;
    /// A piece or prop this far behind the camera moves to the front.
    static constexpr float recycleDistance = 80.0f;
    /// Length of the lava road piece, units.
    static constexpr float lavaRoadLength = 20.0f;
    /// The lava road runs this far past the last segment beyond the stage length.
    static constexpr float lavaRunOut = 200.0f;

    /// Builds the stage (lighting, stage object, road, end point, props, curved world)
    /// and calls InGameManager::SetCurrentStageInfo once.
    void GenerateBackground(UserConfig::GameTheme theme, UserConfig::GameDifficulty difficulty,
                            int stageIndex);
    /// The 8 scenery props of the theme, with its weather and (Railroad) the canyon and sea.
    void GenerateThemeProp(UserConfig::GameTheme theme);

    /// The stage object built by GenerateBackground, or nullptr.
    StageObjectController* StageObject() const { return stageObject_; }
    /// The lava road pieces (they stay where they are laid).
    const std::vector<engine::Transform*>& LavaRoadList() const { return lavaRoadList_; }

    // --- scene settings ---
    /// One road piece template per theme, indexed by GameTheme.
    std::vector<engine::Prefab*> roadObj;
    /// The scenery props of each theme; one is picked at random for each slot.
    std::vector<engine::Prefab*> wheatFieldPropObj;
    std::vector<engine::Prefab*> junglePropObj;
    std::vector<engine::Prefab*> railroadPropObj;
    std::vector<engine::Prefab*> lavaPropObj;
    std::vector<engine::Prefab*> snowPropObj;
    /// Hung under every Railroad prop.
    engine::Prefab* railroadCanyonObj = nullptr;
    engine::Prefab* railroadSeaObj = nullptr;
    /// The finish pad, placed at (0, 0.1, stage length).
    engine::Prefab* endPointObj = nullptr;
    /// The ride camera; recycling measures from its z.
    engine::Camera* mainCam = nullptr;
    engine::ParticleSystem* rainFx = nullptr;
    engine::ParticleSystem* rainFogFx = nullptr;
    engine::ParticleSystem* rippleFx = nullptr;
    engine::ParticleSystem* lavaFogFx = nullptr;
    engine::ParticleSystem* snowFx = nullptr;
    engine::ParticleSystem* snowFogFx = nullptr;
    /// Kept level with the rider (the weather emitters hang under it).
    engine::Transform* playerFollowFx = nullptr;

    // --- state ---
    /// The recycled road pieces and props, front-most last.
    std::vector<engine::Transform*> roadList;
    std::vector<engine::Transform*> themePropList;
    /// Copies of the stage object's front margin and stage length.
    float frontMargin = 0.0f;
    float length = 0.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    const std::vector<engine::Prefab*>* PropList(UserConfig::GameTheme theme) const;
    engine::Transform* PlaceRoad(int theme, float z);
    void LayRoad(UserConfig::GameTheme theme);
    /// Moves the first of list to the front (last z + step) when it is behind the camera.
    static void Recycle(std::vector<engine::Transform*>& list, float cameraZ, float step);

    static inline BackgroundManager* instance = nullptr;
    StageObjectController* stageObject_ = nullptr;
    std::vector<engine::Transform*> lavaRoadList_;
};
