#include "world/inventory/container_get.h"

namespace vantor::inventory {

TurnResult OpenContainerItem(GameState&, GameIO& io, CGItem&) {
    io.Printf("WHAT?");
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

TurnResult OpenItemContainerOnMap(GameState&, GameIO& io, CGItem&) {
    io.Printf("WHAT?");
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

}  // namespace vantor::inventory
