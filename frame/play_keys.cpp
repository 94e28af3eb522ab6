/*
 * Maps a play key to a command number or a UI action. A fixed table gives each key a plain action,
 * an optional Ctrl action and whether the key exists only in overhead mode. ResolvePlayKey layers
 * the scenario key map around that table.
 */
#include "frame/play_keys.h"

#include "frame/key_map.h"
#include "platform/platform.h"
#include "world/commands/command_table.h"

namespace vantor {
namespace {

using Kind = KeyAction::Kind;
using namespace commands;
namespace vk = plat::vk;

struct KeyRow {
    uint32_t key;
    KeyAction plain;
    KeyAction ctrl;  // kNone: Ctrl makes no difference
    bool overheadOnly;
};

constexpr KeyAction Cmd(uint8_t number) { return {Kind::kCommand, number}; }
constexpr KeyAction Ui(Kind kind) { return {kind, 0}; }
// kSame has kind kNone, so a row holding it in ctrl gives the plain action whether or not Ctrl is
// held.
constexpr KeyAction kSame{};

constexpr KeyRow kOverhead[] = {
    {vk::Tab, Ui(Kind::kFreeMove), kSame, false},
    {vk::Return, Cmd(kCmdSgo), Cmd(kCmdSgoSelect), true},
    {vk::Space, Cmd(kCmdPass), kSame, false},
    {vk::Left, Cmd(kCmdLeft), kSame, false},
    {vk::Up, Cmd(kCmdUp), kSame, false},
    {vk::Right, Cmd(kCmdRight), kSame, false},
    {vk::Down, Cmd(kCmdDown), kSame, false},
    {'A', Cmd(kCmdAttack), kSame, false},
    {'B', Cmd(kCmdBoard), kSame, false},
    {'C', Cmd(kCmdCast), kSame, false},
    {'D', Cmd(kCmdDescend), Cmd(kCmdDrop), false},
    {'E', Cmd(kCmdEnter), kSame, false},
    {'F', Cmd(kCmdFire), kSame, true},
    {'G', Cmd(kCmdGet), kSame, false},
    {'I', Cmd(kCmdIgnite), Cmd(kCmdInventory), false},
    {'J', Cmd(kCmdJump), kSame, false},
    {'K', Cmd(kCmdKlimb), kSame, false},
    {'L', Cmd(kCmdLaunch), Cmd(kCmdLook), false},
    {'M', Cmd(kCmdMagic), Cmd(kCmdMoveNPC), false},
    {'N', Cmd(kCmdNegate), kSame, false},
    {'O', Cmd(kCmdOffer), kSame, true},
    {'P', Ui(Kind::kPartyOrPass), kSame, false},
    {'Q', Cmd(kCmdQuitSave), Cmd(kCmdQuitNoSave), false},
    {'R', Cmd(kCmdReady), Cmd(kCmdRest), false},
    {'S', Cmd(kCmdSteal), kSame, true},
    {'T', Cmd(kCmdTalk), kSame, true},
    {'U', Cmd(kCmdUnlock), Cmd(kCmdUse), false},
    {'V', Cmd(kCmdView), kSame, false},
    {'W', Cmd(kCmdWear), kSame, false},
    {'X', Cmd(kCmdExit), kSame, false},
    {'Y', Cmd(kCmdYell), kSame, false},
    {'Z', Cmd(kCmdStats), Cmd(kCmdStatsList), false},
    {vk::F1, Ui(Kind::kShowHelp), Ui(Kind::kHelpInline), false},
    {vk::F2, Ui(Kind::kOptions), kSame, false},
    {vk::F3, Ui(Kind::kSaveGame), kSame, false},
    {vk::F4, Ui(Kind::kLoadGame), kSame, false},
    {vk::F8, Ui(Kind::kScreenLock), Ui(Kind::kScreenLockOptions), true},
    {vk::F11, Ui(Kind::kTestKey), kSame, false},
    {vk::F12, Ui(Kind::kCheatMenu), kSame, false},
    {vk::OemPlus, Ui(Kind::kAnimationFrameUp), kSame, false},
    {vk::OemMinus, Ui(Kind::kAnimationFrameDown), kSame, false},
};

}  // namespace

KeyAction BuiltInKeyAction(bool firstPerson, uint32_t key, bool ctrl) {
    for (const KeyRow& row : kOverhead) {
        if (row.key != key) continue;
        // An overhead-only key counts as no key in first person, so ResolvePlayKey goes on to the
        // unused-keys list; F in first person is one example.
        if (firstPerson && row.overheadOnly) return {};
        // In first person M does not move creatures: Ctrl makes no difference.
        if (ctrl && row.ctrl.kind != Kind::kNone && !(firstPerson && key == 'M')) return row.ctrl;
        return row.plain;
    }
    return {};
}

KeyAction ResolvePlayKey(const KeyMaps& maps, bool firstPerson, uint32_t key, bool shift, bool ctrl) {
    // Override entries win over the built-in table, provided their modifiers are held, as
    // FindKeyEntry checks.
    if (const KeyMapEntry* entry = FindKeyEntry(maps.overrideKeys, key, shift, ctrl)) return Cmd(entry->command);
    if (const KeyAction action = BuiltInKeyAction(firstPerson, key, ctrl); action.kind != Kind::kNone)
        return action;
    // Unused-key entries are reached only when the table has nothing for the key in this mode.
    if (const KeyMapEntry* entry = FindKeyEntry(maps.unusedKeys, key, shift, ctrl)) return Cmd(entry->command);
    // The range '0' to 'Z' also covers ':' through '@', which get the illegal-command reply too.
    if (key >= '0' && key <= 'Z') return Cmd(kCmdNone);
    return {};
}

}  // namespace vantor
