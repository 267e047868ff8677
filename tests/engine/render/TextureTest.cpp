/*
 * Takes pictures through encoding, loading and pixel reads without a graphics context. Pixels come
 * either from PNG bytes in memory or from files below a temporary assets root, where loading reads
 * the header and decoding waits until pixels are asked for. The tests also cover how each stage
 * fails: a null result, an exception or a clear pixel.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/LoadContext.h"
#include "engine/render/GlContext.h"

namespace {

using engine::Texture;

TEST(TextureTest, KeepsPixelsTopRowFirstAndNeedsNoContextToLoad) {
    // 2 × 2: red, green on top; blue, half-transparent white below
    std::vector<std::uint8_t> rgba = {255, 0, 0,   255, 0,   255, 0,   255,
                                      0,   0, 255, 255, 255, 255, 255, 128};
    engine::Png::Image image{2, 2, rgba};
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(engine::Png::Encode(image, png, error)) << error;

    auto texture = Texture::FromPng(png, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->width(), 2);
    // Rows count from the top: (1, 0) is the second pixel of the array, green, and (0, 1) is the
    // third, blue.
    EXPECT_EQ(texture->GetPixel(1, 0), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(texture->GetPixel(0, 1), engine::Color(0, 0, 1, 1));
    EXPECT_TRUE(texture->hasAlpha());
    // Reading outside the 2 × 2 picture gives a clear pixel and no error.
    EXPECT_EQ(texture->GetPixel(5, 5), engine::Color::Clear());
    ASSERT_FALSE(engine::GlContext::isAlive());
    // With no context there is nothing to upload to, so the handle is 0 and asking for it must not
    // leave the texture marked as uploaded.
    EXPECT_EQ(texture->GlHandle(), 0u);
    EXPECT_FALSE(texture->hasGlTexture());
}

TEST(TextureTest, RefusesBadPicturesAndMismatchedPixels) {
    std::string error;
    const std::vector<std::uint8_t> junk(64, 0x42);
    EXPECT_EQ(Texture::FromPng(junk, error), nullptr);
    EXPECT_FALSE(error.empty());
    // A 3 × 3 picture needs 3 × 3 × 4 = 36 bytes, so 8 are refused.
    EXPECT_THROW(Texture(3, 3, std::vector<std::uint8_t>(8)), std::invalid_argument);
    EXPECT_FALSE(Texture::White()->hasAlpha());
    EXPECT_EQ(Texture::White()->GetPixel(0, 0), engine::Color::White());
}

TEST(TextureTest, LoadsFromTheAssetsFolderAndRefusesABrokenFile) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto root =
        std::filesystem::temp_directory_path() / ("texture_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Pics");
    std::string error;
    ASSERT_TRUE(engine::Png::WriteFile(root / "Pics/Dot.png", {1, 1, {10, 20, 30, 255}}, error));
    std::ofstream(root / "Pics/Broken.png") << "not a picture";
    // The root is shared by the whole process and is put back at the end, so that later tests find
    // the real assets.
    const auto previous = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    engine::Debug::SetQuiet(true);

    const Texture* dot = engine::Resources::Load<Texture>("Pics/Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->width(), 1);
    // Has to come before the first GetPixel, which needs the pixels and so brings about the
    // decoding.
    EXPECT_FALSE(dot->holdsPixels()) << "the size comes from the header; nothing is decoded yet";
    EXPECT_EQ(dot->GetPixel(0, 0), engine::Color::FromBytes(10, 20, 30));
    EXPECT_EQ(dot->path(), "Pics/Dot");
    EXPECT_EQ(engine::Resources::Load<Texture>("Pics/Broken"), nullptr);
    // The same broken file gives null through Load but throws through LoadUncached.
    EXPECT_THROW(engine::Resources::LoadUncached(typeid(Texture), "Pics/Broken"), std::exception);

    // a whole header over a cut-off body loads, and --check-assets' whole read refuses it
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(engine::Png::Encode({4, 4, std::vector<std::uint8_t>(64, 200)}, png, error));
    // The PNG signature takes 8 bytes and the header chunk 25, so 40 bytes hold the whole header,
    // 33, and only 7 bytes of what follows. The size can be read but the picture cannot.
    std::ofstream(root / "Pics/Cut.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), 40);
    const auto cut = engine::Resources::LoadUncached(typeid(Texture), "Pics/Cut");
    EXPECT_THROW(cut->CheckWhole(), engine::AssetError);
    EXPECT_EQ(static_cast<const Texture*>(cut.get())->GetPixel(0, 0), engine::Color::Clear())
        << "a picture that does not decode reads as nothing";
    EXPECT_NO_THROW(engine::Resources::LoadUncached(typeid(Texture), "Pics/Dot")->CheckWhole());

    // a file replaced by a picture of another size is not taken for the one loaded
    const Texture* swapped = engine::Resources::Load<Texture>("Pics/Dot");
    ASSERT_TRUE(engine::Png::WriteFile(root / "Pics/Dot2.png", {1, 1, {1, 2, 3, 255}}, error));
    const Texture* second = engine::Resources::Load<Texture>("Pics/Dot2");
    ASSERT_NE(second, nullptr);
    // The file changes from 1 × 1 to 2 × 1 after loading but before any pixel was read. The late
    // decoding finds a size other than the one announced and yields a clear pixel.
    ASSERT_TRUE(engine::Png::WriteFile(root / "Pics/Dot2.png",
                                       {2, 1, std::vector<std::uint8_t>(8, 9)}, error));
    EXPECT_EQ(second->GetPixel(0, 0), engine::Color::Clear());
    EXPECT_EQ(swapped->GetPixel(0, 0), engine::Color::FromBytes(10, 20, 30));

    engine::Debug::SetQuiet(false);
    engine::Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
}

}  // namespace
