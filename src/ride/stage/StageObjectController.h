#pragma once
// The root of a stage object template (one per theme, difficulty and stage,
// at "Prefab/Stage/<Difficulty>/<Theme>/StageObject<index>"). It holds the
// stage's time limit and length and the ordered list of track segments, lays
// the segments end to end from frontMargin, and keeps the star of exactly one
// segment and the boost chargers of the listed ones. The same segment
// templates serve many stages.
//
// Every segment template has three direct children: "EndPoint" (its local z is
// the segment's length), "Star" and "BoostCharger".

#include <string>
#include <vector>

#include "data/UserConfig.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine

class StageObjectController : public engine::Component {
    VONDREL_CLASS(StageObjectController)

    /// "Prefab/Stage/" + difficulty + "/" + theme + "/StageObject" + index (no leading
    /// zeros); empty when the theme or difficulty is not one of the catalogue's.
    static std::string StageObjectPath(UserConfig::GameTheme theme,
                                       UserConfig::GameDifficulty difficulty, int stageIndex);

    /// Loads the stage's template, builds it under parent at local 0 with no rotation and
    /// lays its segments. nullptr (and a log line) when the stage has no template.
    static StageObjectController* CreateStageObject(engine::Transform* parent,
                                                    UserConfig::GameTheme theme,
                                                    UserConfig::GameDifficulty difficulty,
                                                    int stageIndex);

    /// Lays every segment of gamePropObj end to end under this object, starting at
    /// frontMargin, and sets gamePropEndDist to where the last one ends.
    void GenerateGameProp();

    /// Seconds on the clock at the start.
    float GameTime() const { return gameTime; }
    void SetGameTime(float value) { gameTime = value; }
    /// z of the end point, units.
    float StageLength() const { return stageLength; }
    void SetStageLength(float value) { stageLength = value; }
    /// z where the first segment starts, units.
    float FrontMargin() const { return frontMargin; }
    void SetFrontMargin(float value) { frontMargin = value; }
    const std::vector<engine::Prefab*>& GamePropObj() const { return gamePropObj; }
    void SetGamePropObj(std::vector<engine::Prefab*> value) { gamePropObj = std::move(value); }
    /// z where the last segment ends; valid after GenerateGameProp.
    float GamePropEndDist() const { return gamePropEndDist; }

    float gameTime = 60.0f;
    float stageLength = 1000.0f;
    float frontMargin = 50.0f;
    /// The track segments in riding order.
    std::vector<engine::Prefab*> gamePropObj;
    /// The one segment whose star stays; any other value leaves the stage without one.
    int starIndex = 0;
    /// The segments whose boost charger stays; a segment listed twice keeps it once.
    std::vector<int> boostIndex;
    float gamePropEndDist = 0.0f;
};
