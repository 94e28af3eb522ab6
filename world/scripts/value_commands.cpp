// Script values: ScriptVal, the small register machine through which
// commands hand objects and numbers to each other, and the stored values
// kept in the flag bytes.
#include <string>

#include "datafile/scan_format.h"
#include "world/creatures/creature_list.h"
#include "world/movement/square_objects.h"
#include "world/scripts/script_values.h"

namespace vantor::scripts {
namespace {

// Numbers are cut to the 32 bits of the register they go into.
int32_t Cut32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// Runs the options of one ScriptVal call from left to right over two working registers, an object
// and a number, seeded from the runtime's target and number value. GET options load a register and
// SET options write it back, so the order of options decides what moves where; the registers live
// only as long as this object.
class ScriptValCommand {
public:
    explicit ScriptValCommand(ScriptCall& c)
        : c_(c), rt_(c.s.scripts), object_(rt_.target), number_(rt_.numberValue) {}

    // Stops at the first failing option; options before it have already taken effect.
    bool Run() {
        if (c_.Argc() < 1) return c_.Underrun();
        for (int i = 0; i < c_.Argc(); ++i)
            if (!Option(i)) return false;
        return true;
    }

private:
    std::string_view OptionText() const { return c_.Text(optionIndex_); }

    // Options that take values, with how many.
    static int ValueCount(ScriptWord word) {
        switch (word) {
            case kWord_O_SETN:
            case kWord_O_GETARRAYVAL:
            case kWord_O_GETFLAG:
            case kWord_O_SETFLAG:
            case kWord_O_GETKEYWORD:
            case kWord_O_SETKEYWORD: return 1;
            case kWord_O_SETDEFO:
            case kWord_O_GETDEFO:
            case kWord_O_SETDEFN:
            case kWord_O_GETDEFN: return 2;
            case kWord_O_CHECKN: return 3;
            default: return 0;
        }
    }

    // i is taken by reference and moved past the option's values, so Run's ++i lands on the next
    // option word. Example: O_CHECKN at i=2 needs arguments 3 to 5; with 6 arguments, 2+3=5 is
    // below 6, the check passes and i becomes 5.
    bool Option(int& i) {
        const ScriptWord word = c_.Word(i);
        // Set before the count check so the underrun message, and any later failure, names this
        // option.
        optionIndex_ = i;
        const int values = ValueCount(word);
        if (i + values >= c_.Argc()) return c_.UnderrunOption(OptionText());
        const int at = i + 1;
        i += values;
        switch (word) {
            case kWord_O_GETTARGETVAL: object_ = rt_.target; return true;
            case kWord_O_SETTARGETVAL: rt_.target = object_; return true;
            case kWord_O_GETCREATUREVAL: object_ = rt_.creature; return true;
            case kWord_O_SETCREATUREVAL: return SetCreature();
            case kWord_O_GETACHAR:
                object_ = {ScriptObjectKind::kCharacter, c_.s.PC().id, 0};
                return true;
            case kWord_O_SETACHAR: return SetActiveCharacter();
            // The object register is stored as text in the Def argument; GETDEFO parses it back.
            case kWord_O_SETDEFO: return SetDef(at, FormatObjectRef(object_));
            case kWord_O_GETDEFO: return GetDefObject(at);
            case kWord_O_GETARRAYVAL: return GetArrayValue(at);
            case kWord_O_CREATURETOPOS: return CreatureToPos();
            case kWord_O_POSTOCREATURE: return PosToCreature();
            // A leading + or - adds or subtracts the number after the sign, wrapped to 32 bits
            // through Cut32; any other text replaces the register. Example: 2147483647 with +1
            // gives -2147483648.
            case kWord_O_SETN: {
                const std::string_view v = c_.Text(at);
                const int64_t amount = c_.NumAfterSign(at);
                if (!v.empty() && v[0] == '+')
                    number_ = Cut32(int64_t{number_} + amount);
                else if (!v.empty() && v[0] == '-')
                    number_ = Cut32(int64_t{number_} - amount);
                else
                    number_ = c_.Num(at);
                return true;
            }
            case kWord_O_GETNUMBERVAL: number_ = rt_.numberValue; return true;
            case kWord_O_SETNUMBERVAL: rt_.numberValue = number_; return true;
            case kWord_O_GETAMOUNTVAL: number_ = rt_.amountValue; return true;
            case kWord_O_SETAMOUNTVAL: rt_.amountValue = number_; return true;
            case kWord_O_SETDEFN: return SetDef(at, std::to_string(number_));
            case kWord_O_GETDEFN: return GetDefNumber(at);
            case kWord_O_GETFLAG: {
                // A flag that cannot be read fails the option and leaves the register unchanged.
                const std::optional<uint8_t> value = GetGameFlag(c_.s, c_.Num(at));
                if (!value) return c_.FailOption(OptionText(), "Could not get value");
                number_ = *value;
                return true;
            }
            case kWord_O_SETFLAG:
                // Only the low 8 bits of the register are stored, so 300 is written as 44.
                if (SetGameFlag(c_.s, c_.Num(at), static_cast<uint8_t>(number_))) return true;
                return c_.FailOption(OptionText(), "Could not set new value for flag %d", c_.Num(at));
            case kWord_O_GETKEYWORD: number_ = FindKeyword(c_.engine, c_.Text(at)); return true;
            case kWord_O_SETKEYWORD: {
                const std::string_view text = c_.Text(at);
                // The keyword takes the low 16 bits of the register as its value; any result other
                // than kAdded is reported as a full list.
                if (AddKeyword(c_.engine, text, static_cast<uint16_t>(number_)) == AddKeywordResult::kAdded) return true;
                c_.io.Printf("ERROR (AddKeyWord): List full, could not add keyword");
                return c_.FailOption(OptionText(), "Could not add keyword \"%.*s\"", static_cast<int>(text.size()), text.data());
            }
            // Its three values are a condition word, a signed range and a tag. An unknown
            // condition is an error, a false one just continues, and a true one jumps to the tag,
            // failing if the tag cannot be jumped to.
            case kWord_O_CHECKN: {
                const std::string_view cond = c_.Text(at);
                const std::optional<bool> holds =
                    CheckValueCondition(number_, c_.Word(at), cond, c_.SignedRange(at + 1));
                if (!holds)
                    return c_.FailOption(OptionText(), "Unknown condition: %.*s", static_cast<int>(cond.size()), cond.data());
                if (!*holds || c_.JumpText(at + 2)) return true;
                const std::string_view tag = c_.Text(at + 2);
                return c_.FailOption(OptionText(), "Invalid tag %.*s", static_cast<int>(tag.size()), tag.data());
            }
            case kWord_O_DISPLAYN: c_.io.Print(std::to_string(number_), false); return true;
            // Unknown words take no values, so i still points at the word itself here.
            default: return c_.InvalidOption(i);
        }
    }

    bool SetCreature() {
        // Only a creature of the map in play (or none) can be the script
        // creature: a character or an item in its place would be misread.
        if (object_.kind == ScriptObjectKind::kNone) {
            rt_.creature = {};
            return true;
        }
        if (!ResolveCreature(c_.s, object_)) return c_.FailOption(OptionText(), "Object value is not a creature");
        rt_.creature = object_;
        return true;
    }

    // Only the player character itself is accepted, and accepting it changes nothing; any other
    // character reference fails.
    bool SetActiveCharacter() {
        if (object_.kind != ScriptObjectKind::kCharacter) return c_.FailOption(OptionText(), "Object value is not a character");
        if (object_.id == c_.s.PC().id) return true;
        return c_.FailOption(OptionText(), "Party members are not available in this build");
    }

    // Argument at names the Def command line and at+1 the argument on it.
    bool SetDef(int at, const std::string& text) {
        if (SetDefArg(c_.engine, c_.Num(at), c_.Num(at + 1), text)) return true;
        return c_.FailOption(OptionText(), "Failed to set def command line %d arg %d to %s", c_.Num(at), c_.Num(at + 1),
                             text.c_str());
    }

    bool FailGetDef(int at) {
        return c_.FailOption(OptionText(), "Failed to get value from def command line %d arg %d", c_.Num(at), c_.Num(at + 1));
    }

    // The stored text must scan as one %d integer; a missing argument or non-numeric text fails
    // and leaves the register as it was.
    bool GetDefNumber(int at) {
        const std::optional<std::string_view> text = GetDefArg(c_.engine, c_.Num(at), c_.Num(at + 1));
        int value = 0;
        if (!text || Scan(*text, "%d", &value) != 1) return FailGetDef(at);
        number_ = value;
        return true;
    }

    // A Def argument holds a handle's text, never an address: anything else
    // is refused.
    bool GetDefObject(int at) {
        const std::optional<std::string_view> text = GetDefArg(c_.engine, c_.Num(at), c_.Num(at + 1));
        // A missing argument and text that ParseObjectRef rejects end in the same failure.
        const std::optional<ScriptObjectRef> ref = text ? ParseObjectRef(*text) : std::nullopt;
        if (!ref) return FailGetDef(at);
        object_ = *ref;
        return true;
    }

    bool GetArrayValue(int at) {
        // The reference must carry the runtime's current array serial, so a reference kept from an
        // earlier array is refused.
        if (object_.kind != ScriptObjectKind::kArray || object_.id != rt_.arraySerial)
            return c_.FailOption(OptionText(), "Object value is not an array");
        // Read as unsigned 16 bits, so the index is never negative: -1 becomes 65535 and is
        // refused unless the array is that long.
        const int32_t index = static_cast<uint16_t>(c_.Num(at));
        if (index >= static_cast<int32_t>(rt_.array.size()))
            return c_.FailOption(OptionText(), "Invalid index %d (array of %d)", index, static_cast<int>(rt_.array.size()));
        object_ = rt_.array[static_cast<size_t>(index)];
        return true;
    }

    bool CreatureToPos() {
        const CGCreature* creature = ResolveCreature(c_.s, rt_.creature);
        if (!creature) return c_.FailOption(OptionText(), "Creature value undefined");
        // The runtime position written here is what PosToCreature reads back.
        rt_.posX = creature->x;
        rt_.posY = creature->y;
        return true;
    }

    bool PosToCreature() {
        CGCreature* creature = ResolveCreature(c_.s, rt_.creature);
        if (!creature) return c_.FailOption(OptionText(), "Creature value undefined");
        const int x = rt_.posX, y = rt_.posY;
        const CGObjectMapSize size = c_.s.map.objects ? c_.s.map.objects->GetSize() : CGObjectMapSize{};
        // x must lie in 0..width-1 and y in 0..height-1 before the creature is moved.
        if (x < 0 || y < 0 || x >= size.width || y >= size.height)
            return c_.FailOption(OptionText(), "Position %d %d is outside the map", x, y);
        if (!creatures::MoveCreatureOnMap(c_.s, *creature, x, y)) return c_.FailOption(OptionText(), "Could not move the creature");
        // A redraw is asked for only after a successful move.
        c_.io.RequestRedraw();
        return true;
    }

    ScriptCall& c_;
    ScriptRuntime& rt_;
    // Working object register; only SETTARGETVAL and SETCREATUREVAL copy it into the runtime.
    ScriptObjectRef object_;
    int32_t number_;
    int optionIndex_ = 0;  // the option being run; its text is wanted only by errors
};

// A fresh command object per call, so the registers start again from the runtime each time.
bool ScriptVal(ScriptCall& c) { return ScriptValCommand(c).Run(); }

// Compares stored value Num(0) with Num(2) by the condition word in argument 1; when it holds,
// jumps to tag Num(3), failing if that tag cannot be jumped to.
bool CheckStoredValue(ScriptCall& c) {
    if (c.Argc() < 4) return c.Underrun();
    const std::optional<int32_t> value = GetStoredValue(c.s, c.Num(0));
    if (!value) return c.Fail("Could not get flag");
    const std::optional<bool> holds = CompareValues(*value, c.Word(1), c.Num(2));
    if (!holds) return c.Fail("Unknown condition: %.*s", static_cast<int>(c.Text(1).size()), c.Text(1).data());
    if (!*holds) return true;
    return c.JumpNumber(3) || c.InvalidTagNumber(static_cast<uint16_t>(c.Num(3)));
}

bool AdjustStoredValue(ScriptCall& c) {
    if (c.Argc() < 2) return c.Underrun();
    const std::optional<int32_t> value = GetStoredValue(c.s, c.Num(0));
    if (!value) return c.Fail("Could not get flag");
    // The signed second argument is added and wrapped to 32 bits; stored 10 with -15 becomes -5.
    if (!SetStoredValue(c.s, c.Num(0), Cut32(int64_t{*value} + c.Num(1)))) return c.Fail("Could not set flag");
    return true;
}

}  // namespace

void RegisterValueCommands(ScriptCommandEntry* t) {
    SetHandler(t, "ScriptVal", ScriptVal);
    SetHandler(t, "CheckStoredValue", CheckStoredValue);
    SetHandler(t, "AdjustStoredValue", AdjustStoredValue);
    // The flag commands are entered into the same table.
    RegisterFlagCommands(t);
}

}  // namespace vantor::scripts
