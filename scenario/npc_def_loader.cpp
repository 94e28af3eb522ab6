// The NPC section: talk data, offers and gifts.
#include "scenario/def_keywords.h"
#include "scenario/def_section.h"

namespace vantor {

namespace {

constexpr const char* kNoun = "NPC";

// A file writes "<NULL>" for an absent text, so it becomes an empty optional rather than that
// literal string.
std::optional<std::string> NoneIfNull(std::string text) {
    if (text == "<NULL>") return std::nullopt;
    return text;
}

// "%hu \"%[^\"]\" %s %hu \"%[^\"]\"": id, name, behaviour, store, simple reply.
bool ReadNPCEntry(CTextDataFile& f, CGNPCDef& n) {
    // A missing line reads as empty, so ScanIdName fails and the entry is refused.
    Scanner in(f.ReadLine().value_or(""));
    std::string name;
    if (!defs::ScanIdName(in, n.id, name)) return false;
    n.name = NoneIfNull(std::move(name));
    std::string_view behaviour;
    // Behaviour and store are optional: for a line such as `5 "Gar" MERCHANT` the count is 1, so
    // the behaviour is set, the store is left as it was, and no simple reply is scanned.
    const int read = Scan(in, " %s %hu", &behaviour, &n.store);
    if (read >= 1) n.behaviour = static_cast<uint8_t>(kBehaviourWords.Read(behaviour));
    // The result is ignored, so an entry without a quoted reply is still accepted.
    if (read == 2) defs::ScanQuoted(in, n.simpleConv);
    return true;
}

// "OFFER: KIND id amount gold chance flag "accept" "refuse"".
void ReadOffer(CTextDataFile& f, CGNPCDef& n) {
    Scanner in(f.ReadLine().value_or(""));
    auto o = std::make_unique<CGOfferDef>();
    std::string_view kind;
    // All six fields and both quoted texts must scan; otherwise the record is dropped and any
    // earlier offer stays.
    if (Scan(in, "%s %hu %d %d %hhu %hu", &kind, &o->resultId, &o->resultAmount, &o->goldRequired, &o->chance,
             &o->flagRequired) != 6 ||
        !defs::ScanQuoted(in, o->acceptText) || !defs::ScanQuoted(in, o->refuseText))
        return;
    o->resultKind = kResultKindWords.Read(kind);
    n.offer = std::move(o);  // replaces an earlier offer
}

// "GIVE: KIND id amount onceFlag flagRequired "give" "refuse"".
void ReadGive(CTextDataFile& f, CGNPCDef& n) {
    Scanner in(f.ReadLine().value_or(""));
    auto g = std::make_unique<CGGiveDef>();
    std::string_view kind;
    // The same all-or-nothing rule as OFFER: five fields and both texts, or the earlier give
    // stays.
    if (Scan(in, "%s %hu %d %hu %hu", &kind, &g->resultId, &g->resultAmount, &g->onceFlag, &g->flagRequired) != 5 ||
        !defs::ScanQuoted(in, g->giveText) || !defs::ScanQuoted(in, g->refuseText))
        return;
    g->resultKind = kResultKindWords.Read(kind);
    n.give = std::move(g);
}

// With no current record, keys are skipped. Every path returns true, so an unknown key or an
// unreadable value never stops the section.
bool ReadNPCKey(std::string_view key, CTextDataFile& f, CGNPCDef* n) {
    if (!n) return true;
    if (key == "LOOK:") {
        defs::ReadQuotedKey(f, n->look);
    } else if (key == "OFFER:") {
        ReadOffer(f, *n);
    } else if (key == "OFFERONCE:") {
        // Applies to the latest OFFER: of this record. A later OFFER: replaces the record and
        // resets onceFlag to 0.
        if (!n->offer) defs::ReportKeyWithout(key, "OFFER:");
        else defs::ReadRest(f, "%hu", &n->offer->onceFlag);
    } else if (key == "GIVE:") {
        ReadGive(f, *n);
    } else if (key == "CCONV:") {
        if (const auto v = f.ReadUShort()) n->convScript = *v;
    } else if (key == "ANCHOR:") {
        if (const auto v = f.ReadByteValue()) n->anchor = *v;
    } else if (key == "NOCHECKREP") {
        // Bare keys take no value; they OR a bit into talkFlags, so repeating one has no further
        // effect.
        n->talkFlags |= kTalkNoCheckRep;
    } else if (key == "COMBATTALK") {
        n->talkFlags |= kTalkCombatTalk;
    } else if (key == "NOCOMBAT") {
        n->talkFlags |= kTalkNoCombat;
    } else if (key == "HIDENAME") {
        n->talkFlags |= kTalkHideName;
    } else if (key == "NOSETMET") {
        n->talkFlags |= kTalkNoSetMet;
    }
    return true;
}

constexpr defs::DefKind<CGNPCDef> kNPCKind{'N', kNoun, ReadNPCEntry, ReadNPCKey};

}  // namespace

std::unique_ptr<DefList<CGNPCDef>> LoadNPCDefs(int scenario) { return defs::LoadDefSection(scenario, kNPCKind); }

}  // namespace vantor
