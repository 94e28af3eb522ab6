// Helpers for the graphics tests: depth-1 arrays written as text (one string
// per row, row 0 first, one character per element, so a character is its own
// colour) and a headless session rooted in a fresh directory.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/byte_array.h"
#include "platform/platform.h"
#include "unit/support/temp_root.h"

namespace vantor::test {

using Rows = std::vector<std::string>;

// The one-byte colour whose value is the character.
inline const uint8_t* Ink(char c) {
    static const auto table = [] {
        std::vector<uint8_t> t(256);
        for (int i = 0; i < 256; ++i) t[size_t(i)] = uint8_t(i);
        return t;
    }();
    return &table[uint8_t(c)];
}

inline CBArray FromRows(const Rows& rows) {
    CBArray a;
    EXPECT_TRUE(a.Create(int(rows.at(0).size()), int(rows.size()), 1));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) a.SetElement(int(x), int(y), Ink(rows[y][x]));
    return a;
}

inline Rows ToRows(const CBArray& a) {
    Rows rows;
    for (int y = 0; y < a.Height(); ++y) {
        std::string row;
        for (int x = 0; x < a.Width(); ++x) row += char(*a.ElementAt(x, y));
        rows.push_back(row);
    }
    return rows;
}

// A headless platform whose root is a fresh directory, so engine paths such
// as "DATA1\\pic.til" land there.
class HeadlessRoot : public TempRootTest {
protected:
    std::string Read(const std::string& name) const {
        std::ifstream in(root_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace vantor::test
