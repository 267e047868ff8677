// Stage objects: the resource path of a stage, loading it under the builder,
// and laying its segments end to end with one star and the listed boost
// chargers. The stages and segments are small templates of the test's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "ride/stage/StageObjectController.h"
#include "support/AssetFolder.h"
#include "support/TempStore.h"
#include "support/WorldFixture.h"

namespace {

using Theme = UserConfig::GameTheme;
using Difficulty = UserConfig::GameDifficulty;
using nlohmann::json;

/// A segment of the given length; the star and the boost charger can be left out.
json Segment(float length, bool star = true, bool boost = true) {
    // EndPoint's z is the length of the segment, and the next segment starts there. json::array is
    // spelled out so that the single child stays a list of one object.
    json children = json::array({{{"name", "EndPoint"}, {"position", {0, 0, length}}}});
    if (star) {
        children.push_back({{"name", "Star"}});
    }
    if (boost) {
        children.push_back({{"name", "BoostCharger"}});
    }
    // In nlohmann, a brace list whose items are all pairs starting with a string becomes an
    // object, so this yields an object with the keys name and children.
    return {{"name", "Segment"}, {"children", children}};
}

// Both lists arrive as ready json: segments holds resource paths such as "Seg/A", and boostIndex
// holds positions in that list. Nothing is checked here, so a test can pass indices that fit no
// segment.
json Stage(float gameTime, float stageLength, float frontMargin, const json& segments,
           int starIndex, const json& boostIndex) {
    // The position and rotation are deliberately not neutral. With zeros here, a builder that kept
    // the template's pose would look the same as one that resets it.
    return {{"name", "StageObject"},
            {"position", {5, 6, 7}},  // the builder puts it at its own origin
            {"rotation", {0, 90, 0}},
            {"components",
             {{{"class", "StageObjectController"},
               {"gameTime", gameTime},
               {"stageLength", stageLength},
               {"frontMargin", frontMargin},
               {"gamePropObj", segments},
               {"starIndex", starIndex},
               {"boostIndex", boostIndex}}}}};
}

// Tests write their templates as files, then load them through StageObjectController, so the
// parsing and the layout are exercised together. gtest makes a new fixture object for each test.
class StageObjectTest : public testing_support::WorldFixture {
protected:
    // The path is the resource path as the loader is given it, without an extension. The .json is
    // added here only.
    void Write(const std::string& path, const json& doc) {
        assets.Write(path + ".json", doc.dump());
    }

    /// Builds Prefab/Stage/Easy/WheatField/StageObject0 with these segments under a parent.
    StageObjectController* Build(const json& segments, int starIndex, const json& boostIndex,
                                 float frontMargin = 50.0f) {
        // The path is the same on every call, so a test that builds twice must clear the resource
        // cache in between. The 60 and 1000 are fillers that no layout test reads.
        Write("Prefab/Stage/Easy/WheatField/StageObject0",
              Stage(60, 1000, frontMargin, segments, starIndex, boostIndex));
        // Each call replaces parent with a new object. After DestroyAll the old pointer is dead,
        // and this is where it becomes usable again.
        parent = engine::GameObject::Create("Background");
        return StageObjectController::CreateStageObject(parent->transform(), Theme::WheatField,
                                                        Difficulty::Easy, 0);
    }

    // The stage template has no children of its own, so the children found here are just the laid
    // segments, in list order. Index i is therefore the i that starIndex and boostIndex refer to.
    static std::vector<engine::Transform*> Segments(StageObjectController* stage) {
        return stage->transform()->children();
    }
    // The result of Find is used without a null check, so ask only for a child that the segment's
    // template has.
    static bool ChildActive(engine::Transform* segment, const char* name) {
        return segment->Find(name)->gameObject()->activeSelf();
    }

    engine_test::AssetFolder assets;
    // Null until Build or the test itself creates the object. The fixture does not delete it; it
    // goes with the world's other objects.
    engine::GameObject* parent = nullptr;
};

TEST(StageObjectPath, IsDifficultyThemeAndTheIndexWithoutLeadingZeros) {
    struct Case {
        Theme theme;
        Difficulty difficulty;
        int index;
        const char* path;
    };
    // Indices of one and two digits are mixed: 5 must not become 05, 12 must keep both digits, and
    // 0 must still be written as a digit.
    const Case cases[] = {
        {Theme::Jungle, Difficulty::Normal, 5, "Prefab/Stage/Normal/Jungle/StageObject5"},
        {Theme::WheatField, Difficulty::Easy, 3, "Prefab/Stage/Easy/WheatField/StageObject3"},
        {Theme::Snow, Difficulty::Hard, 12, "Prefab/Stage/Hard/Snow/StageObject12"},
        {Theme::Railroad, Difficulty::Easy, 0, "Prefab/Stage/Easy/Railroad/StageObject0"},
        {Theme::Lava, Difficulty::Hard, 19, "Prefab/Stage/Hard/Lava/StageObject19"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageObjectController::StageObjectPath(c.theme, c.difficulty, c.index), c.path);
    }
    // values from outside the catalogue name no path at all
    EXPECT_EQ(StageObjectController::StageObjectPath(Theme::Count, Difficulty::Easy, 0), "");
    // A negative value lies below the range, so comparing with Count alone would not catch it.
    EXPECT_EQ(StageObjectController::StageObjectPath(static_cast<Theme>(-1), Difficulty::Easy, 0),
              "");
    // The theme is good here, which shows that a bad difficulty is enough by itself to empty the
    // path.
    EXPECT_EQ(StageObjectController::StageObjectPath(Theme::Lava, static_cast<Difficulty>(3), 0),
              "");
}

TEST_F(StageObjectTest, StageThreeAndStageTwelveLoadTheirOwnTemplates) {
    // StageObject03 would be loaded if the index were padded, and StageObject1 or StageObject2 if
    // only one digit of 12 were used. Their time and length of 1 match neither expected stage, so
    // a mix-up shows in the values.
    for (const char* decoy : {"StageObject03", "StageObject1", "StageObject2"}) {
        Write(std::string("Prefab/Stage/Hard/Lava/") + decoy,
              Stage(1, 1, 0, json::array(), 0, json::array()));
    }
    // The segment list is empty, so no segment files are needed and only the stage's own fields
    // matter.
    Write("Prefab/Stage/Hard/Lava/StageObject3",
          Stage(33, 300, 10, json::array(), 0, json::array()));
    Write("Prefab/Stage/Hard/Lava/StageObject12",
          Stage(44, 1200, 20, json::array(), 0, json::array()));
    parent = engine::GameObject::Create("Background");
    StageObjectController* three = StageObjectController::CreateStageObject(
        parent->transform(), Theme::Lava, Difficulty::Hard, 3);
    StageObjectController* twelve = StageObjectController::CreateStageObject(
        parent->transform(), Theme::Lava, Difficulty::Hard, 12);
    ASSERT_NE(three, nullptr);
    ASSERT_NE(twelve, nullptr);
    EXPECT_FLOAT_EQ(three->GameTime(), 33.0f);
    EXPECT_FLOAT_EQ(three->StageLength(), 300.0f);
    EXPECT_FLOAT_EQ(twelve->GameTime(), 44.0f);
    EXPECT_FLOAT_EQ(twelve->StageLength(), 1200.0f);
    // under the parent, at its origin, unturned, whatever the template says
    EXPECT_EQ(three->transform()->parent(), parent->transform());
    EXPECT_EQ(three->transform()->localPosition, glm::vec3(0.0f));
    // glm's constructor takes w first, so this is the identity. The dot product of two unit
    // quaternions is 1 for the same rotation; the template's 90 degree turn would give cos 45° =
    // 0.71.
    EXPECT_FLOAT_EQ(glm::dot(three->transform()->localRotation, glm::quat(1, 0, 0, 0)), 1.0f);
}

TEST_F(StageObjectTest, AMissingStageBuildsNothingAndSaysWhere) {
    // The store has to exist before the call whose log line is looked up below.
    testing_support::TempStore store;
    parent = engine::GameObject::Create("Background");
    EXPECT_EQ(StageObjectController::CreateStageObject(parent->transform(), Theme::Snow,
                                                       Difficulty::Normal, 7),
              nullptr);
    // A failed load must not leave an empty or half-built object under the parent.
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_TRUE(store.Logged("Prefab/Stage/Normal/Snow/StageObject7"));
    EXPECT_EQ(StageObjectController::CreateStageObject(parent->transform(), Theme::Count,
                                                       Difficulty::Normal, 0),
              nullptr);
}

TEST_F(StageObjectTest, SegmentsFollowEachOtherFromTheFrontMargin) {
    Write("Seg/A", Segment(30));
    Write("Seg/B", Segment(50));
    Write("Seg/C", Segment(20));
    // Seg/A is listed first and last, so one template has to yield two separate objects with their
    // own place and their own star and charger state.
    StageObjectController* stage = Build({"Seg/A", "Seg/B", "Seg/C", "Seg/A"}, 1, {0, 2});
    ASSERT_NE(stage, nullptr);
    const std::vector<engine::Transform*> segments = Segments(stage);
    ASSERT_EQ(segments.size(), 4u);
    // Each start is the previous start plus the previous length: 50, 50 + 30 = 80, 80 + 50 = 130,
    // 130 + 20 = 150.
    const float starts[] = {50, 80, 130, 150};
    for (size_t i = 0; i < segments.size(); ++i) {
        EXPECT_EQ(segments[i]->localPosition, glm::vec3(0, 0, starts[i])) << "segment " << i;
        EXPECT_FLOAT_EQ(glm::dot(segments[i]->localRotation, glm::quat(1, 0, 0, 0)), 1.0f);
    }
    // The end distance includes the front margin and the last segment: 150 + 30 = 180.
    EXPECT_FLOAT_EQ(stage->GamePropEndDist(), 180.0f);
    // the star of segment 1 only; the chargers of 0 and 2 only
    const bool stars[] = {false, true, false, false};
    const bool boosts[] = {true, false, true, false};
    for (size_t i = 0; i < segments.size(); ++i) {
        // The unwanted stars and chargers are switched off, not removed, so the child can still be
        // found in every segment.
        EXPECT_EQ(ChildActive(segments[i], "Star"), stars[i]) << "segment " << i;
        EXPECT_EQ(ChildActive(segments[i], "BoostCharger"), boosts[i]) << "segment " << i;
    }
}

TEST_F(StageObjectTest, AStarIndexOutsideTheSegmentsLeavesTheStageWithoutAStar) {
    Write("Seg/A", Segment(40));
    // With three segments the valid indices are 0 to 2: -1 is just below, 3 is the first one past
    // the end and 99 is far out.
    for (const int starIndex : {-1, 3, 99}) {
        StageObjectController* stage = Build({"Seg/A", "Seg/A", "Seg/A"}, starIndex, json::array());
        ASSERT_NE(stage, nullptr);
        for (engine::Transform* segment : Segments(stage)) {
            EXPECT_FALSE(ChildActive(segment, "Star")) << "starIndex " << starIndex;
            EXPECT_FALSE(ChildActive(segment, "BoostCharger"));
        }
        // stage and parent are dead from here on. The next pass gets new ones from Build.
        engine::World::Get().DestroyAll();
        // A cached template would bring back the first starIndex, and the later passes would only
        // repeat -1.
        engine::Resources::ClearCache();  // the next stage has the same path
    }
}

TEST_F(StageObjectTest, ASegmentListedTwiceKeepsOneChargerAndStrayIndicesAreIgnored) {
    Write("Seg/A", Segment(40));
    // Only 1 is a valid index here. It comes twice, while -4 and 7 miss the range 0 to 2 on either
    // side.
    StageObjectController* stage = Build({"Seg/A", "Seg/A", "Seg/A"}, 0, {1, 1, -4, 7});
    ASSERT_NE(stage, nullptr);
    const std::vector<engine::Transform*> segments = Segments(stage);
    EXPECT_FALSE(ChildActive(segments[0], "BoostCharger"));
    EXPECT_TRUE(ChildActive(segments[1], "BoostCharger"));
    EXPECT_FALSE(ChildActive(segments[2], "BoostCharger"));
    int chargers = 0;
    for (engine::Transform* segment : segments) {
        for (engine::Transform* child : segment->children()) {
            // Chargers are counted by name whether active or not: one from each of the three
            // templates. A second one added to segment 1 would make it 4.
            chargers += child->gameObject()->name() == "BoostCharger" ? 1 : 0;
        }
    }
    EXPECT_EQ(chargers, 3);  // listing a segment twice made no second charger
}

TEST_F(StageObjectTest, SegmentsWithoutAStarOrAChargerAreLaidAndSaySo) {
    testing_support::TempStore store;
    Write("Seg/NoStar", Segment(25, false, true));
    Write("Seg/NoBoost", Segment(35, true, false));
    // The star is asked of segment 0, which has none, and chargers of both, though segment 1 has
    // none. Each kind is thus missing exactly once.
    StageObjectController* stage = Build({"Seg/NoStar", "Seg/NoBoost"}, 0, {0, 1});
    ASSERT_NE(stage, nullptr);
    const std::vector<engine::Transform*> segments = Segments(stage);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_TRUE(ChildActive(segments[0], "BoostCharger"));
    // The star that segment 0 could not show is not handed on to the next segment.
    EXPECT_FALSE(ChildActive(segments[1], "Star"));
    EXPECT_FLOAT_EQ(stage->GamePropEndDist(), 50.0f + 25.0f + 35.0f);
    const std::vector<std::string>& lines = store.LogLines();
    // std::count compares whole lines, so a longer line that merely contains the words would not
    // be counted.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No Star"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No Boost"), 1);
}

}  // namespace
