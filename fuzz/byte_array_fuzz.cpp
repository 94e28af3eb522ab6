// Loads the input as a byte-array file from a scenario root, then runs the
// drawing primitives on the result with coordinates, scales and types taken
// from the input's last bytes (which the loader ignores when they follow the
// data), so that they reach past every edge. A loaded array must also survive
// a save and a reload unchanged.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/byte_array.h"
#include "graphics/colour.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Root() {
    static const fs::path root = [] {
        std::string pattern = (fs::temp_directory_path() / "vantor_bytearray_XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        fs::create_directories(fs::path(pattern) / "DATA1");
        plat::Options options;
        options.headless = true;
        options.root = pattern;
        std::string error;
        if (!plat::Init(options, error)) abort();
        return fs::path(pattern);
    }();
    return root;
}

// Parameters read from the end of the input, wrapping when it is short.
class Params {
public:
    Params(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return size_ ? data_[size_ - 1 - (at_++ % size_)] : 0; }
    // A coordinate from about one array size before to one after the array.
    int Coord(int extent) { return (int(Byte()) << 8 | Byte()) % (3 * extent + 3) - extent - 1; }
    double Scale() { return (int(Byte()) - 64) / 16.0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path file = Root() / "DATA1" / "in.til";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    vantor::CBArray a;
    if (!a.Load("DATA1\\in.til")) return 0;

    // Save and reload must give the same array.
    if (!a.Save("DATA1\\out.til")) abort();
    vantor::CBArray b;
    if (!b.Load("data1\\OUT.til") || b.Width() != a.Width() || b.Height() != a.Height() ||
        b.Depth() != a.Depth() || std::memcmp(a.GetData(), b.GetData(), a.ByteCount()) != 0)
        abort();

    Params p(data, size);
    const int w = a.Width(), h = a.Height();
    const std::vector<uint8_t> colour(a.GetData(), a.GetData() + a.Depth());
    std::vector<uint8_t> stop(colour);
    stop.back() ^= 1;

    a.DrawLine(colour.data(), p.Coord(w), p.Coord(h), p.Coord(w), p.Coord(h));
    a.DrawCLine(colour.data(), p.Coord(w), p.Coord(h), p.Coord(w), p.Coord(h), p.Byte() & 1, p.Scale() * 8);
    a.FillBox(colour.data(), p.Coord(w), p.Coord(h), p.Coord(w), p.Coord(h));
    a.FillVertical(colour.data(), stop.data(), p.Coord(w), p.Coord(h), p.Coord(w), p.Coord(h), p.Byte() & 1,
                   p.Byte() & 1);
    a.FillHorizontal(stop.data(), colour.data(), p.Coord(w), p.Coord(h), p.Coord(w), p.Coord(h), p.Byte() & 1,
                     p.Byte() & 1);
    a.FillFromVerticalLine(colour.data(), stop.data(), p.Coord(w), p.Coord(h), p.Coord(h), p.Byte() % 4);
    a.PatternBoxScaled(p.Coord(w), p.Coord(h), p.Coord(w), p.Coord(h), stop.data(), p.Byte() % 4, p.Byte() % 4,
                       p.Byte() % 4, p.Byte() % 4, p.Scale(), p.Scale());
    a.BlitImage(a, p.Coord(w), p.Coord(h), p.Scale(), p.Scale(), colour.data());
    a.BlitImageMirrored(b, p.Coord(w), p.Coord(h), p.Scale(), p.Scale(), nullptr);
    a.CopyRegion(a, p.Coord(w), p.Coord(h), p.Coord(w), p.Coord(h), p.Coord(w), p.Coord(h));
    a.CopyRegion(b, p.Coord(w), p.Coord(h), p.Coord(w), p.Coord(h), p.Coord(w), p.Coord(h));
    a.Mirror(p.Byte() % 9);
    a.ReplaceColor(colour.data(), stop.data());

    const double weights[] = {p.Scale(), p.Scale(), p.Scale(), p.Scale()};
    vantor::CBASetGreyscale(&a, weights, p.Byte());
    vantor::CBAAdjustAllColors(&a, p.Byte() & 1, weights, colour.data());
    return 0;
}
