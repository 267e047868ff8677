/*
 * Turns one paragraph of UTF-8 into glyphs with advances and offsets in em, using HarfBuzz. Shape
 * groups the characters into clusters that share a face, gives each a script and then a face, and
 * shapes neighbours with equal face and script as one run. The CJK language is settled before all
 * this, because it selects the chain of faces and later the language of Han runs. Work vectors and
 * the HarfBuzz buffer are thread-local, so their contents last only until the next call on the
 * same thread.
 */
#include "engine/text/TextShaper.h"

#include <hb.h>

#include <algorithm>
#include <memory>

#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

bool IsMark(hb_unicode_funcs_t* funcs, char32_t c) {
    switch (hb_unicode_general_category(funcs, c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

// joiners and variation selectors: never shown alone, never checked for a glyph
bool IsIgnorable(char32_t c) {
    return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

// Signs that tie the next consonant to the one before. Shape therefore keeps the character after
// one of these in the same cluster, so "क्ष", three characters, gets a single face.
bool IsVirama(char32_t c) {
    return c == 0x094D || c == 0x09CD || c == 0x0A4D || c == 0x0ACD || c == 0x0B4D || c == 0x0BCD ||
           c == 0x0C4D || c == 0x0CCD || c == 0x0D4D || c == 0x0E3A;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool IsCjkLanguage(std::string_view lang) {
    return StartsWith(lang, "ja") || StartsWith(lang, "ko") || StartsWith(lang, "zh");
}

bool IsKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF);
}
bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
           (c >= 0x3130 && c <= 0x318F);
}

// a character plus the marks and joiners that must share its face
struct Cluster {
    size_t first = 0;  // index into the characters
    size_t count = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    FontFace* face = nullptr;
};

// Ignorable characters are skipped, so a missing variation selector does not rule out a face that
// can draw the base.
bool FaceHasAll(const FontFace* face, const std::vector<Utf8::Character>& chars,
                const Cluster& cluster) {
    for (size_t i = cluster.first; i < cluster.first + cluster.count; ++i) {
        if (!IsIgnorable(chars[i].code) && !face->HasGlyph(chars[i].code)) {
            return false;
        }
    }
    return true;
}

// The language tag HarfBuzz gets for a run, which can select localised glyph forms. Scripts tied
// to one language override the text's own; Han is shared by several, so it follows the paragraph's
// CJK language. The view returned points to a literal or to an argument, which has to outlive it.
std::string_view RunLanguage(hb_script_t script, std::string_view language, std::string_view cjk) {
    switch (script) {
        case HB_SCRIPT_THAI:
            return "th";
        case HB_SCRIPT_DEVANAGARI:
            return StartsWith(language, "hi") || StartsWith(language, "mr") ||
                           StartsWith(language, "ne")
                       ? language
                       : "hi";
        case HB_SCRIPT_HANGUL:
            return "ko";
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA:
            return "ja";
        case HB_SCRIPT_HAN:
            return cjk;
        default:
            return language;
    }
}

// An explicit CJK language wins over the content. Otherwise the first kana or Hangul decides: with
// "en", "漢字かな" gives "ja", while "漢字" alone stays "en".
std::string_view CjkLanguageOf(const std::vector<Utf8::Character>& chars,
                               std::string_view language) {
    if (IsCjkLanguage(language)) {
        return language;
    }
    for (const auto& ch : chars) {
        if (IsKana(ch.code)) {
            return "ja";
        }
        if (IsHangul(ch.code)) {
            return "ko";
        }
    }
    return language;
}

struct HbBufferDeleter {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

}  // namespace

// Returns a copy, because the view may point into the caller's language string.
std::string TextShaper::CjkLanguage(std::string_view paragraph, std::string_view language) {
    return std::string(CjkLanguageOf(Utf8::Decode(paragraph), language));
}

std::vector<ShapedGlyph> TextShaper::Shape(std::string_view paragraph, const Font& font,
                                           std::string_view language) {
    std::vector<ShapedGlyph> out;
    Shape(paragraph, font, language, out);
    return out;
}

void TextShaper::Shape(std::string_view paragraph, const Font& font, std::string_view languageIn,
                       std::vector<ShapedGlyph>& out) {
    out.clear();
    if (paragraph.empty()) {
        return;
    }
    // kept from one paragraph to the next: a label that changes every frame allocates nothing
    thread_local std::vector<Utf8::Character> chars;
    thread_local std::vector<Cluster> clusters;
    thread_local std::vector<bool> weak;
    thread_local const std::unique_ptr<hb_buffer_t, HbBufferDeleter> kept(hb_buffer_create());
    const std::string_view language =
        languageIn.empty() ? std::string_view(FontLibrary::defaultLanguage()) : languageIn;
    Utf8::Decode(paragraph, chars);
    const std::string_view cjk = CjkLanguageOf(chars, language);
    const std::vector<FontFace*>& chain = font.Chain(cjk);
    hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();

    // 1. clusters, each with its script (marks and common characters take their neighbour's)
    clusters.clear();
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].code;
        // A non-empty cluster list means i is at least 1, so reading the character before is
        // valid. A zero width joiner binds what follows it too, which keeps a joined emoji
        // sequence together. A mark at the very start has nothing to join and opens its own
        // cluster.
        const bool joins =
            !clusters.empty() && (IsMark(funcs, c) || IsIgnorable(c) ||
                                  IsVirama(chars[i - 1].code) || chars[i - 1].code == 0x200D);
        if (joins) {
            ++clusters.back().count;
            continue;
        }
        Cluster cluster;
        cluster.first = i;
        cluster.count = 1;
        cluster.script = hb_unicode_script(funcs, c);
        clusters.push_back(cluster);
    }
    const auto isWeak = [](hb_script_t s) {
        return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
    };
    // Common characters before the first real script take that script, and a paragraph without any
    // counts as Latin. In "「漢字」 OK" the brackets and the space become Han, and "OK" starts a Latin
    // run.
    hb_script_t firstStrong = HB_SCRIPT_LATIN;
    for (const Cluster& cl : clusters) {
        if (!isWeak(cl.script)) {
            firstStrong = cl.script;
            break;
        }
    }
    hb_script_t current = firstStrong;
    weak.assign(clusters.size(), false);
    for (size_t k = 0; k < clusters.size(); ++k) {
        // Noted before the script is overwritten, since the choice of faces below still needs to
        // know which clusters had none of their own.
        weak[k] = isWeak(clusters[k].script);
        if (weak[k]) {
            clusters[k].script = current;
        } else {
            current = clusters[k].script;
        }
    }

    // 2. a face per cluster: punctuation and spaces stay with the face before them
    for (size_t k = 0; k < clusters.size(); ++k) {
        Cluster& cl = clusters[k];
        // Going left to right means the neighbour's face is already set. Reusing it avoids cutting
        // a run at each comma or space that an earlier face in the chain also has.
        if (weak[k] && k > 0 && clusters[k - 1].face != nullptr &&
            FaceHasAll(clusters[k - 1].face, chars, cl)) {
            cl.face = clusters[k - 1].face;
            continue;
        }
        // The first face that covers the whole cluster wins, so the chain's order is the order of
        // preference.
        for (FontFace* face : chain) {
            if (FaceHasAll(face, chars, cl)) {
                cl.face = face;
                break;
            }
        }
        // No face in the chain has the base with all its marks. A face with just the base comes
        // next, so that the letter shows even if a mark does not, and the installed fonts are
        // searched only after that.
        if (cl.face == nullptr) {
            const char32_t base = chars[cl.first].code;
            for (FontFace* face : chain) {
                if (face->HasGlyph(base)) {
                    cl.face = face;
                    break;
                }
            }
            if (cl.face == nullptr) {
                cl.face = FontLibrary::Get().FaceForCharacter(base, font.bold);
            }
            if (cl.face == nullptr) {
                cl.face = chain.empty() ? nullptr : chain.front();  // draws the missing-glyph box
            }
        }
    }
    if (clusters.empty() || clusters.front().face == nullptr) {
        return;  // no font installed at all
    }

    // 3. runs of one face and one script, each shaped with the whole paragraph as context
    hb_buffer_t* buffer = kept.get();
    size_t k = 0;
    while (k < clusters.size()) {
        size_t end = k + 1;
        while (end < clusters.size() && clusters[end].face == clusters[k].face &&
               clusters[end].script == clusters[k].script) {
            ++end;
        }
        const Cluster& last = clusters[end - 1];
        const std::uint32_t startByte = chars[clusters[k].first].offset;
        const size_t lastChar = last.first + last.count;
        // A run ends where the next character begins, or at the paragraph's end if there is none.
        const std::uint32_t endByte = lastChar < chars.size()
                                          ? chars[lastChar].offset
                                          : static_cast<std::uint32_t>(paragraph.size());
        FontFace* face = clusters[k].face;
        const hb_script_t script = clusters[k].script;
        const std::string_view runLanguage = RunLanguage(script, language, cjk);

        hb_buffer_clear_contents(buffer);
        // Passing the full paragraph with an offset and length lets HarfBuzz see the text around
        // the run. It also makes cluster values byte offsets into the paragraph, which TextLayout
        // matches against line breaks.
        hb_buffer_add_utf8(buffer, paragraph.data(), static_cast<int>(paragraph.size()), startByte,
                           static_cast<int>(endByte - startByte));
        // Clearing the buffer also resets script, direction and language, so they are set again
        // for each run before shaping.
        hb_buffer_set_script(buffer, script);
        hb_buffer_set_direction(buffer, hb_script_get_horizontal_direction(script));
        // The length is passed because a string_view need not end in a zero.
        hb_buffer_set_language(
            buffer,
            hb_language_from_string(runLanguage.data(), static_cast<int>(runLanguage.size())));
        hb_shape(face->hbFont(), buffer, nullptr, 0);

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        // Dividing by the face's units per em makes faces with different grids comparable: an
        // advance of 500 in a face of 1000 units is 0.5 em, or 10 canvas units at size 20.
        const float em = static_cast<float>(face->unitsPerEm());
        for (unsigned g = 0; g < count; ++g) {
            ShapedGlyph glyph;
            glyph.face = face;
            // After hb_shape the codepoint field holds a glyph index, no longer a character.
            glyph.glyph = infos[g].codepoint;
            glyph.cluster = infos[g].cluster;
            glyph.advance = static_cast<float>(positions[g].x_advance) / em;
            glyph.offsetX = static_cast<float>(positions[g].x_offset) / em;
            glyph.offsetY = static_cast<float>(positions[g].y_offset) / em;
            out.push_back(glyph);
        }
        k = end;
    }
}

}  // namespace engine
