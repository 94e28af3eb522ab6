// Forced into every engine source file (not the platform layer): the clock,
// the random source and process exit are reached only through the platform
// layer and core/random.h, so a key script replays identically everywhere.
#pragma once

// Declare the standard names first, then forbid their use.
#include <atomic>
#include <condition_variable>
#include <mutex>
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

// Function-like, so members that merely share a name (a map's exit) stay legal.
#define time(...) VANTOR_FORBIDDEN_use_plat_GetLocalTime
#define rand(...) VANTOR_FORBIDDEN_use_RandomInt
#define srand(...) VANTOR_FORBIDDEN_use_SeedRandom
#define exit(...) VANTOR_FORBIDDEN_use_RequestQuit
#define random_device VANTOR_FORBIDDEN_use_RandomInt
