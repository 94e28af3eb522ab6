// Quick Help: the keys of play, one line each.
#include "world/commands/help.h"

#include "world/turn/turn_cycle.h"

namespace vantor::commands {
namespace {

// Empty strings are the blank lines between groups.
constexpr const char* kQuickHelp[] = {
    "Up arrow: Move north (overhead) or move forwards (first person)",
    "Down arrow: Move south (overhead) or move backwards (first person)",
    "Left arrow: Move west (overhead) or turn left (first person)",
    "Right arrow: Move east (overhead) or turn right (first person)",
    "",
    "A: Attack",
    "B: Board vehicle (ship, horse, etc.)",
    "C: Cast spell (may require spell item)",
    "D: Descend rope, ladder, stairs, etc.",
    "E: Enter location (town, dungeon, etc.)",
    "F: Fire vehicle's weapons (note that some don't have weapons)",
    "G: Get item (treasure chest, weapon, etc.)",
    "H: Hyperspace (while in space ship after launching)",
    "I: Ignite a light source such as a torch (requires said item)",
    "J: Jump",
    "K: \"Klimb\" (climb) a rope, ladder, stairs, etc.",
    "L: Launch/land a vehicle (aircraft, etc.)",
    "M: Magic, set current spell",
    "N: Negate time (requires magic item)",
    "O: Offer gold",
    "P: Pass turn (when no party allowed)",
    "P: Party (when allowed)",
    "   1-9: Set character 1-9",
    "   A-F: Set character 10-15",
    "   0: Set character by prompt",
    "   P: Ping active character",
    "   L: Display summary list",
    "   S: Split/unsplit",
    "   T: Trade inventory",
    "   O: Options",
    "   Z: Display given PC stats",
    "   Control-Z: Display given detailed PC stats list",
    "Q: Quit and/or save game",
    "R: Ready weapon, shield, or ammo",
    "S: Steal",
    "T: Talk",
    "U: Unlock (requires key)",
    "V: View (requires magic item)",
    "W: Wear armor",
    "X: Exit vehicle",
    "Y: Yell",
    "Z: Display PC stats",
    "",
    "Spacebar: Pass turn",
    "",
    "Control-D: Drop item",
    "Control-I: Display PC inventory list",
    "Control-L: Look",
    "Control-M: Move NPC",
    "Control-Q: Quit (no save)",
    "Control-R: Rest",
    "Control-U: Use",
    "   Arrow: Use given item",
    "   I: Use inventory",
    "   V: Use vehicle",
    "Control-Z: Display detailed PC stats list",
    "Enter: Show object state (current selection)",
    "Control-Enter: Show object state (select)",
    "",
    "F1: Quick help (full text screen)",
    "F2: Options menu (save named game, quit to main menu, and more)",
    "F3: Save named game",
    "F4: Load named game",
    "F8: Toggle screen locking",
    "F9: Toggle full text screen",
    "Control-F1: Quick help (no full text screen)",
    "Control-F8: Screen locking options",
    "",
    "Control-Up/Down arrow: Move text display up or down by 1 line",
    "Page Up/Down: Move text display up or down by 1 page",
    "",
    "Refer to the manual.txt document for more information",
};

}  // namespace

TurnResult Help(GameIO& io) {
    io.Printf("HELP");
    for (const char* line : kQuickHelp) io.Printf("%s", line);
    return TurnResult::kDone;
}

TurnResult IllegalCommand(const GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.Printf("-ILLEGAL COMMAND!");
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

}  // namespace vantor::commands
