/*
 * Loads sprites from a temporary resource folder and checks their borders, size and texture, then
 * feeds malformed border descriptions straight to the parser. SetUp writes two equal pictures,
 * only one with a slice file beside it, and points Resources at the folder. That root is shared by
 * the whole process, so TearDown puts the old one back.
 */
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/LoadContext.h"
#include "engine/core/Resources.h"
#include "engine/image/Png.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ =
            std::filesystem::temp_directory_path() /
            ("vondrel-sprite-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(root_ / "Sprites");
        // Both paths are stored before the first assertion that can fail, because TearDown runs
        // even after a fatal failure in SetUp and uses them.
        previous_ = Resources::Root();
        Resources::SetRoot(root_);
        Png::Image image{40, 20, std::vector<std::uint8_t>(40 * 20 * 4, 200)};
        std::string error;
        ASSERT_TRUE(Png::WriteFile(root_ / "Sprites/frame.png", image, error)) << error;
        ASSERT_TRUE(Png::WriteFile(root_ / "Sprites/plain.png", image, error)) << error;
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(root_ / "Sprites/frame.slice.json") << R"({"border": [8, 4, 12, 6]})";
    }
    void TearDown() override {
        Resources::SetRoot(previous_);
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

TEST_F(SpriteTest, APictureLoadsWithItsSliceBordersAndNativeSize) {
    const Sprite* frame = Resources::Load<Sprite>("Sprites/frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->border, glm::vec4(8, 4, 12, 6));
    EXPECT_EQ(frame->size(), glm::vec2(40, 20));
    // Compares addresses: loading the sprite and loading the texture by the same path must give
    // one texture, not two copies.
    EXPECT_EQ(frame->texture, Resources::Load<Texture>("Sprites/frame")) << "shares the texture";
    const Sprite* plain = Resources::Load<Sprite>("Sprites/plain");
    ASSERT_NE(plain, nullptr);
    // Without a slice file the load still succeeds, with no border and the whole picture as its
    // area.
    EXPECT_FALSE(plain->hasBorder());
    EXPECT_EQ(plain->uvMin(), glm::vec2(0.0f));
    EXPECT_EQ(plain->uvMax(), glm::vec2(1.0f));
}

TEST_F(SpriteTest, BadBordersAreRefusedWithTheReason) {
    const glm::vec2 size(40, 20);
    // The order is left, bottom, right, top. In the third case 30 and 20 each fit into the width
    // of 40, but their sum of 50 does not.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"border": [1, 2, 3]})", "left, bottom, right, top"},
        {R"({"border": [1, -2, 3, 4]})", "0 or more"},
        {R"({"border": [30, 0, 20, 0]})", "larger than the picture"},
        {R"({"edges": [1, 1, 1, 1]})", "expects"},
        {"not json", "expects"}};
    for (const auto& [json, reason] : cases) {
        try {
            Sprite::ParseBorder(json, size, "X.slice.json");
            ADD_FAILURE() << "accepted " << json;
        } catch (const AssetError& e) {
            // The message must give the reason and also name the source, so that a bad file can be
            // found from the error alone.
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("X.slice.json"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace engine
