/*
 * Runs the TALK, YELL, REST and OFFER commands; each returns kDone at once when no turn is
 * running, otherwise takes its input through GameIO and then hands off to the script interpreter
 * or the economy results. TALK and OFFER find the creature on the square in the chosen direction
 * and print its name through TalkName. Converse is the shared step: it marks the creature met,
 * runs its conversation script with the creature and its square set as the script's creature and
 * position, or prints its one-line reply, and then calls HandOverGift. Gifts and offers share one
 * rule for their once flag: it is set only after ApplyResult succeeds, so a result that fails can
 * be earned again.
 */
#include "world/conversation/talk.h"

#include <string>

#include "core/random.h"
#include "datafile/field_readers.h"
#include "script/script_loader.h"
#include "world/commands/help.h"
#include "world/creatures/creature_rules.h"
#include "world/economy/results.h"
#include "world/inventory/carried.h"
#include "world/movement/movement_commands.h"
#include "world/movement/square_objects.h"
#include "world/scripts/interpreter.h"

namespace vantor::conversation {
namespace {

using economy::PartyFlagSet;
using economy::SetPartyFlag;
using turn::Refuse;

// A gift is handed over once per flag, only to a party that has earned it;
// whenever it is not made the refusal is said.
void HandOverGift(GameState& s, GameIO& io, const CGGiveDef& give) {
    // A zero onceFlag never counts as given, so such a gift can be handed over on every talk.
    const bool given = give.onceFlag && PartyFlagSet(s, give.onceFlag);
    // A refusal also comes from a nonzero flagRequired whose party flag is unset; nothing is
    // applied then.
    if (given || (give.flagRequired && !PartyFlagSet(s, give.flagRequired))) {
        if (give.refuseText) io.Printf("%s", give.refuseText->c_str());
        return;
    }
    if (give.giveText) io.Printf("%s", give.giveText->c_str());
    // Returning before SetPartyFlag leaves the gift unclaimed when its result could not be
    // applied.
    if (!economy::ApplyResult(s, io, give.resultKind, give.resultId, give.resultAmount)) return;
    if (give.onceFlag) SetPartyFlag(s, give.onceFlag, 1);
}

ScriptObjectRef CreatureRef(const GameState& s, const CGCreature& creature) {
    return {ScriptObjectKind::kCreature, creature.id, s.scripts.mapGeneration};
}

bool ZoomAttackInForce(const GameState& s) { return creatures::RulesInForce(s).zoom; }

}  // namespace

// The NPC name is used only when the NPC definition exists, has a name and lacks kTalkHideName;
// next comes the creature definition's name, and "someone" when neither is found.
std::string TalkName(const GameState& s, const CGCreature& creature) {
    const CGNPCDef* npc = s.tables.defs.NPC(creature.npcDefId);
    if (npc && npc->name && !(npc->talkFlags & kTalkHideName)) return *npc->name;
    const CGCreatureDef* def = s.tables.defs.Creature(creature.defId);
    return def ? def->name : std::string("someone");
}

bool Converse(GameState& s, GameIO& io, CGCreature& creature) {
    const CGNPCDef* npc = s.tables.defs.NPC(creature.npcDefId);
    if (!npc) {
        io.Printf("FUNNY, NO RESPONSE!");
        return true;
    }
    // The met flag is set before the script runs, so it stays set even when the script fails.
    if (!(npc->talkFlags & kTalkNoSetMet)) creature.creatureFlags |= kCrMet;
    if (npc->convScript) {
        // The script creature and position must be set before RunScriptById so the CONV script
        // acts on the speaker.
        s.scripts.creature = CreatureRef(s, creature);
        s.scripts.posX = creature.x;
        s.scripts.posY = creature.y;
        // A failed script returns before the gift step.
        if (!scripts::RunScriptById(s, io, npc->convScript, kScriptTypeConv)) return false;
    } else if (npc->simpleConv) {
        io.Printf("%s", npc->simpleConv->c_str());
        // The store notice belongs only to the one-line reply; a scripted conversation never
        // prints it.
        if (npc->store) io.Printf("Stores are not available in this build");
    }
    if (npc->give) HandOverGift(s, io, *npc->give);
    return true;
}

TurnResult TalkCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.PrintfNoNewline("TALK -- ");
    const std::optional<uint8_t> direction = movement::DirectionAhead(s, io);
    if (!direction) return turn::NoTurn(io);
    if (*direction >= 4) return Refuse(io, "NOT HERE!");
    // Only directions 0 to 3 reach this line, so the table lookups stay inside the four straight
    // steps.
    int x = s.character.x + kDirectionDx[*direction], y = s.character.y + kDirectionDy[*direction];
    CGCreature* creature = movement::CreatureOnSquare(s, x, y);
    // Across a counter: the one who stands behind it.
    if (!creature && movement::CounterOnSquare(s, x, y)) {
        // The same step is taken once more; for example, with the party at (5,5) facing +x and a
        // counter at (6,5), the talk goes to the creature at (7,5).
        x += kDirectionDx[*direction];
        y += kDirectionDy[*direction];
        creature = movement::CreatureOnSquare(s, x, y);
    }
    if (!creature) {
        io.Printf("FUNNY, NO RESPONSE!");
        return turn::EndTurn(s, io);
    }
    io.Printf(" -- %s", TalkName(s, *creature).c_str());
    // A failed conversation only prints an error; the turn still ends.
    if (!Converse(s, io, *creature)) io.Printf("ERROR (Talk): Conversation failed");
    return turn::EndTurn(s, io);
}

TurnResult YellCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.Printf("YELL WHAT?");
    const std::optional<std::string> path = ScenarioFilePath(s.scenarioId, "script-yell.dat");
    // A missing path and a failed load both leave list null and take the same branch.
    std::unique_ptr<ScriptList> list = path ? LoadScriptFile(*path, s.scenarioId) : nullptr;
    if (!list) {
        io.DebugLine("Load of YELL script failed");
        io.AskLine("");
    } else if (!scripts::RunScript(s, io, list.get())) {
        io.Printf("ERROR (RunScript): Could not run script");
    }
    return turn::EndTurn(s, io);
}

TurnResult RestCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.Printf("REST");
    // REST is allowed only where the creature rules have zoom in force.
    if (!ZoomAttackInForce(s)) return Refuse(io, "NOT HERE!");
    if (!scripts::RunScriptFile(s, io, "script-rest.dat", false)) {
        io.Printf("Error (Rest): Script failed");
        return turn::NoTurn(io);
    }
    // A rest script that leaves kStateAbort as its last result is handled like a failure, through
    // NoTurn.
    if (scripts::LastResult(s) == kStateAbort) return turn::NoTurn(io);
    return turn::EndTurn(s, io);
}

TurnResult OfferCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    const int multiplier = s.Config().offerPercent;
    // An offerPercent of 0 makes OFFER behave as an unknown key.
    if (!multiplier) return commands::IllegalCommand(s, io);
    io.PrintfNoNewline("OFFER GOLD DIRECT-");
    const std::optional<uint8_t> direction = io.AskDirection();
    if (!direction) return turn::NoTurn(io);
    // Any direction above 4 is used as 4; for example, 7 looks up the table at index 4.
    const int d = *direction <= 4 ? *direction : 4;
    CGCreature* creature = movement::CreatureOnSquare(s, s.character.x + kDirectionDx[d], s.character.y + kDirectionDy[d]);
    if (!creature) return Refuse(io, "OFFER TO WHOM?");
    io.Printf(" -- %s", TalkName(s, *creature).c_str());
    io.PrintfNoNewline("How much (*%d)? ", multiplier);
    const std::optional<int> typed = io.AskNumber();
    if (!typed || *typed <= 0) return turn::NoTurn(io);
    // The 64-bit product keeps a large typed amount from overflowing; typed 50 with offerPercent
    // 10 gives an offer of 500.
    const int64_t offer = static_cast<int64_t>(*typed) * multiplier;
    if (offer > inventory::CountItemsOfType(s, kItemCurrency)) return Refuse(io, "You don't have that much!");
    // The gold is taken before the creature's offer entry is checked, so every accepted amount is
    // spent, even when the reply is only thanks.
    inventory::TakeItemsOfType(s, io, kItemCurrency, offer);
    const CGNPCDef* npc = s.tables.defs.NPC(creature->npcDefId);
    // For example, with goldRequired 100 an offer of 80 finds no entry and gets the plain thanks.
    const CGOfferDef* entry = npc && npc->offer && offer >= npc->offer->goldRequired ? npc->offer.get() : nullptr;
    if (!entry || (entry->onceFlag && PartyFlagSet(s, entry->onceFlag))) {
        io.Printf("Thank you very much!");
    } else if ((entry->flagRequired && !PartyFlagSet(s, entry->flagRequired)) ||
               (entry->chance && !ChanceTest(entry->chance))) {
        io.Printf("%s", entry->refuseText ? entry->refuseText->c_str() : "Thank you very much!");
    } else {
        if (entry->acceptText) io.Printf("%s", entry->acceptText->c_str());
        if (economy::ApplyResult(s, io, entry->resultKind, entry->resultId, entry->resultAmount) && entry->onceFlag)
            SetPartyFlag(s, entry->onceFlag, 1);
    }
    return turn::EndTurn(s, io);
}

}  // namespace vantor::conversation
