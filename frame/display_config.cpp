#include "frame/display_config.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace vantor {

namespace {

// Keys and values are cut at this many characters; the rest of a long line is
// skipped.
constexpr size_t kFieldMax = 2047;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// One character, with CR LF read as LF so that both line ends read alike.
int GetChar(std::FILE* f) {
    int c = std::fgetc(f);
    if (c == '\r') {
        const int next = std::fgetc(f);
        if (next == '\n') return '\n';
        if (next != EOF) std::ungetc(next, f);
    }
    return c;
}

// One line in the form "%[^:\n]:%*[ ]%[^\n]": the key runs to the first colon
// or the line end; the value needs at least one space after the colon and runs
// to the line end. Returns false at the end of the file.
bool ReadConfigLine(std::FILE* f, std::string& key, std::string& value) {
    key.clear();
    value.clear();
    int c = GetChar(f);
    if (c == EOF) return false;
    for (; c != EOF && c != '\n' && c != ':'; c = GetChar(f))
        if (key.size() < kFieldMax) key.push_back(static_cast<char>(c));
    if (c == ':') {
        c = GetChar(f);
        if (c == ' ') {
            while (c == ' ') c = GetChar(f);
            for (; c != EOF && c != '\n'; c = GetChar(f))
                if (value.size() < kFieldMax) value.push_back(static_cast<char>(c));
        }
        while (c != EOF && c != '\n') c = GetChar(f);
    }
    return true;
}

// The standard conversions, without their undefined overflow: integers
// saturate while being read and are then narrowed like the stores of the
// original formats.
class ValueScanner {
public:
    explicit ValueScanner(const std::string& text) : p_(text.c_str()) {}

    bool Integer(long long& out) {
        SkipSpace();
        const char* q = p_;
        const bool negative = *q == '-';
        if (*q == '-' || *q == '+') ++q;
        if (*q < '0' || *q > '9') return false;
        long long v = 0;
        for (; *q >= '0' && *q <= '9'; ++q)
            v = v > LLONG_MAX / 100 ? LLONG_MAX / 10 : v * 10 + (*q - '0');
        out = negative ? -v : v;
        p_ = q;
        return true;
    }
    bool Int(int& out) {  // %d
        long long v;
        if (!Integer(v)) return false;
        out = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
        return true;
    }
    bool Short(int16_t& out) {  // %hd
        long long v;
        if (!Integer(v)) return false;
        out = static_cast<int16_t>(v);
        return true;
    }
    bool UShort(uint16_t& out) {  // %hu
        long long v;
        if (!Integer(v)) return false;
        out = static_cast<uint16_t>(v);
        return true;
    }
    // %f; infinities and NaN are refused so that later arithmetic stays defined.
    bool Float(float& out) {
        char* end = nullptr;
        const float v = std::strtof(p_, &end);
        if (end == p_ || !std::isfinite(v)) return false;
        out = v;
        p_ = end;
        return true;
    }
    bool Literal(char c) {
        if (*p_ != c) return false;
        ++p_;
        return true;
    }
    // %[^c]: at least one character.
    bool Until(char c, std::string& out) {
        const char* q = p_;
        while (*q && *q != c) ++q;
        if (q == p_) return false;
        out.assign(p_, q);
        p_ = q;
        return true;
    }
    void SkipSpace() {
        while (*p_ == ' ' || (*p_ >= '\t' && *p_ <= '\r')) ++p_;
    }

private:
    const char* p_;
};

int AtoI(const std::string& text) {
    int v = 0;
    ValueScanner(text).Int(v);
    return v;
}

// The name of an included file must stay inside the scenario directory.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

void ApplyPair(const std::string& value, int& a, int& b, bool requirePositive) {
    int x = 0, y = 0;
    ValueScanner s(value);
    const bool gotX = s.Int(x);
    const bool gotY = gotX && s.Int(y);
    if (!requirePositive) {
        if (gotX) a = x;
        if (gotY) b = y;
        return;
    }
    if (x > 0) a = x;
    if (y > 0) b = y;
}

void ApplyShortPair(const std::string& value, int16_t& a, int16_t& b) {
    ValueScanner s(value);
    if (s.Short(a)) s.Short(b);
}

void ApplyFloatPair(const std::string& value, float& a, float& b) {
    ValueScanner s(value);
    if (s.Float(a)) s.Float(b);
}

void ApplyPositive(const std::string& value, int& field) {
    const int v = AtoI(value);
    if (v > 0) field = v;
}

// 16-bit fields: values that do not fit are ignored rather than wrapped.
void ApplyPositive16(const std::string& value, uint16_t& field) {
    const int v = AtoI(value);
    if (v > 0 && v <= UINT16_MAX) field = static_cast<uint16_t>(v);
}

void ApplyFont(DisplayConfig& cfg, const std::string& value) {
    ValueScanner s(value);
    std::string face;
    if (!s.Literal('"') || !s.Until('"', face)) return;
    if (!cfg.font) cfg.font.emplace();
    ConfigFont& font = *cfg.font;
    font.face = face;
    uint16_t height = 0;
    if (!s.Literal('"') || !s.UShort(height)) return;
    font.height = static_cast<uint8_t>(height);
    s.UShort(font.weight);
}

// Applies one key; the caller has already handled comments and INCLUDE.
void ApplyKey(DisplayConfig& cfg, std::string_view key, const std::string& value) {
    if (key == "WINDOW") {
        if (value == "FULL") cfg.fullScreen = true;
        else if (value == "WINDOW") cfg.fullScreen = false;
    } else if (key == "WINDOWSIZE") {
        ApplyPair(value, cfg.windowWidth, cfg.windowHeight, true);
    } else if (key == "RELWINDOWSIZE") {
        float w = 0, h = 0;
        ValueScanner s(value);
        if (s.Float(w)) s.Float(h);
        if (w > 0) cfg.relWindowWidth = w;
        if (h > 0) cfg.relWindowHeight = h;
    } else if (key == "SCALE") {
        ApplyPositive(value, cfg.scale);
    } else if (key == "SCALERATIO") {
        ApplyFloatPair(value, cfg.scaleRatioX, cfg.scaleRatioY);
    } else if (key == "FPSCALE") {
        ApplyPositive(value, cfg.fpScale);
    } else if (key == "VMSCALE") {
        ApplyPositive(value, cfg.vmScale);
    } else if (key == "FONTSIZE") {
        ValueScanner(value).Short(cfg.tdFontScale);
    } else if (key == "TDNOAUTO") {
        cfg.tdAutoPlace = false;
    } else if (key == "TDPOS") {
        ApplyPair(value, cfg.tdX, cfg.tdY, false);
    } else if (key == "TDSIZE") {
        ApplyShortPair(value, cfg.tdColumns, cfg.tdRows);
    } else if (key == "TDBUFFER") {
        ValueScanner(value).Short(cfg.tdBufferLines);
    } else if (key == "FSFONTSIZE") {
        ValueScanner(value).Short(cfg.fsbFontScale);
    } else if (key == "FSBUFFER") {
        ValueScanner(value).Short(cfg.fsbBufferLines);
    } else if (key == "SBFONTSIZE") {
        ValueScanner(value).Short(cfg.sbFontScale);
    } else if (key == "SBNOAUTO") {
        cfg.sbAutoPlace = false;
    } else if (key == "SBPOS") {
        ApplyPair(value, cfg.sbX, cfg.sbY, false);
    } else if (key == "SBSIZE") {
        ApplyShortPair(value, cfg.sbColumns, cfg.sbRows);
    } else if (key == "SCREENPOS") {
        ApplyPair(value, cfg.mapX, cfg.mapY, false);
    } else if (key == "SCREENPOSREL") {
        ApplyFloatPair(value, cfg.mapRelX, cfg.mapRelY);
    } else if (key == "SCREENSIZE") {
        // A map display of no tiles, or of a negative number, cannot be drawn.
        int w = 0, h = 0;
        ValueScanner s(value);
        if (s.Int(w) && s.Int(h) && w > 0 && h > 0) {
            cfg.mapTilesWide = w;
            cfg.mapTilesHigh = h;
        }
    } else if (key == "FSDRAW") {
        const int v = AtoI(value);
        if (v >= 0) cfg.fsbDraw = v != 0;
    } else if (key == "DATASET") {
        ApplyPositive16(value, cfg.scenarioId);
    } else if (key == "TITLE") {
        cfg.title = value;
    } else if (key == "TIMER") {
        ApplyPositive16(value, cfg.timerMs);
    } else if (key == "TIMERCOUNTMAX") {
        cfg.timerCountMax = AtoI(value);
    } else if (key == "OHANIMFREQ") {
        ApplyPositive16(value, cfg.ohAnimFreq);
    } else if (key == "FPANIMFREQ") {
        ApplyPositive(value, cfg.fpAnimFreq);
    } else if (key == "VMANIMFREQ") {
        ApplyPositive(value, cfg.vmAnimFreq);
    } else if (key == "FONT") {
        ApplyFont(cfg, value);
    } else if (key == "FONTGCW") {
        if (cfg.font) cfg.font->flags |= ConfigFont::kFlagCellFromSpace;
    } else if (key == "FONTFIXED") {
        if (cfg.font) cfg.font->flags |= ConfigFont::kFlagAcceptProportional;
    } else if (key == "INPUTMODE") {
        if (value == "ORIGINAL") cfg.inputMode = 1;
        else if (value == "OVERTYPE") cfg.inputMode = 2;
        else if (value == "INSERT") cfg.inputMode = 3;
    }
}

File OpenEngineFile(const std::string& enginePath) {
    return File(std::fopen(plat::MapPath(enginePath).c_str(), "rb"));
}

// Reads one file; `included` is true inside an INCLUDE, where another
// INCLUDE is refused.
bool ReadConfigFile(DisplayConfig& cfg, std::FILE* f, bool included) {
    std::string key, value;
    bool inBlockComment = false;
    while (ReadConfigLine(f, key, value)) {
        if (inBlockComment) {
            if (key == "*/") inBlockComment = false;
            continue;
        }
        if (key.empty() || key[0] == '#') continue;
        if (key == "/*") {
            inBlockComment = true;
            continue;
        }
        if (key == "INCLUDE") {
            if (included || !IsPlainFileName(value)) return false;
            char path[64 + kFieldMax];
            std::snprintf(path, sizeof path, "DATA%d\\%s", cfg.scenarioId, value.c_str());
            File inner = OpenEngineFile(path);
            if (!inner || !ReadConfigFile(cfg, inner.get(), true)) return false;
            continue;
        }
        ApplyKey(cfg, key, value);
    }
    return !std::ferror(f);
}

}  // namespace

bool ReadDisplayConfig(DisplayConfig& cfg, const char* path) {
    std::string enginePath;
    if (path) {
        enginePath = path;
    } else {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "DATA%d\\main.cfg", cfg.scenarioId);
        enginePath = buffer;
    }
    File f = OpenEngineFile(enginePath);
    return f && ReadConfigFile(cfg, f.get(), false);
}

void ResetDisplayConfig(DisplayConfig& cfg) {
    const DisplayConfig defaults;
    cfg.tdAutoPlace = defaults.tdAutoPlace;
    cfg.sbAutoPlace = defaults.sbAutoPlace;
    cfg.scale = defaults.scale;
    cfg.ohAnimFreq = defaults.ohAnimFreq;
    cfg.fpAnimFreq = defaults.fpAnimFreq;
    cfg.vmAnimFreq = defaults.vmAnimFreq;
    cfg.mapRelX = defaults.mapRelX;
    cfg.mapRelY = defaults.mapRelY;
    cfg.sbX = defaults.sbX;
    cfg.sbY = defaults.sbY;
    cfg.sbFontScale = defaults.sbFontScale;
    cfg.mapX = defaults.mapX;
    cfg.mapY = defaults.mapY;
    cfg.mapTilesWide = defaults.mapTilesWide;
    cfg.mapTilesHigh = defaults.mapTilesHigh;
    cfg.scaleRatioX = defaults.scaleRatioX;
    cfg.scaleRatioY = defaults.scaleRatioY;
    cfg.fpScale = defaults.fpScale;
    cfg.vmScale = defaults.vmScale;
    cfg.fsbDraw = defaults.fsbDraw;
    cfg.timerMs = defaults.timerMs;
    cfg.title.reset();
}

void ApplyRelativeWindowSize(DisplayConfig& cfg, int screenWidth, int screenHeight) {
    // Sizes that come out below one pixel or beyond int are left alone.
    auto apply = [](float relative, int screen, int& size) {
        if (relative == 0) return;
        const double pixels = std::floor(static_cast<double>(relative) * screen);
        if (pixels >= 1 && pixels <= INT_MAX) size = static_cast<int>(pixels);
    };
    apply(cfg.relWindowWidth, screenWidth, cfg.windowWidth);
    apply(cfg.relWindowHeight, screenHeight, cfg.windowHeight);
}

}  // namespace vantor
