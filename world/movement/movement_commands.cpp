/*
 * Command handlers for stepping, turning, advancing or retreating, entering, looking, jumping,
 * stealing and the free-move cheat. Each handler returns kDone at once when no turn is running
 * (AdvanceCommand through MoveCommand). A handler that spends no turn shows the prompt and returns
 * kDone; one that spends a turn returns EndTurn's result. Real steps go through TryMove; in
 * free-move mode FreeStep replaces it.
 */
#include "world/movement/movement_commands.h"

#include "graphics/tile_map.h"
#include "world/commands/help.h"
#include "world/movement/look.h"
#include "world/movement/screen_lock.h"
#include "world/movement/square_objects.h"
#include "world/movement/try_move.h"
#include "world/movement/use_location.h"
#include "world/turn/status.h"

namespace vantor::movement {
namespace {

const char* FacingName(uint8_t facing) {
    static const char* const kNames[] = {"North", "East", "South", "West"};
    // The mask keeps the index in 0..3.
    return kNames[facing & 3];
}

void PrintPosition(const GameState& s, GameIO& io) {
    io.Printf("DBG: Position: %d %d, Facing: %s", s.character.x, s.character.y, FacingName(s.character.facing));
}

// Only a character with a creature record can have paralysed legs.
bool LegsParalyzed(const GameState& s) { return s.PC().creature && s.PC().creature->legsParalyzed; }

TurnResult Refuse(const GameState& s, GameIO& io) {
    turn::PlayGameSound(s, io, kSoundBlocked, 0);
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

// No rules: through anything, round the edges, inside a locked view.
TurnResult FreeStep(GameState& s, GameIO& io, int dx, int dy) {
    // Wraps on every map whatever its borders say: x = 0 with dx = -1 on a 32-wide map gives 31.
    // Only the screen lock can refuse, and no turn is spent.
    if (!s.map.tiles) return TurnResult::kDone;
    const int w = s.map.tiles->Width(), h = s.map.tiles->Height();
    const int x = ((s.character.x + dx) % w + w) % w;
    const int y = ((s.character.y + dy) % h + h) % h;
    if (s.view.screenLocked && !InLockedView(s, x, y)) {
        io.Printf("Blocked");
    } else {
        s.character.x = x;
        s.character.y = y;
        const uint8_t direction = DirectionCode(dx, dy);
        // The facing changes only for steps that DirectionCode maps to a code other than 255.
        if (direction != 255) s.character.facing = direction;
    }
    PrintPosition(s, io);
    io.RequestRedraw();
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

}  // namespace

TurnResult MoveCommand(GameState& s, GameIO& io, int dx, int dy, const char* name) {
    if (!s.turn.running) return TurnResult::kDone;
    if (s.turn.freeMove) return FreeStep(s, io, dx, dy);
    // The name is echoed without a newline, so the step's outcome ends the line.
    io.PrintfNoNewline("%s", name);
    if (LegsParalyzed(s)) {
        io.NewLine();
        if (s.Config().verbosity >= 2) io.Printf("Can't move (legs paralyzed)");
        return Refuse(s, io);
    }
    // kHandled means TryMove has already shown the prompt or ended the turn itself.
    switch (TryMove(s, io, dx, dy)) {
        case MoveResult::kError:
            return TurnResult::kFailed;
        case MoveResult::kHandled:
            return TurnResult::kDone;
        case MoveResult::kBlocked:
            io.Printf(s.view.displayKind == kViewFirstPerson ? "--BLOCKED!" : "--INVALID MOVE!");
            return Refuse(s, io);
        case MoveResult::kMoved:
            break;
    }
    io.NewLine();
    turn::PlayGameSound(s, io, s.character.moveSound, 0);
    return turn::EndTurn(s, io);
}

TurnResult TurnCommand(GameState& s, GameIO& io, int delta) {
    if (!s.turn.running) return TurnResult::kDone;
    io.Printf(delta < 0 ? "LEFT" : "RIGHT");
    if (LegsParalyzed(s)) {
        if (s.Config().verbosity > 1) io.Printf("Can't move (legs paralyzed)");
        return Refuse(s, io);
    }
    // Adding 4 before the mask keeps a left turn from 0 in range: 0 - 1 + 4 = 3, which is West.
    s.character.facing = static_cast<uint8_t>((s.character.facing + delta + 4) & 3);
    io.RequestRedraw();
    // With free turning a turn costs no game time.
    if (s.Config().fpTurningFree) {
        turn::ShowCommandPrompt(io);
        return TurnResult::kDone;
    }
    return turn::EndTurn(s, io);
}

TurnResult AdvanceCommand(GameState& s, GameIO& io, int a) {
    const int f = s.character.facing & 3;
    // The step is the facing's offset times a, and a > 0 is echoed as ADVANCE.
    return MoveCommand(s, io, kDirectionDx[f] * a, kDirectionDy[f] * a, a > 0 ? "ADVANCE" : "RETREAT");
}

TurnResult EnterCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.PrintfNoNewline("ENTER");
    const CGLocation* location = LocationOnSquare(s, s.character.x, s.character.y);
    if (!location) {
        io.Printf(" WHAT?");
        turn::ShowCommandPrompt(io);
        return TurnResult::kDone;
    }
    const LocationUse use = DescribeLocation(s, *location);
    // Up and down locations are left to KLIMB and DESCEND.
    if (use.kind == kLocationUp || use.kind == kLocationDown || use.kind == kLocationUpDown) {
        io.Printf(" WHAT?");
        turn::ShowCommandPrompt(io);
        return TurnResult::kDone;
    }
    if (!CheckVehicleUseLocation(s, io, use)) {
        turn::ShowCommandPrompt(io);
        return TurnResult::kDone;
    }
    // A sign spends a turn without UseLocation. It shows its message, or else its before-message.
    if (use.kind == kLocationSign) {
        io.Printf("-The sign reads:");
        if (use.message)
            io.Printf("%s", use.message->c_str());
        else if (use.beforeMessage)
            io.Printf("%s", use.beforeMessage->c_str());
        return turn::EndTurn(s, io);
    }
    io.Printf("-%s", use.name.c_str());
    switch (UseLocation(s, io, use)) {
        case UseResult::kError:
            return TurnResult::kFailed;
        case UseResult::kRefused:
            turn::ShowCommandPrompt(io);
            return TurnResult::kDone;
        case UseResult::kDone:
            break;
    }
    // Action 7 marks an entered location, after the border actions 1..4 and the climbs 5..6.
    s.turn.lastMoveAction = 7;
    return turn::EndTurn(s, io);
}

std::optional<uint8_t> DirectionAhead(GameState& s, GameIO& io) {
    // The first-person view looks where the character faces; other views ask the player.
    if (s.view.displayKind == kViewFirstPerson) return s.character.facing & 3;
    return io.AskDirection();
}

TurnResult LookCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.PrintfNoNewline("LOOK ");
    const std::optional<uint8_t> direction = DirectionAhead(s, io);
    if (direction) {
        // Direction values above 4 are treated as 4. An empty answer skips Look but still shows
        // the prompt.
        const int d = *direction <= 4 ? *direction : 4;
        Look(s, io, s.character.x + kDirectionDx[d], s.character.y + kDirectionDy[d]);
    }
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

TurnResult JumpCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    // Jumping spends a turn without moving.
    io.Printf("JUMP...WHEE...");
    return turn::EndTurn(s, io);
}

TurnResult StealCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    // Prints and leaves the prompt up, with no turn spent.
    io.Printf("STEAL [NYI]");
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

TurnResult ToggleFreeMove(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    // Without cheatAllowed this is an illegal command. Otherwise freeMove flips between 0 and 1.
    if (!s.Config().cheatAllowed) return commands::IllegalCommand(s, io);
    s.turn.freeMove = s.turn.freeMove ? 0 : 1;
    if (s.turn.freeMove) {
        io.Printf("Cheat mode on");
        PrintPosition(s, io);
    } else {
        io.Printf("Cheat mode off");
    }
    io.RequestRedraw();
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

}  // namespace vantor::movement
