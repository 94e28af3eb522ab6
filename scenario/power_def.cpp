#include "scenario/power_def.h"

#include <array>

#include "datafile/scanner.h"

namespace vantor {

uint16_t PowerTypeValue(std::string_view word) {
    static constexpr std::array<std::string_view, 13> kNames = {
        "LPARALYZE", "APARALYZE", "THEFT",      "DARKNESS", "DAMAGE",  "POISON", "SLEEP",
        "STUN",      "HEALSELF",  "TRANSFERHP", "SLEEPEX",  "PENALTY", "SCRIPT"};
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (word == kNames[i]) return static_cast<uint16_t>(i + 1);
    }
    return static_cast<uint16_t>(AtoiValue(word));
}

}  // namespace vantor
