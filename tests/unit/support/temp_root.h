// A scenario root in a fresh temporary directory, with the headless platform
// mapping engine paths into it. Fixtures derive from it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"

namespace vantor::test {

class TempRootTest : public ::testing::Test {
protected:
    // Adjusts the platform options (a sound log, a key script) before start.
    virtual void Configure(plat::Options& /*options*/) {}

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantor_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        plat::Options options;
        options.headless = true;
        options.root = root_.string();
        Configure(options);
        std::string error;
        ASSERT_TRUE(plat::Init(options, error)) << error;
    }
    void TearDown() override {
        plat::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Writes a file below the root, creating its directories.
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path root_;
};

}  // namespace vantor::test
