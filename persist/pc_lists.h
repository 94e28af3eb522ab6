// The per-character lists of the character file in their text forms: morale
// categories, point-counter modifiers and charge-based resistances. Each
// reader takes the rest of its key's line from an open file's cursor, prints
// its own error lines and fails without touching its output; each writer
// appends one line (or nothing for an empty list).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "datafile/scanner.h"
#include "datafile/text_file_io.h"

namespace vantor {

// Lists read from a file never grow beyond this many entries.
constexpr int kMaxPCListEntries = 65535;

// ---- morale: "<key>: total n c1 .. cn"

// The total and up to n category values (missing ones stay 0). n must be at
// least 1 and at most kMaxPCListEntries.
bool LoadPCMoraleOpenFile(Scanner* file, uint32_t& total, std::optional<std::vector<uint16_t>>& categories);
// Writes nothing (and succeeds) without categories.
bool SavePCMoraleOpenFile(TextFileWriter* file, std::string_view key, uint32_t total,
                          const std::optional<std::vector<uint16_t>>& categories);

// ---- point-counter modifiers: "<key>: MT AC GR 2 PTS 5 UM 1; MT ALL PTS -3"

enum PointCounterTarget : uint8_t {
    kPCMNone = 0,
    kPCMAll = 1,
    kPCMAc = 2,
    kPCMAb = 3,
    kPCMFort = 4,
    kPCMRef = 5,
    kPCMWill = 6,
};

struct CPointCounterMod {
    uint8_t target = kPCMNone;
    uint16_t group = 0;
    int16_t points = 0;
    uint8_t useMax = 0;
    bool operator==(const CPointCounterMod&) const = default;
};
using CPointCounterModList = std::vector<CPointCounterMod>;

// None on a syntax error (the message is printed). A line without entries
// gives an empty list.
std::optional<CPointCounterModList> LoadPCMListOpenFile(Scanner* file);
// Entries whose fields are all 0 carry nothing and are not written; a list
// with nothing to write writes no line.
bool SavePCMListOpenFile(TextFileWriter* file, std::string_view key, const CPointCounterModList* list);

// ---- charge-based resistances: "<key>: ITEM RI 3 CH 50 I 12 CRG 4; PPOOL RI 2 PT 20; PDEF RI 2 UPT 5 REF 2"

enum PCResistKind : uint8_t { kPCResNone = 0, kPCResItem = 1, kPCResPDef = 2, kPCResPPool = 3 };

struct CPCResEntry {
    uint8_t kind = kPCResNone;
    uint16_t resistId = 0;      // RI
    uint8_t chance = 0;         // CH
    uint16_t item = 0;          // I (ITEM)
    uint16_t replacement = 0;   // REP (ITEM)
    uint16_t useCount = 0;      // UC (PPOOL)
    uint16_t tr = 0;            // TR (PDEF, PPOOL)
    int16_t charges = 0;        // CRG (ITEM)
    // PT; for a PDEF that shares another entry's pool, the points it uses (UPT).
    int16_t points = 0;
    // 1-based position of the entry whose pool this one shares; 0 for none.
    // After loading it always names another entry of the list, and following
    // references never comes back round.
    uint16_t ref = 0;
    bool operator==(const CPCResEntry&) const = default;
};
using CPCResList = std::vector<CPCResEntry>;

// None on a syntax error or an invalid reference (the message is printed).
std::optional<CPCResList> LoadPCResListOpenFile(Scanner* file);
bool SavePCResListOpenFile(TextFileWriter* file, std::string_view key, const CPCResList* list);
// Whether every reference names another entry in range without a cycle.
bool ValidPCResRefs(const CPCResList& list);

}  // namespace vantor
