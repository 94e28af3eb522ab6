/*
 * Hands a result kind, with its identifier and amount, to the active character. Items go to the
 * pack or, when the pack cannot take them, to the party's square. Extra HP go to the character's
 * creature, a vehicle is built from its definition and entered, and a flag is set in the party
 * flag list. Each failing branch returns false, so the caller can keep what it took.
 */
#include "world/economy/results.h"

#include <memory>

#include "world/inventory/inventory.h"
#include "world/vehicles/vehicles.h"

namespace vantor::economy {

bool PartyFlagSet(const GameState& s, uint16_t n) {
    // Flag 0, a character with no flag list and an index GetAt yields nothing for all read as
    // unset.
    return n && s.PC().flags && s.PC().flags->GetAt(n).value_or(0) != 0;
}

// Flag 0 and a missing flag list give false without writing; otherwise the result is SetAt's.
bool SetPartyFlag(GameState& s, uint16_t n, uint8_t value) { return n && s.PC().flags && s.PC().flags->SetAt(n, value); }

bool ApplyResult(GameState& s, GameIO& io, uint16_t kind, uint16_t id, int32_t amount) {
    switch (kind) {
        case kResultNothing: return true;
        case kResultItem:
            // What the pack cannot take is set down on the party's square.
            if (inventory::GiveInvItem(s, io, id, amount)) return true;
            return inventory::PlaceOverflowItem(s, io, id, amount);
        case kResultXhp:
            if (!s.PC().creature) return false;
            s.PC().creature->hp = static_cast<uint16_t>(s.PC().creature->hp + amount);
            return true;
        case kResultVehicle: {
            if (!s.tables.defs.Vehicle(id)) return false;
            // The new vehicle carries only its definition id, and ownership moves into
            // EnterVehicle. When entering fails, no redraw is asked for.
            auto vehicle = std::make_unique<CGVehicle>();
            vehicle->defId = id;
            if (!vehicles::EnterVehicle(s, io, std::move(vehicle))) return false;
            io.RequestRedraw();
            return true;
        }
        case kResultFlag: return SetPartyFlag(s, id, 1);
        case kResultAttrib:
            io.Printf("Attribute results are not available in this build");
            return false;
        default:
            io.Printf("ERROR: Item undefined");
            return false;
    }
}

}  // namespace vantor::economy
