// Feeds arbitrary bytes to the treasure readers, all on DATA1/treasure.dat:
// the simple tables, the extended tables, and the item-table reader on every
// "TRTAB:" key a data-file reader meets. Every extended table must be written
// and read back to the same text, and a SELECT table must pick an entry for
// every roll up to its total.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "datafile/text_data_file.h"
#include "datafile/text_file_io.h"
#include "fuzz/fuzz_root.h"
#include "scenario/treasure_table.h"

namespace {

std::filesystem::path g_data;

void CheckTable(const vantor::CGTreasureTableEx& table) {
    const auto& entries = table.Entries();
    if (table.TableSize() < 1 || entries.size() != static_cast<size_t>(table.TableSize())) abort();
    bool gap = false;
    for (const auto& e : entries) {
        if (e && gap) abort();  // entries fill the front
        gap = gap || !e;
    }
    if (table.TableType() == vantor::kTreasureSelect) {
        const int total = table.SelectTotal();
        for (int roll = 1; roll <= total; roll += 1 + total / 64)
            if (!table.Select(roll)) abort();
        if (total > 0 && !table.Select(total)) abort();
        if (table.Select(0) || table.Select(total + 1)) abort();
    }

    vantor::TextFileWriter out;
    if (!vantor::SaveTreasureExTable(&out, &table, "TRTAB")) abort();
    fuzz::WriteFuzzFile(g_data / "saved.dat", out.Text() + "NEXT:\n");
    vantor::CTextDataFile back;
    if (!back.Open("DATA1\\saved.dat") || back.NextKey() != "TRTAB:") abort();
    const auto reread = vantor::LoadTreasureExTable(&back);
    if (!reread || back.NextKey() != "NEXT:") abort();
    vantor::TextFileWriter again;
    if (!vantor::SaveTreasureExTable(&again, reread.get(), "TRTAB") || again.Text() != out.Text()) abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_data = fuzz::StartFuzzRoot({"DATA1"}) / "DATA1";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFuzzFile(g_data / "treasure.dat", data, size);

    if (const auto simple = vantor::LoadTreasureDefs("DATA1\\treasure.dat")) {
        for (int id = 1; id <= simple->GetCapacity(); ++id)
            if (const auto* t = simple->Get(id); t && static_cast<int>(t->Entries().size()) > t->GetCapacity())
                abort();
    }
    if (const auto ex = vantor::LoadTreasureExDefs("DATA1\\treasure.dat")) {
        for (int id = 1; id <= ex->GetCapacity(); ++id)
            if (const auto* t = ex->Get(id)) CheckTable(*t);
    }

    vantor::CTextDataFile file;
    if (!file.Open("DATA1\\treasure.dat")) abort();
    while (const auto key = file.NextKey()) {
        if (*key != "TRTAB:") continue;
        if (const auto table = vantor::LoadTreasureExTable(&file)) CheckTable(*table);
    }
    return 0;
}
