// A scenario root in a temporary directory with the headless platform mapping
// engine paths into it and writing its sound log there.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "unit/support/temp_root.h"
#include "unit/sound/wave_builder.h"

namespace vantor::test {

class SoundFixture : public TempRootTest {
protected:
    void Configure(plat::Options& options) override {
        options.soundLogPath = (root_ / "sound.log").string();
    }

    // DATA1\<id>.wav lasting `ms` milliseconds.
    void Wave(int id, uint32_t ms) { WriteFile(root_ / "DATA1" / (std::to_string(id) + ".wav"), SimpleWave(1000, ms)); }
    void SoundSet(const std::string& text) {
        std::filesystem::create_directories(root_ / "DATA1");
        std::ofstream(root_ / "DATA1" / "SSET.dat", std::ios::binary) << text;
    }
    // The sound log lines written since the last call.
    std::vector<std::string> NewLogLines() {
        std::ifstream in(root_ / "sound.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::vector<std::string> fresh(lines.begin() + static_cast<long>(std::min(seen_, lines.size())), lines.end());
        seen_ = lines.size();
        return fresh;
    }

    size_t seen_ = 0;
};

}  // namespace vantor::test
