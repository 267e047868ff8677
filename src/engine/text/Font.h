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

#include "engine/core/FieldCodec.h"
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
    /// A built-in font by name, else a font resource ("Font/Russo_One"); nullptr if neither.
    static Font* Find(std::string_view name);
    /// Reads the JSON of a .font file. Throws AssetError.
    static std::unique_ptr<Font> Parse(std::string_view json, std::string_view description);

    /// The name it is found by: the resource path, or the built-in name.
    const std::string& name() const { return builtinName_.empty() ? path() : builtinName_; }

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
    std::string builtinName_;
    mutable std::map<std::string, std::vector<FontFace*>, std::less<>> chains_;
};

/// Font fields of components take a resource path or a built-in name ("Arial.ttf").
template <>
struct FieldCodec<Font*> {
    static void Read(const nlohmann::json& j, Font*& v, LoadContext& ctx, std::string_view f) {
        const std::string_view name = ReferencePath(j, ctx, f);
        v = name.empty() ? nullptr : Font::Find(name);
        if (!name.empty() && v == nullptr) {
            ctx.Fail(f, "names font '" + std::string(name) +
                            "', which is neither built in nor a resource (assets/" +
                            std::string(name) + ".font)");
        }
    }
    static nlohmann::json Write(const Font* v) {
        return v == nullptr ? nlohmann::json() : nlohmann::json(v->name());
    }
};

}  // namespace engine
