/*
 * Wraps one face of a font file in two libraries: FreeType renders its glyphs, HarfBuzz maps
 * characters to glyphs and serves shaping. Open and Deferred fill in the same identity fields, but
 * Open reads the file at once and Deferred leaves that to OpenDeferred, which the accessors reach
 * through Opened. Both ways end in Adopt, which takes over the FreeType face and derives the
 * metrics and the HarfBuzz font from it. Code that uses face_ or hbFont_ directly must have called
 * Opened first.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Counts from 1, so the field's initial 0 is not the id of a face made by Open or Deferred.
std::uint32_t NextFaceId() {
    static std::uint32_t next = 1;
    return next++;
}

// copies a FreeType bitmap (rows may run bottom-up with a negative pitch)
void CopyBitmap(const FT_Bitmap& bitmap, int left, int top, GlyphBitmap& out) {
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = left;
    out.top = top;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    // Other pixel modes leave a blank glyph of the right size, as the pixels were zeroed above.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr) {
        return;
    }
    for (int y = 0; y < out.height; ++y) {
        // With a pitch of -8 and 3 rows, output row 0 is read from byte 16 and row 2 from byte 0.
        // Copying width bytes per row drops the padding that the pitch may include.
        const unsigned char* row =
            bitmap.pitch >= 0
                ? bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch
                : bitmap.buffer + static_cast<ptrdiff_t>(out.height - 1 - y) * (-bitmap.pitch);
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width),
                    row, static_cast<size_t>(out.width));
    }
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(FT_LibraryRec_* library, const std::filesystem::path& file,
                                         int index) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) != 0 || face == nullptr) {
        return nullptr;
    }
    std::unique_ptr<FontFace> result(new FontFace());
    result->file_ = file;
    result->index_ = index;
    result->library_ = library;
    result->id_ = NextFaceId();
    // When Adopt fails it has released the face and left face_ null, so destroying result does not
    // release it a second time.
    if (!result->Adopt(face)) {
        return nullptr;
    }
    return result;
}

std::unique_ptr<FontFace> FontFace::Deferred(FT_LibraryRec_* library,
                                             const std::filesystem::path& file, int index) {
    std::unique_ptr<FontFace> result(new FontFace());
    result->file_ = file;
    result->index_ = index;
    result->library_ = library;
    result->id_ = NextFaceId();
    result->deferred_ = true;
    return result;
}

void FontFace::OpenDeferred() const {
    // the face is shared and reached through const pointers; opening it changes
    // nothing that a caller has seen, since nothing was read before
    auto& self = const_cast<FontFace&>(*this);
    // Cleared before the attempt, so a file that fails is not tried again with every call. The
    // fields then keep their defaults: null handles and metrics of 0.8, -0.2 and 1.2.
    self.deferred_ = false;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file_.c_str(), index_, &face) != 0 || face == nullptr ||
        !self.Adopt(face)) {
        Debug::LogWarning("font file " + file_.string() + " (face " + std::to_string(index_) +
                          ") does not open");
    }
}

// Owns the given face from the call on: a failure releases it here, so callers must not. Members
// are set after both checks have passed, which leaves a refused object untouched.
bool FontFace::Adopt(FT_FaceRec_* face) {
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return false;
    }
    // shaping works in font units: HarfBuzz's own OpenType functions, no hinting
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file_.c_str());
    if (blob == nullptr) {
        FT_Done_Face(face);
        return false;
    }
    face_ = face;
    family_ = face->family_name != nullptr ? face->family_name : "";
    bold_ = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    unitsPerEm_ = face->units_per_EM;
    const float em = static_cast<float>(face->units_per_EM);
    ascender_ = static_cast<float>(face->ascender) / em;
    descender_ = static_cast<float>(face->descender) / em;
    // The line is at least as tall as ascender to descender: a height of 1.0 with 0.9 and -0.3
    // gives 1.2.
    lineHeight_ = std::max(static_cast<float>(face->height) / em, ascender_ - descender_);
    // Each HarfBuzz object holds a reference to the one it was made from, so the local references
    // can be dropped and hbFont_ keeps the rest alive.
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index_));
    hb_blob_destroy(blob);
    hbFont_ = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    hb_font_set_scale(hbFont_, unitsPerEm_, unitsPerEm_);
    return true;
}

FontFace::~FontFace() {
    if (hbFont_ != nullptr) {
        hb_font_destroy(hbFont_);
    }
    if (face_ != nullptr) {
        FT_Done_Face(face_);
    }
}

std::uint32_t FontFace::GlyphIndex(char32_t character) const {
    hb_codepoint_t glyph = 0;
    // Opened must stay to the left: it may be what sets the hbFont_ that the right side uses.
    if (Opened().hbFont_ == nullptr ||
        !hb_font_get_nominal_glyph(hbFont_, static_cast<hb_codepoint_t>(character), &glyph)) {
        return 0;
    }
    return glyph;
}

bool FontFace::Rasterize(std::uint32_t glyph, int pixelSize, int outlinePixels,
                         GlyphBitmap& out) const {
    // The size is tested first, so a bad one does not open a deferred file. The pixel size is
    // state of the shared FreeType face and is therefore set on every call; width 0 means the same
    // as the height.
    if (pixelSize <= 0 || Opened().face_ == nullptr ||
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        return false;
    }
    if (outlinePixels <= 0) {
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
            return false;
        }
        const FT_GlyphSlot slot = face_->glyph;
        CopyBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top, out);
        return true;
    }
    // The stroker needs an outline, so embedded bitmaps are skipped and any other glyph format is
    // refused.
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
        face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return false;
    }
    FT_Glyph shape = nullptr;
    if (FT_Get_Glyph(face_->glyph, &shape) != 0) {
        return false;
    }
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(library_, &stroker);
    // The radius is in 26.6 fixed point: 3 pixels become 192.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outlinePixels) * 64, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    // the outer border, filled: the glyph grown by the radius
    const bool stroked = FT_Glyph_StrokeBorder(&shape, stroker, 0, 1) == 0;
    FT_Stroker_Done(stroker);
    // Both conversions are told to destroy their source, so shape holds the latest glyph, or the
    // earlier one after a failure, and one FT_Done_Glyph below suffices.
    bool ok = stroked && FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    if (ok) {
        const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(shape);
        CopyBitmap(bitmapGlyph->bitmap, bitmapGlyph->left, bitmapGlyph->top, out);
    }
    FT_Done_Glyph(shape);
    return ok;
}

}  // namespace engine
