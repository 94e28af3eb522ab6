// Forced into every engine source file (not the platform layer): the clock,
// the random source and process exit are reached only through the platform
// layer and frame/random.h, so a key script replays identically everywhere.
#pragma once

// Declare the standard names first, then forbid their use.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>
#include <ctime>
#include <random>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#pragma GCC poison rand srand time exit random_device system_clock steady_clock
