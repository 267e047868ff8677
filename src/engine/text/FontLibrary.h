#pragma once
// The installed fonts: finds faces with fontconfig by family and weight, opens
// each file once, and keeps the fallback faces that give every language of the
// game real glyphs (Latin and Cyrillic, Thai, Devanagari, and the CJK face that
// suits the language: Japanese, Korean, Simplified or Traditional Chinese).
// A character none of those has is looked up in every installed font.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text/FontFace.h"

namespace engine {

class FontLibrary {
public:
    static FontLibrary& Get();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    /// The installed face of this family (any of its names, case-insensitive)
    /// closest to the weight; nullptr when no installed font has the family.
    FontFace* FindFace(std::string_view family, bool bold);
    /// A face by file and index within a collection; nullptr if it does not open.
    FontFace* OpenFile(const std::filesystem::path& file, int index = 0);
    /// Faces tried after a font's own, for a language tag ("ja", "zh-Hant", "th").
    const std::vector<FontFace*>& FallbackFaces(bool bold, std::string_view language);
    /// Last resort: an installed face with a glyph for the character, or nullptr.
    FontFace* FaceForCharacter(char32_t character, bool bold);

    /// The language texts are shaped in when they do not name their own (a
    /// BCP 47 tag as the localisation tables use: "en", "ko", "zh-Hans").
    static void SetDefaultLanguage(std::string language);
    static const std::string& defaultLanguage();
    /// The CJK family whose glyph forms suit a language ("Noto Sans CJK TC" for "zh-Hant").
    static std::string_view CjkFamilyFor(std::string_view language);

private:
    FontLibrary();
    /// FindFace, with the file opened only when the face is first used.
    FontFace* FindFace(std::string_view family, bool bold, bool deferred);
    /// The face of this file, made deferred unless it exists already.
    FontFace* DeferFile(const std::filesystem::path& file, int index);

    struct FtLibraryDeleter {
        void operator()(struct FT_LibraryRec_* library) const;
    };

    std::unique_ptr<FT_LibraryRec_, FtLibraryDeleter> library_;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
    std::map<std::pair<std::string, bool>, FontFace*> byFamily_;
    std::map<std::pair<std::string, bool>, std::vector<FontFace*>> fallbacks_;
    std::unordered_map<std::uint64_t, FontFace*> byCharacter_;
};

}  // namespace engine
