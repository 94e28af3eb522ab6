/*
 * Handles the KLIMB and DESCEND commands. KlimbDescend needs a location on the character's square
 * whose kind fits the direction. It fills in a link map and use mode that the location lacks, from
 * the map data or the map's up or down border, and hands the use to UseLocation. A used location
 * spends a turn; a refusal leaves the prompt up.
 */
#include "world/movement/klimb_descend.h"

#include "graphics/tile_map.h"
#include "world/movement/movement_commands.h"
#include "world/movement/square_objects.h"
#include "world/movement/use_location.h"

namespace vantor::movement {
namespace {

// Answers a command that does not apply here and leaves the prompt up without spending a turn.
TurnResult What(GameIO& io) {
    io.Printf("-WHAT?");
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

}  // namespace

TurnResult KlimbDescend(GameState& s, GameIO& io, int mode) {
    const bool up = mode == kKlimb;
    io.PrintfNoNewline(up ? "KLIMB" : "DESCEND");
    const CGLocation* location = LocationOnSquare(s, s.character.x, s.character.y);
    // The up-down triggers of terrain need a trigger table the scenario files
    // do not give yet; without a location there is nothing to climb.
    if (!location) return What(io);
    LocationUse use = DescribeLocation(s, *location);
    if (!CheckVehicleUseLocation(s, io, use)) {
        turn::ShowCommandPrompt(io);
        return TurnResult::kDone;
    }
    // An up-down location serves both commands. An up or down location serves only its own.
    const bool fits = use.kind == kLocationUpDown || use.kind == (up ? kLocationUp : kLocationDown);
    if (!fits) return What(io);
    io.Printf("-%s", use.name.c_str());
    const CGMapGameData* data = s.map.data.get();
    // The link map comes from the location first, then the map data's up or down map, then the up
    // or down border's target. Buffering is taken from the border only on this path.
    if (!use.linkMap) {
        use.linkMap = data ? (up ? data->upMap : data->downMap) : 0;
        const UpDownBorder* border = up ? s.map.tiles->GetUpBorder() : s.map.tiles->GetDownBorder();
        if (!use.linkMap && border) use.linkMap = border->targetMap;
        if (border && border->buffering) use.cBuffering = true;
    }
    // The use mode comes from the location first, then the map data's mode for this direction if
    // it is nonzero, then 1.
    if (!use.useKind) use.useKind = data && (up ? data->upMode : data->downMode) ? (up ? data->upMode : data->downMode) : 1;
    const uint8_t oldDir = s.turn.borderDir;
    // A border arrival after a climb comes in by the up or down entry.
    s.turn.borderDir = up ? 4 : 5;
    switch (UseLocation(s, io, use)) {
        case UseResult::kError:
            return TurnResult::kFailed;
        case UseResult::kRefused:
            s.turn.borderDir = oldDir;
            turn::ShowCommandPrompt(io);
            return TurnResult::kDone;
        case UseResult::kDone:
            break;
    }
    s.turn.lastMoveAction = up ? 5 : 6;
    // The direction is set again after the use, so it is 4 or 5 at the end of the turn whatever
    // the use left.
    s.turn.borderDir = up ? 4 : 5;
    return turn::EndTurn(s, io);
}

TurnResult KlimbDescendCommand(GameState& s, GameIO& io, int mode) {
    // Does nothing when no turn is running.
    if (!s.turn.running) return TurnResult::kDone;
    return KlimbDescend(s, io, mode);
}

}  // namespace vantor::movement
