// The names of the script commands and their numeric identifiers.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantor {

// The interpreter's own commands; every other identifier is a world command.
enum ScriptCommandId : uint16_t {
    kCmdNoop = 1,
    kCmdBreak = 2,
    kCmdGoto = 3,
    kCmdWaitTurns = 4,
    kCmdWaitTime = 5,
    kCmdMessage = 6,
    kCmdDbg = 7,
    kCmdAddKeyWords = 8,
    kCmdDoKeyWord = 9,
    kCmdDoConvInput = 10,
    kCmdDoKeyInput = 11,
    kCmdDoStringInput = 12,
    kCmdVerify = 13,
    kCmdPause = 14,
    kCmdRandom = 15,
    kCmdCRandom = 16,
    kCmdCheckState = 17,
    kCmdSetSafety = 18,
    kCmdInitKWList = 19,
    kCmdDef = 20,
    kCmdTime = 21,
    kCmdPing = 22,
};

// Exact, case-sensitive lookup; 0 for a name that is not a command.
uint16_t GetScriptCommandID(std::string_view name);
// The name of an identifier (the long form where there is a short one too);
// empty for an unused identifier.
std::string_view GetScriptCommandName(uint16_t id);

}  // namespace vantor
