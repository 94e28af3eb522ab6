/*
 * Saves and restores the order of objects stacked on one square of the object map, as one text
 * file per map in a given directory. Saving walks the creature, vehicle, location and item lists,
 * writing each stack under the object on its top, with its elements from the top down. Loading
 * reads the STACK and E lines back and hands each stack's confirmed entries to RestoreStackOrder.
 * A missing file loads as success and leaves the map's order untouched.
 */
#include "world/maps/stack_order.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <vector>

#include "console/console.h"
#include "datafile/file_ops.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "datafile/text_file_io.h"
#include "scenario/object_defs.h"

namespace vantor::maps {
namespace {

std::string StackFileName(uint16_t mapId) {
    char name[32];
    // The name starts with a backslash so it can be appended straight to a directory: map 7 gives
    // "\qmstack7.dat".
    std::snprintf(name, sizeof name, "\\qmstack%u.dat", static_cast<unsigned>(mapId));
    return name;
}

// Writes the stacks whose top element is one of the list's objects and which
// hold more than that one element.
template <class T>
void WriteStacks(TextFileWriter& file, const CGObjectList<T>* list, uint16_t kind, const CGObjectMap& objects) {
    if (!list) return;
    for (uint16_t id = 1; id <= list->Capacity(); ++id) {
        const T* object = list->Get(id);
        // Objects that are off, and kCrTempDef creatures, are skipped; a stack topped by one of
        // them is not written by any list.
        if (!object || object->stateOff) continue;
        if constexpr (std::is_same_v<T, CGCreature>) {
            if (object->creatureFlags & kCrTempDef) continue;
        }
        const uint16_t head = objects.GetTopPosition(object->x, object->y);
        const CGObjectMapElement* first = objects.GetElement(head, 0);
        // Only the object on top writes its stack, so each stack is written once; a lone object
        // (next 0) has no order to keep.
        if (!first || first->kind != kind || first->object != id || first->next == 0) continue;
        file.Printf("STACK: %d %d\n", object->x, object->y);
        // Elements follow their next links from the top; a missing element ends the stack early.
        for (uint16_t p = head; p != 0;) {
            const CGObjectMapElement* e = objects.GetElement(p, 0);
            if (!e) break;
            file.Printf("E: %d %d %d\n", e->kind, e->object, e->flags);
            p = e->next;
        }
    }
}

// Whether the stack at (x, y) holds that object.
bool StackHolds(const CGObjectMap& objects, int x, int y, uint16_t kind, uint16_t object) {
    for (uint16_t p = objects.GetTopPosition(x, y); p != 0;) {
        const CGObjectMapElement* e = objects.GetElement(p, 0);
        if (!e) return false;
        if (e->kind == kind && e->object == object) return true;
        p = e->next;
    }
    return false;
}

}  // namespace

bool SaveQMapStackOrder(const GameState& s, GameIO& io, const std::string& dir) {
    const std::string path = dir + StackFileName(s.map.id);
    // Without an object map there are no stacks to write, so nothing is written.
    if (!s.map.objects) {
        io.Printf("ERROR (SaveQMapStackOrder): List cannot be NULL");
        return false;
    }
    TextFileWriter file;
    file.Write("KORVELSTANDARD DATA V1\n\n");
    // The header's length marks a file that received no stack.
    const size_t empty = file.Text().size();
    WriteStacks(file, s.map.creatures.get(), kKindCreature, *s.map.objects);
    WriteStacks(file, s.map.vehicles.get(), kKindVehicle, *s.map.objects);
    WriteStacks(file, s.map.locations.get(), kKindLocation, *s.map.objects);
    WriteStacks(file, s.map.items.get(), kKindItem, *s.map.objects);
    // A file without stacks is not kept: an empty file in the save stage
    // tells the commit to remove the old one.
    const std::string_view text = file.Text().size() == empty ? std::string_view("", 0) : std::string_view(file.Text());
    if (!WriteFileAtomically(path, text)) {
        io.Printf("ERROR (SaveQMapStackOrder): Could not open %s", path.c_str());
        return false;
    }
    return true;
}

bool LoadQMapStackOrder(GameIO& io, const std::string& dir, CurrentMap& map) {
    const std::string path = dir + StackFileName(map.id);
    CTextDataFile file;
    FileStatus status = FileStatus::kOk;
    if (!file.Open(path, &status)) {
        // A missing file is normal for a map without saved stacks, so it returns true.
        if (status == FileStatus::kMissing) {
            ConsoleDebugPrintf("Could not open %s", path.c_str());
            return true;
        }
        io.Printf("ERROR (LoadQMapStackOrder): Load of stack order save file failed");
        return false;
    }
    if (!map.objects) return false;
    CGObjectMap& objects = *map.objects;
    bool ok = true;
    bool haveStack = false;
    int x = 0, y = 0;
    std::vector<CGObjectMapOrderEntry> order;
    // Only objects that stand in that stack are reordered, each once: a save
    // from another version of the map must not move objects between squares.
    const auto apply = [&] {
        // RestoreStackOrder gets only entries confirmed in the stack; a stack with none of them is
        // left as it was.
        if (haveStack && !order.empty() && !objects.RestoreStackOrder(x, y, order)) ok = false;
        order.clear();
    };
    while (const auto key = file.NextKey()) {
        // A key without a value scans as empty, which fails the scans below.
        const std::string_view value = file.ReadLine().value_or("");
        if (*key == "STACK:") {
            apply();
            // An unreadable STACK line, or one naming a square with no objects, makes the load
            // fail and its E lines be ignored; later stacks are still applied.
            haveStack = Scan(value, "%d %d", &x, &y) == 2 && objects.GetTopPosition(x, y) != 0;
            if (!haveStack) ok = false;
        } else if (*key == "E:") {
            CGObjectMapOrderEntry e;
            uint16_t flags = 0;
            // The three fields are read as unsigned 16-bit numbers, and flags is then cut to 8
            // bits, so 300 becomes 44.
            if (!haveStack || Scan(value, "%hu %hu %hu", &e.kind, &e.object, &flags) != 3) {
                ok = false;
                continue;
            }
            e.flags = static_cast<uint8_t>(flags);
            const bool named = std::any_of(order.begin(), order.end(), [&](const CGObjectMapOrderEntry& o) {
                return o.kind == e.kind && o.object == e.object;
            });
            // Kind 0, a repeated entry, or an object not in this stack is dropped without failing
            // the load.
            if (e.kind && !named && StackHolds(objects, x, y, e.kind, e.object)) order.push_back(e);
        }
    }
    // The last stack has no STACK line after it, so it is applied here.
    apply();
    // Problems are reported once, at the end; stacks read before an error are still restored.
    if (!ok) io.Printf("ERROR (LoadQMapStackOrder): Load of stack order save file failed");
    return ok;
}

}  // namespace vantor::maps
