// Writes the demo scenario's sounds as small generated 16-bit mono PCM wave
// files "<sound ID>.wav": a footstep, a bump against something solid, the
// swish of a miss, the thump of a hit and a menu blip. Every sound is short,
// fades in and out (no clicks) and peaks well below full scale.
// Usage: make_waves <output directory>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/tool_main.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A fixed noise source, so every build writes the same bytes.
class Noise {
public:
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return double(state_ >> 8) / double(1u << 24) * 2.0 - 1.0;
    }

private:
    uint32_t state_ = 0x2545F491u;
};

// Rises over attack seconds, then falls exponentially with the given time
// constant, and reaches 0 at the end so the last sample is silent.
double Envelope(double t, double length, double attack, double decay) {
    const double rise = t < attack ? t / attack : 1.0;
    const double fall = std::exp(-(t - std::min(t, attack)) / decay);
    const double tail = std::clamp((length - t) / 0.005, 0.0, 1.0);
    return rise * fall * tail;
}

// A one-pole low-pass filter: larger cutoffs let more of the noise through.
class LowPass {
public:
    explicit LowPass(double cutoffHz) { SetCutoff(cutoffHz); }
    void SetCutoff(double cutoffHz) { alpha_ = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate); }
    double operator()(double x) { return y_ += alpha_ * (x - y_); }

private:
    double alpha_ = 0, y_ = 0;
};

using Sound = std::vector<double>;

Sound Render(double seconds, const std::function<double(double)>& sample) {
    Sound out(size_t(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) out[i] = sample(double(i) / kRate);
    return out;
}

// A soft footstep on earth: a low, filtered puff of noise.
Sound Step() {
    Noise noise;
    LowPass filter(700);
    const double length = 0.07;
    return Render(length, [&](double t) { return filter(noise.Next()) * 2.2 * Envelope(t, length, 0.004, 0.018); });
}

// Walking into a wall: a low tone that drops in pitch.
Sound Bump() {
    const double length = 0.16;
    double phase = 0;
    return Render(length, [&](double t) {
        phase += 2 * kPi * (150.0 - 260.0 * t) / kRate;
        return (std::sin(phase) + 0.3 * std::sin(2 * phase)) / 1.3 * Envelope(t, length, 0.003, 0.05);
    });
}

// A blade through the air: noise whose brightness sweeps up and away.
Sound Miss() {
    Noise noise;
    LowPass filter(300);
    const double length = 0.2;
    return Render(length, [&](double t) {
        filter.SetCutoff(400 + 3000 * std::sin(kPi * t / length));
        return filter(noise.Next()) * 1.6 * std::sin(kPi * t / length);
    });
}

// A blow that lands: a short crack of noise over a dull thump.
Sound Hit() {
    Noise noise;
    LowPass filter(2500);
    const double length = 0.18;
    double phase = 0;
    return Render(length, [&](double t) {
        phase += 2 * kPi * (95.0 - 120.0 * t) / kRate;
        const double crack = filter(noise.Next()) * Envelope(t, length, 0.001, 0.012);
        return 0.55 * crack + 0.6 * std::sin(phase) * Envelope(t, length, 0.002, 0.05);
    });
}

// A friendly two-note blip for the interface.
Sound Blip() {
    const double length = 0.11;
    double phase = 0;
    return Render(length, [&](double t) {
        phase += 2 * kPi * (t < 0.045 ? 880.0 : 1320.0) / kRate;
        const double tone = std::sin(phase) + 0.25 * std::sin(3 * phase);
        return tone / 1.25 * Envelope(t, length, 0.004, 0.06);
    });
}

void Put16(std::ofstream& out, unsigned value) { out.put(char(value & 0xFF)).put(char(value >> 8 & 0xFF)); }
void Put32(std::ofstream& out, uint32_t value) { Put16(out, value & 0xFFFF), Put16(out, value >> 16); }

// The canonical 44-byte header, then the samples scaled so the loudest one
// sits at peak (a fraction of full scale).
bool WriteWave(const std::filesystem::path& path, const Sound& sound, double peak) {
    double loudest = 0;
    for (double s : sound) loudest = std::max(loudest, std::fabs(s));
    const double gain = loudest > 0 ? peak * 32767.0 / loudest : 0;
    const uint32_t dataBytes = uint32_t(sound.size() * 2);

    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (double s : sound) Put16(out, uint16_t(int16_t(std::lround(s * gain))));
    return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    const vantor::tools::ToolInfo tool{"make_waves", "<output directory>", 1};
    return vantor::tools::RunTool(argc, argv, tool, [](const std::vector<std::string>& args) {
        const std::filesystem::path dir = args[0];
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // Sound IDs the engine plays by itself: 2 step, 3 blocked, 4 miss, 5 hit,
        // 8 blip; SSET.dat lets the others share these. Pure tones sound louder
        // than noise at the same peak, so the blip peaks lowest.
        struct Entry {
            int id;
            Sound sound;
            double peak;
        };
        const Entry sounds[] = {
            {2, Step(), 0.6}, {3, Bump(), 0.55}, {4, Miss(), 0.5}, {5, Hit(), 0.6}, {8, Blip(), 0.35}};
        for (const auto& [id, sound, peak] : sounds) {
            const auto path = dir / (std::to_string(id) + ".wav");
            if (!WriteWave(path, sound, peak)) vantor::tools::Fail("could not write " + path.string());
        }
        return true;
    });
}
