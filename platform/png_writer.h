// PNG output of 0x00RRGGBB pixels (rows top down) as 24-bit RGB.
#pragma once

#include <cstdint>
#include <string>

namespace plat::detail {

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height);

}  // namespace plat::detail
