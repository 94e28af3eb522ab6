/*
 * Defines OpenItemContainer, UseScriptItem and ManageCargo as plain refusals: each prints a
 * message and returns to the command prompt, so none changes state or spends a turn.
 */
#include "world/inventory/item_use.h"

namespace vantor::inventory {

TurnResult OpenItemContainer(GameState&, GameIO& io, CGItem&, bool) {
    io.Printf("Not directly usable");
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}
TurnResult UseScriptItem(GameState&, GameIO& io, CGItem&, bool) {
    io.Printf("Not directly usable");
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}
TurnResult ManageCargo(GameState&, GameIO& io, CGVehicle&) {
    io.Printf("You may not store items here.");
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

}  // namespace vantor::inventory
