#include "world/economy/prices.h"

#include <cmath>

namespace vantor::economy {
namespace {

// The rules' constants are single-precision values, a little below the
// decimal fractions; the results show it (50 at a modifier of 0.95 is 47).
constexpr double kPercent = static_cast<double>(0.01f);
constexpr double kModStep = static_cast<double>(0.005f);

std::optional<int64_t> Rounded(int64_t cost, double exact) {
    const double r = std::trunc(exact + 0.5);
    if (!std::isfinite(r) || r >= 9.2e18 || r <= -9.2e18) return std::nullopt;
    const auto price = static_cast<int64_t>(r);
    return cost != 0 && price < 1 ? 1 : price;
}

}  // namespace

double PriceModifier(const GameState& s, uint8_t p) {
    const CGPC& pc = s.PC();
    double x = (pc.intel + pc.cha) * 0.5 + s.Config().pcAttribMod;
    if (p != 0) x = x * p * kPercent;
    return static_cast<float>(1.0 - x * kModStep);
}

std::optional<int64_t> BuyPrice(int64_t cost, double modifier) {
    if (!(modifier > 0)) return std::nullopt;
    return Rounded(cost, static_cast<double>(cost) * modifier);
}

std::optional<int64_t> SellPrice(int64_t cost, double modifier) {
    if (!(modifier > 0)) return std::nullopt;
    return Rounded(cost, static_cast<double>(cost) / modifier);
}

}  // namespace vantor::economy
