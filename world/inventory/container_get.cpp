#include "world/inventory/container_get.h"

#include "world/inventory/container_menu.h"

namespace vantor::inventory {

TurnResult OpenContainerItem(GameState&, GameIO& io, CGItem&) {
    io.Printf("WHAT?");
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

TurnResult OpenItemContainerOnMap(GameState& s, GameIO& io, CGItem& item) {
    const CGItemDef* def = s.tables.defs.Item(item.defId);
    io.Printf("from %s", def ? def->name.c_str() : "?");
    UseItemContainer(s, io, item);
    io.RequestRedraw();
    return turn::EndTurn(s, io);
}

}  // namespace vantor::inventory
