// Glyph rendering through FreeType; face lookup through fontconfig.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/fonts.h"
#include "platform/text_encoding.h"

namespace plat::detail {

namespace {

constexpr const char* kTerminusNormal = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";
constexpr const char* kTerminusBold = "/usr/share/fonts/opentype/terminus/terminus-bold.otb";
constexpr const char* kFallbackMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kFallbackMonoBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
// The 8 × 15 cell is cut from a Terminus strike 16 rows high.
constexpr int kBuiltinWidth = 8, kBuiltinHeight = 15, kStrikeHeight = 16;

struct LibraryDeleter {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

FT_Library Library() {
    // FreeType is started once on first use. If that fails the pointer stays null, so every
    // OpenFace returns null.
    static std::unique_ptr<FT_LibraryRec_, LibraryDeleter> lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return std::unique_ptr<FT_LibraryRec_, LibraryDeleter>(l);
    }();
    return lib.get();
}

// Null when FreeType or the file cannot be opened; otherwise the face is freed by FacePtr.
FacePtr OpenFace(const std::string& path) {
    FT_Face face = nullptr;
    if (!Library() || FT_New_Face(Library(), path.c_str(), 0, &face) != 0) return nullptr;
    return FacePtr(face);
}

// Renders one character in monochrome into a cell mask, its baseline `ascent`
// rows from the top; whatever falls outside the cell is cut off.
void RenderInto(FT_Face face, char32_t cp, int ascent, int cellW, int cellH, uint8_t* mask) {
    // Character 0 and characters the face lacks leave the cell blank.
    if (cp == 0) return;
    FT_UInt index = FT_Get_Char_Index(face, cp);
    if (index == 0) return;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return;
    const FT_Bitmap& bm = face->glyph->bitmap;
    // Only 1-bit bitmaps are copied; any other result leaves the cell blank.
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO) return;
    // bitmap_top is the glyph's height above the baseline. With ascent 12 and bitmap_top 10, the
    // glyph starts at row 2.
    const int left = face->glyph->bitmap_left, top = ascent - face->glyph->bitmap_top;
    for (unsigned r = 0; r < bm.rows; ++r) {
        int y = top + static_cast<int>(r);
        if (y < 0 || y >= cellH) continue;
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
        for (unsigned c = 0; c < bm.width; ++c) {
            int x = left + static_cast<int>(c);
            if (x < 0 || x >= cellW) continue;
            // Mono rows pack 8 pixels per byte, most significant bit first; rows are pitch bytes
            // apart.
            if (row[c / 8] & (0x80 >> (c % 8))) mask[y * cellW + x] = 1;
        }
    }
}

// The 8 x 15 masks of one Terminus weight, rendered once.
struct BuiltinGlyphs {
    bool loaded = false;
    std::string error;
    std::vector<uint8_t> masks;
};

const BuiltinGlyphs& Builtin(bool bold) {
    static std::array<BuiltinGlyphs, 2> cache;
    BuiltinGlyphs& g = cache[bold ? 1 : 0];
    // A failure is remembered as well as a success, so a missing font is tried only once per
    // weight.
    if (g.loaded || !g.error.empty()) return g;
    const char* path = bold ? kTerminusBold : kTerminusNormal;
    FacePtr face = OpenFace(path);
    int strike = -1;
    // Looks for a fixed strike 8 wide and 16 high; the last match wins.
    for (int i = 0; face && i < face->num_fixed_sizes; ++i) {
        if (face->available_sizes[i].height == kStrikeHeight && face->available_sizes[i].width == kBuiltinWidth)
            strike = i;
    }
    if (!face || strike < 0 || FT_Select_Size(face.get(), strike) != 0) {
        g.error = std::string("cannot load the built-in font ") + path + " (package fonts-terminus-otb)";
        return g;
    }
    // The 16-row strike never uses its bottom row, so cutting it keeps accents
    // on capitals as well as descenders whole in the 15-row cell.
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    // One cell for each of the 256 code page 1252 bytes, each mapped to Unicode before lookup.
    g.masks.assign(256 * kBuiltinWidth * kBuiltinHeight, 0);
    for (int ch = 0; ch < 256; ++ch) {
        RenderInto(face.get(), Cp1252ToUnicode(static_cast<unsigned char>(ch)), ascent, kBuiltinWidth,
                   kBuiltinHeight, g.masks.data() + ch * kBuiltinWidth * kBuiltinHeight);
    }
    g.loaded = true;
    return g;
}

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// A configuration of our own, released at exit, rather than the library's
// implicit global one.
FcConfig* FontConfig() {
    static std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    // Created once. If fontconfig gives no configuration, ResolveFace goes straight to the DejaVu
    // fallback.
    return config.get();
}

// Best installed file for a face name: the face itself when installed,
// otherwise a monospace font, otherwise DejaVu Sans Mono.
std::string ResolveFace(const std::string& face, int weight) {
    std::string result;
    if (FcConfig* config = FontConfig()) {
        FcPattern* pattern = FcPatternCreate();
        // The requested family comes first and "monospace" second, with monospaced spacing and the
        // weight also asked for.
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
        FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
        // The weight is held to the OpenType range 1 .. 1000 before conversion.
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
        // The configuration and default substitutions fill in the pattern before matching, as
        // FcFontMatch expects.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult res = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &res)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                result = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    // Weights of 700 and above take the bold fallback.
    if (result.empty()) result = weight >= 700 ? kFallbackMonoBold : kFallbackMono;
    return result;
}

}  // namespace

std::unique_ptr<Font> LoadBuiltinFont(int scale, bool bold, std::string& error) {
    const BuiltinGlyphs& g = Builtin(bold);
    if (!g.loaded) {
        // The message is the one cached by Builtin, so it repeats on every call after a failure.
        error = g.error;
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    font->cellWidth = kBuiltinWidth * scale;
    // The glyphs scale by nearest neighbour. At scale 2 the cell is 16 × 30, and pixel (y, x)
    // reads source pixel (y / 2, x / 2).
    font->cellHeight = kBuiltinHeight * scale;
    font->metrics = FontMetrics{font->cellHeight, font->cellWidth, font->cellWidth, true};
    const int cw = font->cellWidth, cellSize = cw * font->cellHeight;
    font->masks.assign(static_cast<size_t>(256 * cellSize), 0);
    for (int ch = 0; ch < 256; ++ch) {
        const uint8_t* src = g.masks.data() + ch * kBuiltinWidth * kBuiltinHeight;
        uint8_t* dst = font->masks.data() + ch * cellSize;
        for (int y = 0; y < font->cellHeight; ++y) {
            for (int x = 0; x < cw; ++x) dst[y * cw + x] = src[(y / scale) * kBuiltinWidth + x / scale];
        }
    }
    return font;
}

std::unique_ptr<Font> LoadSystemFont(const std::string& faceName, int height, int weight, std::string& error) {
    const std::string path = ResolveFace(faceName, weight);
    FacePtr face = OpenFace(path);
    if (!face) {
        error = "cannot load the font " + path + " for \"" + faceName + "\"";
        return nullptr;
    }
    // The height is the whole cell, ascender to descender, as a requested font
    // height was on the system the engine came from.
    FT_Size_RequestRec req{FT_SIZE_REQUEST_TYPE_REAL_DIM, 0, height * 64, 0, 0};
    if (FT_Request_Size(face.get(), &req) != 0) {
        error = "cannot size the font " + path;
        return nullptr;
    }
    auto advance = [&](char32_t cp) -> int {
        FT_UInt index = FT_Get_Char_Index(face.get(), cp);
        if (index == 0 || FT_Load_Glyph(face.get(), index, FT_LOAD_TARGET_MONO) != 0) return 0;
        // Adding 32 before the shift rounds the 26.6 advance to the nearest pixel.
        return static_cast<int>((face->glyph->advance.x + 32) >> 6);
    };
    auto font = std::make_unique<Font>();
    // The cell width is the advance of '0', else of 'x', else half the height but at least 1;
    // height 15 with neither glyph gives 7.
    int average = advance(U'0');
    if (average <= 0) average = advance(U'x');
    if (average <= 0) average = std::max(1, height / 2);
    font->cellWidth = average;
    font->cellHeight = height;
    font->metrics = FontMetrics{height, average, advance(U' '), FT_IS_FIXED_WIDTH(face.get()) != 0};
    // The baseline is rounded to the nearest pixel; RenderInto cuts off whatever falls outside the
    // cell.
    const int ascent = static_cast<int>((face->size->metrics.ascender + 32) >> 6);
    const int cellSize = font->cellWidth * font->cellHeight;
    font->masks.assign(static_cast<size_t>(256 * cellSize), 0);
    for (int ch = 0; ch < 256; ++ch) {
        RenderInto(face.get(), Cp1252ToUnicode(static_cast<unsigned char>(ch)), ascent, font->cellWidth,
                   font->cellHeight, font->masks.data() + ch * cellSize);
    }
    return font;
}

}  // namespace plat::detail
