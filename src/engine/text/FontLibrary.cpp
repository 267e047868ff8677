/*
 * Finds installed fonts through fontconfig and hands out shared FontFace objects. Lookups by
 * family, by fallback list and by character each have a cache of their own, and all of them end in
 * faces_, keyed by file and index, so one file face is one object however it was found. Misses are
 * cached as null, so a font installed while the program runs is not noticed for a key already
 * asked. The raw pointers handed out belong to this library. The default language lives in the
 * Runtime, apart from these caches.
 */
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of UTF-8 names can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// the run's text language (the game sets it from the player's choice)
struct TextLanguage {
    static constexpr int kRuntimeRank = 30;
    static constexpr const char* kRuntimeName = "text language";
    std::string language = "en";
};

std::string& DefaultLanguageStorage() {
    return Runtime::Part<TextLanguage>().language;
}

// does any of the family names of a fontconfig match equal the one asked for?
bool HasFamily(FcPattern* match, std::string_view family) {
    const std::string wanted = Lower(family);
    FcChar8* name = nullptr;
    // A font can carry several family names, for instance in different languages, so the loop runs
    // until fontconfig has no further one.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (Lower(reinterpret_cast<const char*>(name)) == wanted) {
            return true;
        }
    }
    return false;
}

}  // namespace

void FontLibrary::FtLibraryDeleter::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

// A failed start is logged, not thrown. With library_ empty, OpenFile and DeferFile give null for
// files not yet cached, so callers see missing fonts.
FontLibrary::FontLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Debug::LogError("FreeType did not start: no text can be drawn");
    }
    library_.reset(library);
    if (FcInit() != FcTrue) {
        Debug::LogError("fontconfig did not start: fonts cannot be found");
    }
}

FontLibrary::~FontLibrary() = default;

// The null of a failed open is stored as well, so the warning appears once per file and index. The
// cache is shared with DeferFile, so the face returned may be one that has not opened its file
// yet.
FontFace* FontLibrary::OpenFile(const std::filesystem::path& file, int index) {
    const auto key = std::make_pair(file.string(), index);
    if (const auto it = faces_.find(key); it != faces_.end()) {
        return it->second.get();
    }
    std::unique_ptr<FontFace> face =
        library_ ? FontFace::Open(library_.get(), file, index) : nullptr;
    FontFace* raw = face.get();
    if (raw == nullptr) {
        Debug::LogWarning("font file " + file.string() + " (face " + std::to_string(index) +
                          ") does not open");
    }
    faces_[key] = std::move(face);
    return raw;
}

FontFace* FontLibrary::FindFace(std::string_view family, bool bold) {
    return FindFace(family, bold, false);
}

// The deferred flag is not part of the key: whoever asks first for a family and weight decides
// whether its file is opened now or later. A family that is missing is remembered as null. Names
// are lowered for the key, so "Arial" and "arial" share an entry.
FontFace* FontLibrary::FindFace(std::string_view family, bool bold, bool deferred) {
    const auto key = std::make_pair(Lower(family), bold);
    if (const auto it = byFamily_.find(key); it != byFamily_.end()) {
        return it->second;
    }
    FontFace* found = nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects a pattern that has been through both substitutions: the user's
    // configuration first, then the defaults for what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        int index = 0;
        // fontconfig always answers with something: only the family asked for counts
        if (HasFamily(match, family) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);  // collections: the face inside
            // The file string belongs to match, so it is copied into a path before match is
            // destroyed.
            const std::filesystem::path path(reinterpret_cast<const char*>(file));
            found = deferred ? DeferFile(path, index) : OpenFile(path, index);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    byFamily_[key] = found;
    return found;
}

FontFace* FontLibrary::DeferFile(const std::filesystem::path& file, int index) {
    const auto key = std::make_pair(file.string(), index);
    if (const auto it = faces_.find(key); it != faces_.end()) {
        return it->second.get();  // opened already, or known not to open
    }
    // This inserts an empty slot, which stays null when FreeType did not start.
    std::unique_ptr<FontFace>& face = faces_[key];
    if (library_) {
        face = FontFace::Deferred(library_.get(), file, index);
    }
    return face.get();
}

// The order of the tests matters: "zh-TW" and "zh-Hant-HK" give TC and "zh-HK" gives HK before the
// general "zh" test sends the rest, such as "zh-CN", to SC. Languages that match nothing, "en"
// included, get JP. The views point at string literals, so they stay valid after the call.
std::string_view FontLibrary::CjkFamilyFor(std::string_view language) {
    const std::string lang = Lower(language);
    if (StartsWith(lang, "ko")) {
        return "Noto Sans CJK KR";
    }
    if (lang == "zh-hant" || StartsWith(lang, "zh-hant") || lang == "zh-tw" || lang == "zh-mo") {
        return "Noto Sans CJK TC";
    }
    if (lang == "zh-hk") {
        return "Noto Sans CJK HK";
    }
    if (StartsWith(lang, "zh")) {
        return "Noto Sans CJK SC";
    }
    return "Noto Sans CJK JP";
}

// The list depends on the language through its CJK family alone, so that and the weight form the
// key. Order is priority: a character found in several faces is drawn by the earliest.
const std::vector<FontFace*>& FontLibrary::FallbackFaces(bool bold, std::string_view language) {
    const std::string cjk(CjkFamilyFor(language));
    const auto key = std::make_pair(cjk, bold);
    if (const auto it = fallbacks_.find(key); it != fallbacks_.end()) {
        return it->second;
    }
    std::vector<FontFace*> faces;
    const std::vector<std::string> families = {
        "Noto Sans", "Noto Sans Thai",  "Noto Sans Devanagari",
        cjk,         "Liberation Sans", "DejaVu Sans"};
    // opened when a text first needs one of them: most never reach the CJK face
    for (const std::string& family : families) {
        FontFace* face = FindFace(family, bold, true);
        // A family without a bold match is asked for again as regular, so bold text does not lose
        // its characters.
        if (face == nullptr && bold) {
            face = FindFace(family, false, true);
        }
        if (face != nullptr && std::find(faces.begin(), faces.end(), face) == faces.end()) {
            faces.push_back(face);
        }
    }
    return fallbacks_[key] = std::move(faces);
}

// Searches every scalable font fontconfig knows for one that has the character, nearest match
// first. This can open files, so the answer is cached, null included.
FontFace* FontLibrary::FaceForCharacter(char32_t character, bool bold) {
    // The lowest bit holds the weight: 'A' (65) gives 130 for regular and 131 for bold.
    const std::uint64_t key = (static_cast<std::uint64_t>(character) << 1) | (bold ? 1u : 0u);
    if (const auto it = byCharacter_.find(key); it != byCharacter_.end()) {
        return it->second;
    }
    FontFace* found = nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, static_cast<FcChar32>(character));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off, so fonts that add no new characters over earlier ones stay in
    // the list as further candidates.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    if (sorted != nullptr) {
        for (int i = 0; i < sorted->nfont && found == nullptr; ++i) {
            FcCharSet* charset = nullptr;
            FcChar8* file = nullptr;
            int index = 0;
            // The charset is tested before the file is opened, which keeps fonts that lack the
            // character from being loaded.
            if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch ||
                !FcCharSetHasChar(charset, static_cast<FcChar32>(character)) ||
                FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
                continue;
            }
            FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
            FontFace* face = OpenFile(reinterpret_cast<const char*>(file), index);
            // The opened face has the last word: if it does not open or has no glyph, the loop
            // goes on to the next font.
            if (face != nullptr && face->HasGlyph(character)) {
                found = face;
            }
        }
        FcFontSetDestroy(sorted);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    byCharacter_[key] = found;
    return found;
}

// No cache needs clearing here, since fallback lists and font chains are keyed by the CJK family
// of the language they are asked for.
void FontLibrary::SetDefaultLanguage(std::string language) {
    DefaultLanguageStorage() = std::move(language);
}

const std::string& FontLibrary::defaultLanguage() {
    return DefaultLanguageStorage();
}

}  // namespace engine
