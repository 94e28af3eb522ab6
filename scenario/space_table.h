// Space bodies (space.dat), in file order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

struct CGSpaceBody {
    int x = 0, y = 0, z = 0;
    std::optional<std::string> bodyName;  // none for "<NULL>" or when not given
    uint16_t bodyValue1 = 0;
    uint16_t bodyValue2 = 0;
};

struct CGSpaceList {
    int capacity = 0;
    std::vector<std::unique_ptr<CGSpaceBody>> bodies;
};

// Reads "DATA<scenario>\space.dat"; none on any error.
std::unique_ptr<CGSpaceList> LoadSpaceList(uint16_t scenarioId);

}  // namespace vantor
