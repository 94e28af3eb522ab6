/*
 * Carries out GET on a container that lies on the party's square. A chest first goes through
 * PreprocessGetContainer; when that opens it, its treasure is given, the chest is taken off the
 * ground and the turn ends. A bag opens its contents menu instead, and the turn ends when that
 * menu closes.
 */
#include "world/inventory/container_get.h"

#include "world/inventory/container_menu.h"
#include "world/inventory/container_security.h"
#include "world/inventory/inventory.h"
#include "world/treasure/treasure.h"
#include "world/turn/status.h"

namespace vantor::inventory {

TurnResult OpenContainerItem(GameState& s, GameIO& io, CGItem& item) {
    const CGItemDef& def = *s.tables.defs.Item(item.defId);
    if (s.Config().verbosity == 1)
        io.Printf("%s!", def.name.c_str());
    else
        io.Printf("%s", def.name.c_str());
    // A result of 0 (error) fails the command and 2 (open) goes on to the treasure. Any other
    // result shows the prompt again and finishes without ending the turn.
    switch (PreprocessGetContainer(s, io, item)) {
        case 0:
            return TurnResult::kFailed;
        case 2:
            break;
        default:
            turn::ShowCommandPrompt(io);
            return TurnResult::kDone;
    }
    // The chest's own table, else the one it names, else its definition's.
    const uint16_t table = item.Table() ? 0 : item.refId ? item.refId : def.treasure;
    treasure::GiveTreasure(s, io, table, item.Table(), treasure::kTreasureContainer);
    // Only reached after the treasure has been given, so a chest that stays shut or fails stays on
    // the ground.
    TakeGroundItem(s, item.id);
    turn::UpdateStatusBar(s, io);
    io.RequestRedraw();
    return turn::EndTurn(s, io);
}

TurnResult OpenItemContainerOnMap(GameState& s, GameIO& io, CGItem& item) {
    const CGItemDef* def = s.tables.defs.Item(item.defId);
    io.Printf("from %s", def ? def->name.c_str() : "?");
    UseItemContainer(s, io, item);
    io.RequestRedraw();
    return turn::EndTurn(s, io);
}

}  // namespace vantor::inventory
