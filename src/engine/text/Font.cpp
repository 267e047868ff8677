/*
 * Turns .font files into Font assets and resolves a font's family names to an ordered list of
 * faces. Resources calls Parse through the loader registered here, while Find puts the built-in
 * font before the resources. Chain asks FontLibrary for the font's own families, then for the
 * fallbacks of the language, and keeps the result in the font. The vertical metrics come from the
 * first face of that chain.
 */
#include "engine/text/Font.h"

#include <nlohmann/json.hpp>

#include "engine/core/LoadContext.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"

namespace engine {
namespace {

// The constant exists for its initialiser, which registers the loader during static
// initialisation.
const bool fontLoaderRegistered = [] {
    Resources::RegisterLoader<Font>(
        {".font"}, [](const std::filesystem::path& file, std::string_view path) {
            std::unique_ptr<Asset> font =
                Font::Parse(Resources::ReadFile(file), "font " + std::string(path));
            return font;
        });
    return true;
}();

FontFace* FirstFace(const std::vector<FontFace*>& chain) {
    return chain.empty() ? nullptr : chain.front();
}

}  // namespace

std::unique_ptr<Font> Font::Parse(std::string_view json, std::string_view description) {
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // next check reports it as an AssetError too.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    const std::string where(description);
    if (!doc.is_object()) {
        throw AssetError(where + ": expects a JSON object {\"families\": [...], \"weight\": ...}");
    }
    auto font = std::make_unique<Font>();
    for (const auto& [key, value] : doc.items()) {
        if (key == "families") {
            if (!value.is_array() || value.empty()) {
                throw AssetError(where + ": families must be a non-empty array of names");
            }
            for (const auto& name : value) {
                if (!name.is_string()) {
                    throw AssetError(where + ": families must be strings, got " + name.dump());
                }
                font->families.push_back(name.get<std::string>());
            }
        } else if (key == "weight") {
            // A JSON number or null compares unequal to both strings, so values of another type
            // are refused here as well.
            if (value != "regular" && value != "bold") {
                throw AssetError(where + ": weight is \"regular\" or \"bold\", got " +
                                 value.dump());
            }
            font->bold = value == "bold";
        } else if (key != "note") {
            throw AssetError(where + ": unknown key '" + key + "' (use families, weight, note)");
        }
    }
    // Reached when the families key is absent, since an empty array has already thrown.
    if (font->families.empty()) {
        throw AssetError(where + ": names no families");
    }
    return font;
}

Font* Font::GetBuiltin(std::string_view name) {
    // Arial where it is installed, else its metric twin
    static Font arial = [] {
        Font f;
        f.families = {"Arial", "Liberation Sans"};
        f.builtinName_ = "Arial.ttf";
        return f;
    }();
    if (name == "Arial.ttf") {
        return &arial;
    }
    return nullptr;
}

Font* Font::Default() {
    return GetBuiltin("Arial.ttf");
}

Font* Font::Find(std::string_view name) {
    if (Font* builtin = GetBuiltin(name)) {
        return builtin;
    }
    return Resources::Load<Font>(name);
}

FontFace* Font::primaryFace() const {
    for (const std::string& family : families) {
        if (FontFace* face = FontLibrary::Get().FindFace(family, bold)) {
            return face;
        }
    }
    return nullptr;
}

// Chains are cached by CJK family rather than by language, so "en" and "ja" share one entry.
// Entries are not rebuilt: a change to families or bold after the first call for a key does not
// reach its chain. The returned reference stays valid when other languages are added, because map
// nodes do not move.
const std::vector<FontFace*>& Font::Chain(std::string_view language) const {
    FontLibrary& library = FontLibrary::Get();
    // a name to look up, not a string to build: shaping asks for it with every text
    const std::string_view cjk = FontLibrary::CjkFamilyFor(language);
    if (const auto it = chains_.find(cjk); it != chains_.end()) {
        return it->second;
    }
    std::vector<FontFace*> chain;
    for (const std::string& family : families) {
        if (FontFace* face = library.FindFace(family, bold)) {
            chain.push_back(face);
        }
    }
    for (FontFace* face : library.FallbackFaces(bold, language)) {
        // A fallback that is also one of the font's own families keeps its earlier place.
        if (std::find(chain.begin(), chain.end(), face) == chain.end()) {
            chain.push_back(face);
        }
    }
    return chains_[std::string(cjk)] = std::move(chain);
}

// The language matters here just when none of the font's own families is found, as those come
// first in the chain. The constant stands in for an empty chain.
float Font::ascender() const {
    const FontFace* face = FirstFace(Chain(FontLibrary::defaultLanguage()));
    return face != nullptr ? face->ascender() : 0.8f;
}

float Font::descender() const {
    const FontFace* face = FirstFace(Chain(FontLibrary::defaultLanguage()));
    return face != nullptr ? face->descender() : -0.2f;
}

float Font::lineHeight() const {
    const FontFace* face = FirstFace(Chain(FontLibrary::defaultLanguage()));
    return face != nullptr ? face->lineHeight() : 1.2f;
}

}  // namespace engine
