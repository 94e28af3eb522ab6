/*
 * Converts a power type word to its value through kPowerTypeWords.
 */
#include "scenario/power_def.h"

#include "scenario/def_keywords.h"

namespace vantor {

uint16_t PowerTypeValue(std::string_view word) { return kPowerTypeWords.Read(word); }

}  // namespace vantor
