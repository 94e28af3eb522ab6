/*
 * Implements CAST in two forms. With a complex spell table, CastCSpell lists the character's known
 * spells, charges spell points and runs the chosen spell's script file from the scenario.
 * Otherwise CastSSpell casts the readied spell item: the definition's spell type selects one of
 * the fixed effects here (light, teleports, map-object removal, damage, kill or script), and one
 * unit of the item is then used up. Each effect reports an Outcome, which decides whether the
 * scroll is spent and whether the turn ends. CasterBonus adds the character's attributes and level
 * to damage that is not pure.
 */
#include "world/magic/cast.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/random.h"
#include "datafile/dir_utils.h"
#include "datafile/field_readers.h"
#include "graphics/tile_map.h"
#include "scenario/complex_spells.h"
#include "script/script_engine.h"
#include "world/combat/combat.h"
#include "world/creatures/creature_rules.h"
#include "world/creatures/encounters.h"
#include "world/creatures/groups.h"
#include "world/effects/show_fx.h"
#include "world/inventory/equipment.h"
#include "world/inventory/inventory.h"
#include "world/movement/blocking.h"
#include "world/movement/border_move.h"
#include "world/movement/movement_commands.h"
#include "world/movement/screen_lock.h"
#include "world/movement/square_objects.h"
#include "world/scripts/interpreter.h"
#include "world/turn/checks.h"
#include "world/turn/status.h"

namespace vantor::magic {
namespace {

// The values are those compared against CGSpellDef::spellType.
enum SpellKind : uint16_t {
    kSpellLight = 1,
    kSpellTeleportUp = 2,
    kSpellTeleportDown = 3,
    kSpellTeleportRandom = 4,
    kSpellExit = 5,
    kSpellRemoveMapObj = 6,
    kSpellDamage = 7,
    kSpellKill = 8,
    kSpellScript = 9,
};

// What a spell did: it worked (the scroll is spent), had no effect (said so;
// the scroll is spent too), or could not be completed.
enum class Outcome { kDone, kNoEffect, kFailed, kPrompt };

Outcome NoEffect(GameIO& io) {
    io.Printf("NO EFFECT!");
    return Outcome::kNoEffect;
}

Outcome Light(GameState& s, GameIO& io, const CGItemDef& def, const CGSpellDef& spell) {
    // The power overcome: the spell's own when a script gave it one, else the
    // item's POWER:.
    const int power = spell.lightMax ? spell.lightMax : def.power;
    // Without map data the darkness counts as 0.
    const int dark = s.map.data ? s.map.data->dark : 0;
    // Darkness below 2 never blocks light. Darkness of 2 or more blocks a weaker light: dark 4
    // against power 3 has no effect.
    if (dark >= 2 && dark > power) return NoEffect(io);
    s.timers.lightMax = static_cast<int16_t>(power);
    // The light points are rolled and clamped to 0–32767 so that they fit the int16_t timer.
    s.timers.lightPoints = static_cast<int16_t>(std::clamp(DiceRoll(spell.spm2, spell.spm3, spell.spm1), 0, 32767));
    s.timers.lightCounter = 0;
    // Darkness is cleared, and a redraw requested, only when it was set.
    if (s.turn.darkness) {
        s.turn.darkness = 0;
        io.RequestRedraw();
    }
    return Outcome::kDone;
}

// To another map at the square given (clamped to it).
Outcome Teleport(GameState& s, GameIO& io, uint16_t mapId, int x, int y, bool clearExits) {
    // clearExits makes the callback clear the exit stack; only the EXIT spell passes true. A
    // failed map change is kFailed.
    if (!movement::ChangeMap(s, io, mapId, [&] {
            if (clearExits) s.buffers.exits.Clear();
        }))
        return Outcome::kFailed;
    // The coordinates are clamped to the new map's size: x 50 on a map 40 wide becomes 39.
    s.character.x = std::clamp(x, 0, s.map.tiles->Width() - 1);
    s.character.y = std::clamp(y, 0, s.map.tiles->Height() - 1);
    s.turn.flags |= kCtxStepped;
    movement::RecentreLock(s);
    io.RequestRedraw();
    return Outcome::kDone;
}

Outcome TeleportRandom(GameState& s, GameIO& io) {
    int x = 0, y = 0;
    // When no free square is found, the character stays put and the spell has no effect.
    if (!creatures::RandomFreeSquare(s, movement::CharacterMoveType(s), x, y)) return NoEffect(io);
    s.character.x = x;
    s.character.y = y;
    s.turn.flags |= kCtxStepped;
    movement::RecentreLock(s);
    io.RequestRedraw();
    return Outcome::kDone;
}

Outcome RemoveMapObject(GameState& s, GameIO& io, const CGSpellDef& spell, int x, int y) {
    // A square off the map, or one whose terrain differs from spellValue1, leaves the map
    // unchanged.
    if (!s.map.tiles->Contains(x, y)) return NoEffect(io);
    const uint16_t tile = s.map.tiles->GetTile(x, y);
    if (movement::TileTerrain(s, tile) != static_cast<uint16_t>(spell.spellValue1)) return NoEffect(io);
    // The replacement tile is spellValue3 in first-person view and spellValue2 otherwise.
    const uint16_t replacement = s.view.displayKind == kViewFirstPerson ? spell.spellValue3 : spell.spellValue2;
    s.map.tiles->SetTile(x, y, replacement);
    s.map.tilesChanged = 1;
    io.RequestRedraw();
    return Outcome::kDone;
}

// DAMAGE and KILL: the creature on the square takes it, then the kill check.
Outcome Strike(GameState& s, GameIO& io, const CGSpellDef& spell, bool kill, int x, int y) {
    CGCreature* target = movement::CreatureOnSquare(s, x, y);
    // Aimed at nobody, the spell does nothing (rather than strike no one).
    if (!target) return NoEffect(io);
    // At verbosity 2 only the HP percentage is printed; at 3 or more the damage is printed too;
    // below 2 only the line is ended.
    const uint8_t v = s.Config().verbosity;
    io.PrintfNoNewline("--HIT!!!");
    creatures::AngerTarget(s, *target);
    target->creatureFlags |= kCrMet;
    if (kill) {
        io.NewLine();
        creatures::SetHp(*target, 0);
    } else {
        // A damage spell that is not pure adds CasterBonus. A negative result is raised to 0, so
        // the hit never heals.
        int64_t damage = DiceRoll(spell.spm2, spell.spm3, spell.spm1);
        if (!spell.pure) damage += CasterBonus(s);
        damage = std::max<int64_t>(damage, 0);
        creatures::SetHp(*target, creatures::Hp(*target) - damage);
        const int percent = Percentage(creatures::Hp(*target), creatures::MaxHp(s, *target));
        if (v == 2)
            io.Printf(" (HP:%d%%)", percent);
        else if (v >= 3)
            io.Printf("Damage: %d  HP:%d%%", static_cast<int>(damage), percent);
        else
            io.NewLine();
    }
    const combat::Combatant party = combat::PartyCombatant(s);
    // If the kill check is waiting on input, the result is kPrompt: the scroll is still spent, but
    // no turn ends.
    switch (combat::CheckKill(s, io, *target, &party)) {
        case TurnResult::kFailed: return Outcome::kFailed;
        case TurnResult::kWaiting: return Outcome::kPrompt;
        default: return Outcome::kDone;
    }
}

}  // namespace

int CasterBonus(const GameState& s) {
    const CGPC& pc = s.PC();
    // Example: pcAttribMod 1, intel 13, wis 10 and level 4 give 1 + 23/2 + 4 = 1 + 11 + 4 = 16.
    return s.Config().pcAttribMod + (pc.intel + pc.wis) / 2 + pc.level;
}

TurnResult CastCommand(GameState& s, GameIO& io) {
    // The form is chosen only by whether a complex spell table is loaded.
    return s.tables.complexSpells ? CastCSpell(s, io) : CastSSpell(s, io);
}

TurnResult CastSSpell(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.PrintfNoNewline("CAST-");
    CGPC& pc = s.PC();
    // readySpell is an inventory id; 0, a missing entry or a missing definition answers "None".
    CGItem* entry = pc.readySpell && pc.inventory ? pc.inventory->Get(pc.readySpell) : nullptr;
    const CGItemDef* def = entry ? s.tables.defs.Item(entry->defId) : nullptr;
    if (!pc.readySpell || !def) return turn::Refuse(io, "None");
    io.Printf("%s", def->name.c_str());
    // An entry with no units left, or a definition without spell data, is refused.
    if (entry->quantity <= 0 || !def->spell) return turn::Refuse(io, "NO SPELL!");
    const CGSpellDef& spell = *def->spell;
    int tx = s.character.x, ty = s.character.y;
    // Only the targeted types ask for a direction; all other types keep the character's own
    // square.
    if (spell.spellType == kSpellRemoveMapObj || spell.spellType == kSpellDamage || spell.spellType == kSpellKill) {
        const std::optional<uint8_t> direction = movement::DirectionAhead(s, io);
        if (!direction) return turn::NoTurn(io);
        tx += kDirectionDx[*direction];
        ty += kDirectionDy[*direction];
    }
    // The effect is shown before the spell resolves, whatever the outcome.
    effects::ShowFXAtParty(s, io, spell.spellValue5, spell.spellValue4);
    Outcome outcome = Outcome::kFailed;
    switch (spell.spellType) {
        case kSpellLight: outcome = Light(s, io, *def, spell); break;
        case kSpellTeleportUp:
        case kSpellTeleportDown: {
            // Without map data, or with no linked map, the target is 0 and the spell has no
            // effect. Otherwise the character keeps its coordinates, clamped to the new map.
            const uint16_t to = !s.map.data ? 0 : spell.spellType == kSpellTeleportUp ? s.map.data->upMap
                                                                                       : s.map.data->downMap;
            outcome = to ? Teleport(s, io, to, s.character.x, s.character.y, false) : NoEffect(io);
            break;
        }
        case kSpellTeleportRandom: outcome = TeleportRandom(s, io); break;
        case kSpellExit: {
            // An exit whose map is 0 means there is nowhere to return to.
            const ExitPoint top = s.buffers.exits.Top();
            outcome = top.map ? Teleport(s, io, top.map, top.x, top.y, true) : NoEffect(io);
            break;
        }
        case kSpellRemoveMapObj: outcome = RemoveMapObject(s, io, spell, tx, ty); break;
        case kSpellDamage: outcome = Strike(s, io, spell, false, tx, ty); break;
        case kSpellKill: outcome = Strike(s, io, spell, true, tx, ty); break;
        // spellValue1 is the script id; the run succeeding counts as done.
        case kSpellScript:
            outcome = scripts::RunScriptById(s, io, static_cast<uint16_t>(spell.spellValue1), kScriptTypeNone)
                          ? Outcome::kDone
                          : Outcome::kFailed;
            break;
        default: break;
    }
    // A failed spell spends no turn and leaves the scroll unspent.
    if (outcome == Outcome::kFailed) {
        io.Printf("Error (CastSSpell): Could not complete spell");
        return turn::NoTurn(io);
    }
    // The scroll may be gone already (a script took it, or the map changed
    // under a teleport): only an entry still held is used up.
    if (CGItem* still = pc.inventory ? pc.inventory->Get(pc.readySpell) : nullptr; still == entry)
        inventory::UseOneUnit(s, io, *entry);
    if (outcome == Outcome::kPrompt) return turn::NoTurn(io);
    return turn::EndTurn(s, io);
}

TurnResult CastCSpell(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.Printf("CAST:");
    CGPC& pc = s.PC();
    const CSpellList& book = *s.tables.complexSpells;
    std::vector<const CGCSpell*> known;
    // Ids that are not in the spell book are skipped.
    for (const uint16_t id : pc.spells)
        if (const CGCSpell* spell = book.Get(id)) known.push_back(spell);
    if (known.empty()) return turn::Refuse(io, "You do not know any spells!");
    for (size_t i = 0; i < known.size(); ++i)
        io.Printf("%zu: %s (%d SP)", i + 1, known[i]->spellName ? known[i]->spellName->c_str() : "?",
                  known[i]->spCost);
    io.PrintfNoNewline("WHICH? ");
    const std::optional<int> choice = io.AskNumber();
    // Choices are numbered from 1; anything out of range, or no answer, casts nothing.
    if (!choice || *choice < 1 || *choice > static_cast<int>(known.size())) return turn::Refuse(io, "NONE!");
    const CGCSpell& spell = *known[static_cast<size_t>(*choice - 1)];
    // Spell points are checked before the script file is looked up.
    if (pc.sp < spell.spCost) {
        io.Printf("NOT ENOUGH SP! (requires %d, have %d)", spell.spCost, pc.sp);
        return turn::NoTurn(io);
    }
    char name[40];
    // The file name comes from the spell's refId: refId 7 gives "script-spell-7.dat". snprintf
    // limits it to the 40-byte buffer.
    std::snprintf(name, sizeof name, "script-spell-%d.dat", spell.refId);
    const std::optional<std::string> path = ScenarioFilePath(s.scenarioId, name);
    // Loaded at every cast: nothing of one game's spells outlives it.
    if (!path || !PathExists(*path)) {
        io.Printf("ERROR (CastCSpell): Could not load script %s", path ? path->c_str() : name);
        io.Printf("Error (CastCSpell): Could not complete spell");
        return turn::NoTurn(io);
    }
    // sflag carries the spell's bValue only for the length of the run, and is reset even when the
    // run fails.
    s.scripts.sflag = spell.bValue;
    const bool ran = scripts::RunScriptFP(s, io, *path, kScriptTypeNone, false);
    s.scripts.sflag = 0;
    if (!ran) {
        io.Printf("Error (CastCSpell): Could not complete spell");
        return turn::NoTurn(io);
    }
    const uint8_t result = scripts::LastResult(s);
    if (result == kStateAbort) return turn::NoTurn(io);  // cancelled: nothing paid
    // Spell points are deducted only after a run that succeeded and was not aborted.
    pc.sp = static_cast<uint16_t>(pc.sp - spell.spCost);
    turn::UpdateStatusBar(s, io);
    // A script that asked for no turn, or a tactical fight, goes back to the
    // prompt after a redraw and the death check.
    if (result == kStateInc || creatures::RulesInForce(s).zoom) {
        io.RequestRedraw();
        turn::CheckPCDeath(s, io);
        // The death check can stop the game, in which case kDone is returned instead of a prompt.
        return s.turn.running ? turn::NoTurn(io) : TurnResult::kDone;
    }
    return turn::EndTurn(s, io);
}

}  // namespace vantor::magic
