#pragma once
// A font resource: which installed family draws it, and the faces tried after
// it for characters it lacks. Game fonts are small JSON files under assets/
// with the extension .font ("Font/Russo_One" reads assets/Font/Russo_One.font):
//
//   {"families": ["Russo One", "Noto Sans Display"], "weight": "bold"}
//
// The first installed family is the font's own face; docs/architecture.md lists
// which installed font stands in for each font the game names. The runtime's
// built-in font "Arial.ttf" comes from Font::GetBuiltin.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

class FontFace;

class Font : public Asset {
public:
    /// Families in order of preference (fontconfig names).
    std::vector<std::string> families;
    bool bold = false;

    /// A font built into the runtime by file name ("Arial.ttf"); nullptr for others.
    static Font* GetBuiltin(std::string_view name);
    /// The font of texts that name none: the built-in "Arial.ttf".
    static Font* Default();
    /// Reads the JSON of a .font file. Throws AssetError.
    static std::unique_ptr<Font> Parse(std::string_view json, std::string_view description);

    /// The font's own face: the first installed family; nullptr when none is installed.
    FontFace* primaryFace() const;
    /// Every face in the order tried for a character: the font's own families,
    /// then the fallbacks that suit the language.
    const std::vector<FontFace*>& Chain(std::string_view language) const;
    /// Vertical metrics of the font's own face (or of the first fallback).
    float ascender() const;
    float descender() const;
    float lineHeight() const;

private:
    mutable std::map<std::string, std::vector<FontFace*>> chains_;
};

}  // namespace engine
