// Templates: building, references, nested templates, and errors that name the
// file, the object and the field.

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Prefab.h"
#include "support/AssetFolder.h"
#include "support/TestComponents.h"
#include "support/WorldFixture.h"

using engine::GameObject;
using engine::Prefab;
using engine::Resources;
using engine_test::Recorder;

namespace {

// Each test writes small JSON templates into the fixture's asset folder, loads them by path
// without the extension, and then builds or validates them. Build failures are seen in two ways:
// InstantiateOrThrow throws an AssetError, whose text ErrorOf returns, while Instantiate answers
// null. Tests also read the world's object count and the Recorder log to see what a build or a
// validation left behind.
class TemplateTest : public testing_support::WorldFixture {
protected:
    engine_test::AssetFolder assets;

    // Returns an empty text when the build succeeds. Searching that for a mention finds nothing,
    // so a broken template that builds by mistake fails its case too. Exceptions of other types
    // pass through and fail the test.
    std::string ErrorOf(const std::string& path) {
        try {
            engine::InstantiateOrThrow(Resources::Load<Prefab>(path));
        } catch (const engine::AssetError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(TemplateTest, BuildsTheHierarchyWithFieldsReferencesAndNestedTemplates) {
    assets.Write("Prefab/Spark.json", R"({"name": "Spark", "components": [
        {"class": "Recorder", "label": "spark", "speed": 1.0, "partner": "."}]})");
    // The root's component refers to objects listed after it, so references can be resolved only
    // once the children exist. Sparkle is the name given to the nested instance, not the Spark of
    // its own file, and the override replaces just the speed.
    assets.Write("Prefab/Coin.json", R"({
        "name": "Coin", "position": [1, 2, 3], "rotation": [0, 90, 0], "layer": "Pickup",
        "components": [{"class": "Recorder", "label": "coin", "speed": 2.5,
                        "partner": "Body/Col", "partnerRecorder": "Sparkle"}],
        "children": [
            {"name": "Body", "children": [{"name": "Col", "active": false}]},
            {"template": "Prefab/Spark", "name": "Sparkle", "position": [0, 1, 0],
             "overrides": {"Recorder": {"speed": 9.0}}}
        ]})");
    GameObject* parent = GameObject::Create("Parent");
    GameObject* coin =
        engine::Instantiate(Resources::Load<Prefab>("Prefab/Coin"), parent->transform());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->transform()->parent(), parent->transform());
    EXPECT_EQ(coin->transform()->localPosition, glm::vec3(1, 2, 3));
    EXPECT_EQ(coin->layer, engine::Layers::NameToLayer("Pickup"));
    auto* r = coin->GetComponent<Recorder>();
    EXPECT_FLOAT_EQ(r->speed, 2.5f);
    // The path is followed from the object that holds the component, and it reaches Col although
    // Col is inactive.
    EXPECT_EQ(r->partner, coin->transform()->Find("Body/Col")->gameObject());
    EXPECT_FALSE(r->partner->activeSelf());
    ASSERT_NE(r->partnerRecorder, nullptr);
    // The label comes from Spark.json untouched, which shows that an override of one field keeps
    // the others.
    EXPECT_EQ(r->partnerRecorder->label, "spark");
    EXPECT_FLOAT_EQ(r->partnerRecorder->speed, 9.0f) << "the instance's override wins";
    EXPECT_EQ(r->partnerRecorder->partner, r->partnerRecorder->gameObject())
        << "'.' inside the nested template is its own root";
}

TEST_F(TemplateTest, ErrorsNameTheFileTheObjectAndTheField) {
    assets.Write(
        "Prefab/BadClass.json",
        R"({"name": "Root", "children": [{"name": "Kid", "components": [{"class": "Nope"}]}]})");
    // A key that the class does not know is an error and is not skipped, so a misspelt field
    // cannot quietly leave its default in place.
    assets.Write("Prefab/BadField.json",
                 R"({"name": "Root", "components": [{"class": "Recorder", "sped": 1}]})");
    assets.Write(
        "Prefab/BadRef.json",
        R"({"name": "Root", "components": [{"class": "Recorder", "partner": "Missing/Child"}]})");
    assets.Write("Prefab/BadType.json",
                 R"({"name": "Root", "components": [{"class": "Recorder", "speed": "fast"}]})");
    assets.Write("Prefab/BadNested.json",
                 R"({"name": "Root", "children": [{"template": "Prefab/Absent"}]})");

    struct Case {
        const char* path;
        std::vector<std::string> mentions;
    };
    // Only fragments are compared, so the wording around them may change. The nested case must
    // name both the template being built and the one that could not be found.
    const Case cases[] = {
        {"Prefab/BadClass", {"template Prefab/BadClass", "object Root/Kid", "Nope"}},
        {"Prefab/BadField", {"template Prefab/BadField", "object Root", "field sped"}},
        {"Prefab/BadRef", {"template Prefab/BadRef", "field partner", "Missing/Child"}},
        {"Prefab/BadType", {"field speed", "expects a number"}},
        {"Prefab/BadNested", {"template Prefab/BadNested", "Prefab/Absent"}},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.path);
        for (const std::string& mention : c.mentions) {
            EXPECT_NE(error.find(mention), std::string::npos) << c.path << ": " << error;
        }
    }
    // No frame has run since the failures, so objects built before an error must be removed at
    // once and not left for the end of a frame.
    EXPECT_EQ(engine::World::Get().objectCount(), 0u) << "a broken template leaves nothing behind";
    EXPECT_EQ(engine::Instantiate(Resources::Load<Prefab>("Prefab/BadField")), nullptr);
}

TEST_F(TemplateTest, ValidationResolvesEverythingWithoutRunningComponents) {
    Recorder::log().clear();
    assets.Write("Prefab/Good.json",
                 R"({"name": "G", "components": [{"class": "Recorder", "label": "g"}]})");
    // The second argument is the name under which errors would report the document, in the same
    // form as the messages checked above.
    engine::ValidateDocument(Resources::Load<Prefab>("Prefab/Good")->document,
                             "template Prefab/Good");
    EXPECT_TRUE(Recorder::log().empty());
    EXPECT_EQ(engine::World::Get().objectCount(), 0u);
}

TEST_F(TemplateTest, ResourcePathsCannotLeaveTheAssetsFolder) {
    assets.Write("Prefab/Ok.json", R"({"name": "Ok"})");
    // This load proves that the file is there, so the nulls below come from the form of the path.
    // The one with dots in the middle would lead back to this very file and is still refused.
    EXPECT_NE(Resources::Load<Prefab>("Prefab/Ok"), nullptr);
    for (const char* path : {"../Prefab/Ok", "/etc/passwd", "Prefab/../Prefab/Ok", ""}) {
        EXPECT_EQ(Resources::Load<Prefab>(path), nullptr) << path;
    }
}

}  // namespace
