// Picture import for the authoring tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Reads a .bmp file (host path, already mapped). Pixels are 0x00RRGGBB, rows
// top down. False with a reason in error when the file is missing or not a
// bitmap the loader understands.
bool LoadBmp(const std::string& hostPath, int& width, int& height, std::vector<uint32_t>& pixels,
             std::string& error);

}  // namespace plat
