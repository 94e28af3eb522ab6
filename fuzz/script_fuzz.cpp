// Feeds arbitrary bytes to the script loader as DATA1/script1.dat, read
// three ways: by number, by path, and as a script embedded in a data file
// (the body after the first "SCRIPT:" key of a data-file reader). The root
// holds a plain include (part.inc) and a script include with its own size
// (more.dat); the input itself may be included as script1.dat too.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "datafile/scanner.h"
#include "datafile/text_data_file.h"
#include "fuzz/fuzz_root.h"
#include "script/command_table.h"
#include "script/script_loader.h"

namespace {

std::filesystem::path g_data;

void Check(vantor::ScriptList& list) {
    const int count = list.GetCount();
    if (count < 0 || count > list.GetCapacity() || list.GetCapacity() > vantor::kMaxScriptCapacity) abort();
    for (int pos = 0; pos < list.GetCapacity(); ++pos) {
        const vantor::ScriptCommand* cmd = list.GetAt(pos);
        if ((cmd != nullptr) != (pos < count)) abort();  // lines fill the front, in order
        if (!cmd) continue;
        if (vantor::GetScriptCommandName(cmd->GetCommandId()).empty()) abort();
        if (cmd->GetArgCount() > 256) abort();
        for (int i = 0; i < cmd->GetArgCount(); ++i) {
            const auto arg = cmd->GetArg(i);
            if (!arg || arg->size() > vantor::kMaxValueLength) abort();
            (void)vantor::ResolveValueRef(list, *arg);
        }
        const uint16_t tag = list.GetTagAt(pos);
        const int first = list.FindPos(tag);
        if (first < 0 || first > pos || list.GetTagAt(first) != tag) abort();
        if (list.Get(tag) != list.GetAt(first)) abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_data = fuzz::StartFuzzRoot({"DATA1"}) / "DATA1";
    fuzz::WriteFuzzFile(g_data / "part.inc", "2 NOOP\n3 Message \"included\"\nEND\n9 NOOP\n");
    fuzz::WriteFuzzFile(g_data / "more.dat", "SCRIPT: 3\n15 NOOP\n16 Def 7 \"a b\"\n17 M $16\nEND\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFuzzFile(g_data / "script1.dat", data, size);

    auto byId = vantor::LoadScriptByID(1, 1);
    if (byId) Check(*byId);
    auto byPath = vantor::LoadScriptFile("DATA1\\script1.dat", 1);
    if (byPath) Check(*byPath);
    // The same file read twice gives the same script.
    if ((byId != nullptr) != (byPath != nullptr)) abort();
    if (byId && (byId->GetCount() != byPath->GetCount() || byId->GetCapacity() != byPath->GetCapacity())) abort();

    vantor::CTextDataFile file;
    if (!file.Open("DATA1\\script1.dat")) abort();
    while (const auto key = file.NextKey()) {
        if (*key != "SCRIPT:") continue;
        if (auto embedded = vantor::LoadScriptList(file, 1)) Check(*embedded);
        break;
    }
    return 0;
}
