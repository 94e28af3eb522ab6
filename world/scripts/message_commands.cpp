// Composed messages: CMessage prints its arguments as pieces of one text,
// with options that put in game values; PMessage does the same for prices.
// Every piece is printed as data: a "%" in a script's text is just a "%".
#include <string>

#include "datafile/scan_format.h"
#include "script/script_command.h"
#include "world/character/pc_setup.h"
#include "world/economy/prices.h"
#include "world/inventory/carried.h"
#include "world/inventory/inventory.h"
#include "world/scripts/script_values.h"

namespace vantor::scripts {
namespace {

// The party of several characters is not part of this build: the active
// character plays alone.
bool HasParty(const GameState&) { return false; }

void PrintNumber(ScriptCall& c, int64_t value) { c.io.Print(std::to_string(value), false); }

// Prints a CMessage line's arguments in order as pieces of one text; option words print game
// values, and options that take a value consume the next argument.
class CMessageCommand {
public:
    explicit CMessageCommand(ScriptCall& c) : c_(c), s_(c.s) {}

    bool Run() {
        // At least one argument is needed. The first failing piece fails the command; a piece that
        // asks to stop ends it successfully, leaving the later pieces unprinted.
        if (c_.Argc() < 1) return c_.Underrun();
        for (int i = 0; i < c_.Argc(); ++i) {
            bool stop = false;
            if (!Piece(i, stop)) return false;
            if (stop) return true;
        }
        return true;
    }

private:
    // Takes i by reference: an option with a value moves i onto that value, so Run resumes after
    // it. With -PRICE 50 -NL, 50 is read as the cost and then a new line is printed.
    bool Piece(int& i, bool& stop) {
        // Read before i moves, so price errors name the option as written and unknown words print
        // unchanged.
        const std::string_view option = c_.Text(i);
        // Options with a value; their underrun names the option as scripts
        // knew it (-SPELLNAME as -SPNAME, -DEFARGS as -DEF).
        const auto value = [&](std::string_view name) -> bool {
            // Advances only when a value follows; otherwise it reports an underrun under the given
            // name and the piece fails.
            if (i + 1 < c_.Argc()) {
                ++i;
                return true;
            }
            c_.UnderrunOption(name);
            return false;
        };
        switch (c_.Word(i)) {
            case kWord_O_NL: c_.io.NewLine(); return true;
            case kWord_O_PCNAME: c_.io.Print(PCName(s_.PC()), false); return true;
            case kWord_O_CURRENCY: PrintNumber(c_, inventory::CountItemsOfType(s_, kItemCurrency)); return true;
            case kWord_O_PRICE:
                return value("-PRICE") && Price(i, option, false);
            case kWord_O_SELLPRICE:
                return value("-SELLPRICE") && Price(i, option, true);
            case kWord_O_CREDIT: {
                // A stale handle or one of another kind resolves to null and prints 0.
                const CGCreature* creature = ResolveCreature(s_, s_.scripts.creature);
                PrintNumber(c_, creature ? creature->credit : 0);
                return true;
            }
            case kWord_O_CREATURE: {
                const CGCreature* creature = ResolveCreature(s_, s_.scripts.creature);
                // Prints nothing when the handle no longer resolves or the definition is missing.
                const CGCreatureDef* def = creature ? s_.tables.defs.Creature(creature->defId) : nullptr;
                if (def) c_.io.Print(def->name, false);
                return true;
            }
            case kWord_O_DIR: {
                static const char* const kDirections[] = {"NORTH", "EAST", "SOUTH", "WEST"};
                // Facing values 0 to 3 print a direction; any other value prints nothing.
                if (s_.character.facing < 4) c_.io.Print(kDirections[s_.character.facing], false);
                return true;
            }
            case kWord_O_DEF: {
                if (!value("-DEF")) return false;
                // Prints the first argument of the Def line; a tag that is not a Def line, or a
                // line without a first argument, is an error.
                const std::optional<std::string_view> text = GetDefArg(c_.engine, c_.Num(i), 0);
                if (!text) return c_.FailOption("-DEF", "Invalid DEF tag %d", c_.Num(i));
                c_.io.Print(*text, false);
                return true;
            }
            // An underrun is reported as -DEF, the same as for -DEF itself.
            case kWord_O_DEFARGS: return value("-DEF") && DefArgs(i);
            case kWord_O_SPELLNAME: {
                if (!value("-SPNAME")) return false;
                const CGCSpell* spell = Spell(c_.Num(i));
                // A missing spell table, spell or name prints nothing and is not an error.
                if (spell && spell->spellName) c_.io.Print(*spell->spellName, false);
                return true;
            }
            case kWord_O_SPCOST: {
                if (!value("-SPCOST")) return false;
                uint16_t number = 0, multiplier = 0;
                char op = 0;
                // The value is a spell number, optionally followed by an operator and a
                // multiplier, as in 12*3.
                const int read = Scan(c_.Text(i), "%hu%c%hu", &number, &op, &multiplier);
                const CGCSpell* spell = read >= 1 ? Spell(number) : nullptr;
                unsigned cost = spell ? spell->spCost : 0;
                // Only a full read with '*' multiplies, and the product keeps its low 8 bits: cost
                // 100 times 3 prints 44. An unknown spell prints 0.
                if (spell && read == 3 && op == '*') cost = static_cast<uint8_t>(cost * multiplier);
                PrintNumber(c_, cost);
                return true;
            }
            case kWord_O_ICOUNT: {
                if (!value("-ICOUNT")) return false;
                // The word TARGET uses the script's target item handle; any other value is an
                // inventory instance identifier cut to 16 bits.
                const CGItem* item = c_.Word(i) == kWord_TARGET
                                         ? ResolveItem(s_, s_.scripts.target)
                                         : inventory::FindInvItem(s_, static_cast<uint16_t>(c_.Num(i)));
                PrintNumber(c_, item ? item->quantity : 0);
                return true;
            }
            case kWord_O_SHM:
                if (!value("-SHM")) return false;
                // Any value but NEUSE ends the message here; NEUSE prints No effect and the
                // message goes on.
                if (c_.Word(i) != kWord_NEUSE) {
                    stop = true;
                    return true;
                }
                c_.io.Print("No effect", false);
                return true;
            case kWord_O_TARGETX: PrintNumber(c_, s_.scripts.posX); return true;
            case kWord_O_TARGETY: PrintNumber(c_, s_.scripts.posY); return true;
            case kWord_O_TARGETNUMBER: PrintNumber(c_, s_.scripts.numberValue); return true;
            case kWord_O_SFLAG: PrintNumber(c_, s_.scripts.sflag); return true;
            // Without a party, this ends the message, so the pieces after it are not printed.
            case kWord_O_PARTYONLY: stop = !HasParty(s_); return true;
            // Unknown options print as text here, whereas PMessage rejects them.
            default: c_.io.Print(option, false); return true;
        }
    }

    bool Price(int i, std::string_view option, bool selling) {
        // Costs below 1 fail. The modifier comes from PriceModifier with parameter 0, and a
        // modifier the price functions refuse is reported as out of range.
        const int32_t cost = c_.Num(i);
        if (cost < 1) return c_.FailOption(option, "Invalid cost %d", cost);
        const double modifier = economy::PriceModifier(s_, 0);
        const std::optional<int64_t> price =
            selling ? economy::SellPrice(cost, modifier) : economy::BuyPrice(cost, modifier);
        if (!price) return c_.FailOption(option, "Price modifer out of range");
        PrintNumber(c_, *price);
        return true;
    }

    bool DefArgs(int i) {
        // Joins all arguments of the tagged line with single spaces, empty slots as empty text.
        // Unlike -DEF, any command line with that tag is accepted, not only a Def line.
        const int32_t tag = c_.Num(i);
        const ScriptCommand* line =
            c_.engine.list && tag >= 0 && tag <= UINT16_MAX ? c_.engine.list->Get(static_cast<uint16_t>(tag)) : nullptr;
        if (!line) return c_.FailOption("-DEF", "Invalid DEF tag %d", tag);
        std::string text;
        for (int k = 0; k < line->GetArgCount(); ++k) {
            if (k) text += ' ';
            text += line->GetArg(k).value_or("");
        }
        c_.io.Print(text, false);
        return true;
    }

    const CGCSpell* Spell(int32_t number) const {
        // Null when there is no complex spell table.
        return s_.tables.complexSpells ? s_.tables.complexSpells->Get(number) : nullptr;
    }

    ScriptCall& c_;
    GameState& s_;
};

bool CMessage(ScriptCall& c) { return CMessageCommand(c).Run(); }

bool PMessage(ScriptCall& c) {
    // The options set state for every later -PRICE and are never reset within the line, so order
    // matters: -EXACT -PRICE 10 prints 10, while -PRICE 10 -EXACT applies the modifier. A line
    // with no arguments prints nothing and succeeds.
    bool selling = false, exact = false, quantity = false;
    uint8_t parameter = 0;
    for (int i = 0; i < c.Argc(); ++i) {
        switch (c.Word(i)) {
            case kWord_O_NL: c.io.NewLine(); break;
            case kWord_O_SELL: selling = true; break;
            case kWord_O_EXACT: exact = true; break;
            case kWord_O_QMULT: quantity = true; break;
            case kWord_O_PMP:
                if (i + 1 >= c.Argc()) return c.UnderrunOption("-PMP");
                // Only the low 8 bits of the number are kept as the parameter.
                parameter = static_cast<uint8_t>(c.Num(++i));
                break;
            case kWord_O_PRICE: {
                if (i + 1 >= c.Argc()) return c.UnderrunOption("-PRICE");
                const int32_t cost = c.Num(++i);
                if (cost < 1) return c.FailOption("-PRICE", "Invalid cost %d", cost);
                int64_t price = cost;
                // With -EXACT the cost is printed as given, without the modifier.
                if (!exact) {
                    const double modifier = economy::PriceModifier(c.s, parameter);
                    const std::optional<int64_t> p =
                        selling ? economy::SellPrice(cost, modifier) : economy::BuyPrice(cost, modifier);
                    if (!p) return c.FailOption("-PRICE", "Price modifer out of range");
                    price = *p;
                }
                // -QMULT multiplies by the script's amount value; a 64-bit overflow fails instead
                // of wrapping.
                if (quantity && __builtin_mul_overflow(price, int64_t{c.s.scripts.amountValue}, &price))
                    return c.FailOption("-PRICE", "Price out of range");
                PrintNumber(c, price);
                break;
            }
            default:
                // Unknown options fail; other words print as given.
                if (c.IsOption(i)) return c.InvalidOption(i);
                c.io.Print(c.Text(i), false);
        }
    }
    return true;
}

}  // namespace

void RegisterMessageCommands(ScriptCommandEntry* t) {
    SetHandler(t, "CMessage", CMessage);
    SetHandler(t, "PMessage", PMessage);
}

}  // namespace vantor::scripts
