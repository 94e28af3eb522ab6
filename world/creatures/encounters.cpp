/*
 * Places random encounters on the map. GenerateRandomEnc sends a rolled table entry to trigger
 * placement, a script or creature placement, and drops the table's live-encounter count again when
 * placement fails. RandomEncounterCheck rolls once per turn, while StartMapEncounters fills the
 * map up to the table's maximum. Each placed trigger or on-map creature gets its square from
 * RandomFreeSquare, which makes a few random tries and then a full scan.
 */
#include "world/creatures/encounters.h"

#include <algorithm>

#include "console/console.h"
#include "core/random.h"
#include "graphics/tile_map.h"
#include "scenario/trigger_list.h"
#include "world/creatures/creature_list.h"
#include "world/movement/blocking.h"
#include "world/scripts/interpreter.h"

namespace vantor::creatures {
namespace {

bool Suits(GameState& s, int x, int y, uint16_t moveType) {
    // A square suits when it is not the party's, holds no object, and is not blocked for the move
    // type.
    if (x == s.character.x && y == s.character.y) return false;
    if (!s.map.objects->IsEmpty(x, y)) return false;
    return !movement::IsSquareBlocked(s, x, y, moveType, true);
}

int Random(int low, int high) { return RandomInt(low, high); }

bool PlaceTrigger(GameState& s, GameIO& io, const CGEncEntry& entry) {
    if (!s.map.triggers) {
        io.Printf("ERROR (GenerateRandomEnc): Trigger list undefined");
        return false;
    }
    CGTrigger* trigger = s.map.triggers->Get(entry.objId);
    if (!trigger) {
        io.Printf("ERROR (GenerateRandomEnc): Trigger %d undefined", entry.objId);
        return false;
    }
    // The entry's terrain cap overrides the trigger's own whenever it is nonzero.
    const uint16_t terrain = entry.tCap ? entry.tCap : trigger->tCap;
    int x = 0, y = 0;
    if (!RandomFreeSquare(s, terrain, x, y)) {
        io.Printf("ERROR (GenerateRandomEnc): Could not generate random location for trigger (terrain %d)", terrain);
        return false;
    }
    if (!s.map.objects->SetTriggerRect(entry.objId, x, y, -1, -1)) {
        io.Printf("ERROR (GenerateRandomEnc): Could not set trigger at %d %d", x, y);
        return false;
    }
    // The done flag is cleared so the trigger can fire again at its new square.
    trigger->flags &= static_cast<uint8_t>(~kTrigDone);
    ConsoleDebugPrintf("Random enc generated: %d (type %d) at %d %d", entry.objId, entry.kind, x, y);
    return true;
}

bool PlaceCreature(GameState& s, GameIO& io, const CGEncEntry& entry) {
    const CGCreatureDef* def = s.tables.defs.Creature(entry.objId);
    if (!def) {
        io.Printf("ERROR (GenerateRandomEnc): Could not generate creature %d", entry.objId);
        return false;
    }
    // The table's agro value becomes each creature's aiDist, which limits how far a hostile
    // creature notices its target.
    const uint8_t agro = s.map.encounters ? s.map.encounters->agro : 0;
    if (entry.encFlags & CGEncTable::kTempDef) {
        // Off the map: a record that waits in the list (a tactical map or a
        // script brings it out).
        auto c = std::make_unique<CGCreature>();
        c->defId = entry.objId;
        c->stateOff = 1;
        c->runtimeFlags = kRtRandomEncounter;
        c->aiDist = agro;
        // Both setup and list insertion must succeed; a failure at either step is reported with
        // the same message.
        if (!SetUpCreature(s, io, *c) || !s.map.creatures->Add(std::move(c))) {
            io.Printf("ERROR (GenerateRandomEnc): Could not add creature to list");
            return false;
        }
        ConsoleDebugPrintf("Random enc generated: %d (type %d) at %d %d", entry.objId, entry.kind, -1, -1);
        return true;
    }
    const uint16_t terrain = entry.tCap ? entry.tCap : def->moveCap;
    int x = 0, y = 0;
    if (!RandomFreeSquare(s, terrain, x, y)) {
        io.Printf("ERROR (GenerateRandomEnc): Could not generate random location for %s (terrain %d)",
                  def->name.c_str(), terrain);
        return false;
    }
    CGCreature* c = CreateApplyCreature(s, io, entry.objId, x, y);
    if (!c) {
        io.Printf("ERROR (GenerateRandomEnc): Could not add creature to list");
        return false;
    }
    c->runtimeFlags |= kRtRandomEncounter;
    c->aiDist = agro;
    // The spawn square becomes the creature's anchor.
    c->anchorX = static_cast<uint16_t>(x);
    c->anchorY = static_cast<uint16_t>(y);
    ConsoleDebugPrintf("Random enc generated: %d (type %d) at %d %d", entry.objId, entry.kind, x, y);
    return true;
}

// The count of live encounters, which the table keeps, must drop again when
// an encounter could not be placed.
void Undo(GameState& s) {
    if (s.map.encounters) s.map.encounters->EndEncounter();
}

}  // namespace

bool RandomFreeSquare(GameState& s, uint16_t moveType, int& x, int& y) {
    if (!s.map.tiles || !s.map.objects) return false;
    // A move type of 0 is replaced by kMoveEmpty before squares are tested.
    if (moveType == 0) moveType = movement::kMoveEmpty;
    const int w = s.map.tiles->Width(), h = s.map.tiles->Height();
    const int64_t squares = int64_t{w} * h;
    if (squares < 1) return false;
    // At most 10 random tries, and fewer on tiny maps. A one-square map gets none and goes
    // straight to the scan, which starts at (0,0).
    const int tries = static_cast<int>(std::min<int64_t>(10, squares - 1));
    int cx = 0, cy = 0;
    for (int i = 0; i < tries; ++i) {
        cx = Random(0, w - 1);
        cy = Random(0, h - 1);
        if (Suits(s, cx, cy, moveType)) {
            x = cx, y = cy;
            return true;
        }
    }
    // Every square once, from the last one tried: a full map ends the scan.
    for (int64_t i = 0; i < squares; ++i) {
        if (Suits(s, cx, cy, moveType)) {
            x = cx, y = cy;
            return true;
        }
        if (++cx >= w) {
            cx = 0;
            if (++cy >= h) cy = 0;
        }
    }
    return false;
}

bool GenerateRandomEnc(GameState& s, GameIO& io, const CGEncEntry& entry) {
    bool done = false;
    switch (entry.kind) {
        case kKindTrigger: done = PlaceTrigger(s, io, entry); break;
        case kKindScript:
            // The live count is dropped before the script runs, so a script entry never keeps a
            // count here. A failing script returns false without a second drop.
            Undo(s);
            if (!scripts::RunScriptById(s, io, entry.objId, kScriptTypeRenc)) return false;
            ConsoleDebugPrintf("Random enc generated: %d (type %d) at %d %d", entry.objId, entry.kind,
                               s.character.x, s.character.y);
            return true;
        default: done = PlaceCreature(s, io, entry); break;
    }
    // Trigger and creature placements drop the count only when they fail.
    if (!done) Undo(s);
    return done;
}

void RandomEncounterCheck(GameState& s, GameIO& io) {
    if (!s.map.encounters) return;
    // A per-turn roll that yields no entry places nothing.
    const CGEncEntry* entry = s.map.encounters->RollEncounter(CGEncTable::kPerTurn, Random);
    if (entry) GenerateRandomEnc(s, io, *entry);
}

void StartMapEncounters(GameState& s, GameIO& io) {
    if (!s.map.encounters || !s.map.data) return;
    CGEncTable& table = *s.map.encounters;
    // Negative counts in a file mean none.
    table.SetEncCount(std::clamp<int>(s.map.data->encCount, 0, std::max(0, table.maxActive)));
    if (!table.fill) return;
    // The loop stops at the first missing roll or failed placement, so it does not retry an
    // encounter that cannot fit.
    while (table.ActiveCount() < table.maxActive) {
        const CGEncEntry* entry = table.RollEncounter(CGEncTable::kForced, Random);
        if (!entry || !GenerateRandomEnc(s, io, *entry)) break;
    }
}

}  // namespace vantor::creatures
