/*
 * Loads space bodies from space.dat. The list count sets a capacity, then each E: line adds one
 * body made of three coordinates, a first value, an optional quoted name and an optional second
 * value. Any error discards the whole list.
 */
#include "scenario/space_table.h"

#include "datafile/field_readers.h"
#include "datafile/list_readers.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"

namespace vantor {

std::unique_ptr<CGSpaceList> LoadSpaceList(uint16_t scenarioId) {
    const std::optional<std::string> path = ScenarioFilePath(scenarioId, "space.dat");
    CTextDataFile f;
    if (!path || !f.Open(*path)) return nullptr;
    const std::optional<int> capacity = ReadListCount(*f.File());
    // The count must lie in 1..65535; anything else, or no count, means no list at all.
    if (!capacity || *capacity < 1 || *capacity > 65535) return nullptr;
    auto list = std::make_unique<CGSpaceList>();
    list->capacity = *capacity;
    while (const auto key = f.NextKey()) {
        if (*key != "E:") continue;
        auto body = std::make_unique<CGSpaceBody>();
        std::string name;
        const int n = Scan(f.ReadLine().value_or(""), "%d %d %d %hu \"%[^\"]\" %hu", &body->x, &body->y,
                           &body->z, &body->bodyValue1, &name, &body->bodyValue2);
        // Fewer than four fields, or more E: lines than the declared capacity, returns null. For
        // example, a count of 2 followed by three E: lines loses all the bodies.
        if (n < 4 || static_cast<int>(list->bodies.size()) >= list->capacity) return nullptr;
        // The name is kept only when it was read and is not "<NULL>"; otherwise bodyName stays
        // empty.
        if (n >= 5 && name != "<NULL>") body->bodyName = std::move(name);
        list->bodies.push_back(std::move(body));
    }
    return list;
}

}  // namespace vantor
