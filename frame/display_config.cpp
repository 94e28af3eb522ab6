#include "frame/display_config.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "datafile/binary_check.h"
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

// One line being applied: where it comes from, for the message about a
// value beyond its limit (one message per line).
struct ConfigLine {
    const std::string& file;
    std::string_view key;
    const std::string& value;
    std::vector<std::string>* errors;
    bool refused = false;

    // True when v lies in [low, high]; otherwise reports the line once.
    bool Within(long long v, int low, int high) {
        if (v >= low && v <= high) return true;
        if (!refused && errors) {
            errors->push_back("ERROR: " + file + ": " + std::string(key) + " " + value + " is out of range (" +
                              std::to_string(low) + " to " + std::to_string(high) + "); ignored");
        }
        refused = true;
        return false;
    }
};

// "%d %d" positions: each value read is applied when within the limit.
void ApplyPosition(ConfigLine& line, int& a, int& b) {
    constexpr int kMax = DisplayLimits::kPosition;
    int x = 0, y = 0;
    ValueScanner s(line.value);
    if (!s.Int(x)) return;
    if (line.Within(x, -kMax, kMax)) a = x;
    if (s.Int(y) && line.Within(y, -kMax, kMax)) b = y;
}

// "%hd %hd" text display sizes in cells.
void ApplyCells(ConfigLine& line, int16_t& a, int16_t& b) {
    int16_t x = 0, y = 0;
    ValueScanner s(line.value);
    if (!s.Short(x)) return;
    if (line.Within(x, 1, DisplayLimits::kTextCells)) a = x;
    if (s.Short(y) && line.Within(y, 1, DisplayLimits::kTextCells)) b = y;
}

void ApplyFontScale(ConfigLine& line, int16_t& field) {
    int16_t v = 0;
    if (ValueScanner(line.value).Short(v) && line.Within(v, 1, DisplayLimits::kFontScale)) field = v;
}

void ApplyFloatPair(const std::string& value, float& a, float& b) {
    ValueScanner s(value);
    if (s.Float(a)) s.Float(b);
}

// Values of 0 or below are ignored without a word; larger than max, with one.
void ApplyPositive(ConfigLine& line, int& field, int max = INT_MAX) {
    const int v = AtoI(line.value);
    if (v > 0 && line.Within(v, 1, max)) field = v;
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
void ApplyKey(DisplayConfig& cfg, ConfigLine& line) {
    const std::string_view key = line.key;
    const std::string& value = line.value;
    if (key == "WINDOW") {
        if (value == "FULL") cfg.fullScreen = true;
        else if (value == "WINDOW") cfg.fullScreen = false;
    } else if (key == "WINDOWSIZE") {
        int w = 0, h = 0;
        ValueScanner s(value);
        if (s.Int(w)) s.Int(h);
        if (w > 0 && line.Within(w, 1, DisplayLimits::kWindowSide)) cfg.windowWidth = w;
        if (h > 0 && line.Within(h, 1, DisplayLimits::kWindowSide)) cfg.windowHeight = h;
    } else if (key == "RELWINDOWSIZE") {
        float w = 0, h = 0;
        ValueScanner s(value);
        if (s.Float(w)) s.Float(h);
        if (w > 0) cfg.relWindowWidth = w;
        if (h > 0) cfg.relWindowHeight = h;
    } else if (key == "SCALE") {
        ApplyPositive(line, cfg.scale, DisplayLimits::kScale);
    } else if (key == "SCALERATIO") {
        ApplyFloatPair(value, cfg.scaleRatioX, cfg.scaleRatioY);
    } else if (key == "FPSCALE") {
        ApplyPositive(line, cfg.fpScale, DisplayLimits::kScale);
    } else if (key == "VMSCALE") {
        ApplyPositive(line, cfg.vmScale, DisplayLimits::kScale);
    } else if (key == "FONTSIZE") {
        ApplyFontScale(line, cfg.tdFontScale);
    } else if (key == "TDNOAUTO") {
        cfg.tdAutoPlace = false;
    } else if (key == "TDPOS") {
        ApplyPosition(line, cfg.tdX, cfg.tdY);
    } else if (key == "TDSIZE") {
        ApplyCells(line, cfg.tdColumns, cfg.tdRows);
    } else if (key == "TDBUFFER") {
        ValueScanner(value).Short(cfg.tdBufferLines);
    } else if (key == "FSFONTSIZE") {
        ApplyFontScale(line, cfg.fsbFontScale);
    } else if (key == "FSBUFFER") {
        ValueScanner(value).Short(cfg.fsbBufferLines);
    } else if (key == "SBFONTSIZE") {
        ApplyFontScale(line, cfg.sbFontScale);
    } else if (key == "SBNOAUTO") {
        cfg.sbAutoPlace = false;
    } else if (key == "SBPOS") {
        ApplyPosition(line, cfg.sbX, cfg.sbY);
    } else if (key == "SBSIZE") {
        ApplyCells(line, cfg.sbColumns, cfg.sbRows);
    } else if (key == "SCREENPOS") {
        ApplyPosition(line, cfg.mapX, cfg.mapY);
    } else if (key == "SCREENPOSREL") {
        ApplyFloatPair(value, cfg.mapRelX, cfg.mapRelY);
    } else if (key == "SCREENSIZE") {
        // A map display of no tiles, or of a negative number, cannot be drawn.
        int w = 0, h = 0;
        ValueScanner s(value);
        if (s.Int(w) && s.Int(h) && w > 0 && h > 0 && line.Within(w, 1, DisplayLimits::kMapTiles) &&
            line.Within(h, 1, DisplayLimits::kMapTiles)) {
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
        ApplyPositive(line, cfg.fpAnimFreq);
    } else if (key == "VMANIMFREQ") {
        ApplyPositive(line, cfg.vmAnimFreq);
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

// Binary data reads as lines of unknown keys; say so once per file. Only the
// start is looked at: a configuration is small.
void WarnIfBinary(std::FILE* f, const std::string& name, std::vector<std::string>* errors) {
    char start[4096];
    const size_t n = std::fread(start, 1, sizeof start, f);
    std::rewind(f);
    if (errors && LooksBinary(std::string_view(start, n)))
        errors->push_back("WARNING: " + name + " holds binary data (NUL bytes or mostly non-text); it may not read as written");
}

// Reads one file; `included` is true inside an INCLUDE, where another
// INCLUDE is refused.
bool ReadConfigFile(DisplayConfig& cfg, std::FILE* f, const std::string& name, bool included,
                    std::vector<std::string>* errors) {
    WarnIfBinary(f, name, errors);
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
            if (!inner || !ReadConfigFile(cfg, inner.get(), path, true, errors)) return false;
            continue;
        }
        ConfigLine line{name, key, value, errors};
        ApplyKey(cfg, line);
    }
    return !std::ferror(f);
}

}  // namespace

bool ReadDisplayConfig(DisplayConfig& cfg, const char* path, std::vector<std::string>* errors) {
    std::string enginePath;
    if (path) {
        enginePath = path;
    } else {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "DATA%d\\main.cfg", cfg.scenarioId);
        enginePath = buffer;
    }
    File f = OpenEngineFile(enginePath);
    return f && ReadConfigFile(cfg, f.get(), enginePath, false, errors);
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
    // Sizes that come out below one pixel or beyond the window limit are left alone.
    auto apply = [](float relative, int screen, int& size) {
        if (relative == 0) return;
        const double pixels = std::floor(static_cast<double>(relative) * screen);
        if (pixels >= 1 && pixels <= DisplayLimits::kWindowSide) size = static_cast<int>(pixels);
    };
    apply(cfg.relWindowWidth, screenWidth, cfg.windowWidth);
    apply(cfg.relWindowHeight, screenHeight, cfg.windowHeight);
}

}  // namespace vantor
