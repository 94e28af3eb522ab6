// Feeds arbitrary bytes to the data-file reader and every field and list
// reader. The input is split at the first "\n@@\n" into DATA1\main.dat and the
// file it may include (DATA1\inc.dat); the reader walks the keys of main.dat
// and picks a reader for each key from the key's bytes. A console display is
// attached so every message is formatted and wrapped. Bounds that must hold
// for any input are checked and abort when broken.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/text_display.h"
#include "datafile/field_readers.h"
#include "datafile/list_readers.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "frame/game_state_file.h"
#include "fuzz/fuzz_root.h"
#include "platform/platform.h"

namespace {

using namespace vantor;

std::filesystem::path g_root;

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) abort();
    std::fclose(f);
}

void Check(bool condition) {
    if (!condition) abort();
}

// A text a reader returned: within its buffer and on one line.
void CheckField(std::optional<std::string_view> text, size_t max = kMaxValueLength) {
    if (!text) return;
    Check(text->size() <= max && !text->empty() && text->find('\n') == std::string_view::npos);
}

// One reader for the value of a key, chosen by the key's bytes.
void ReadValue(CTextDataFile& file, std::string_view key) {
    unsigned pick = 0;
    for (char c : key) pick = pick * 31 + static_cast<unsigned char>(c);
    Scanner* in = file.File();
    switch (pick % 16) {
    case 0: CheckField(file.ReadLine()); break;
    case 1: CheckField(file.ReadWord()); break;
    case 2: CheckField(file.ReadWordLoose()); break;
    case 3: {
        bool malformed;
        const auto text = ReadQuotedString(*in, &malformed);
        if (text) CheckField(*text);
        break;
    }
    case 4: file.ReadInt(), file.ReadShort(), file.ReadUShort(), file.ReadByteValue(); break;
    case 5: {
        const auto values = ReadSizedWordArray(in, 100);
        Check(!values || (values->size() >= 1 && values->size() < 100));
        break;
    }
    case 6: ReadSizedByteArray(in, 10); break;
    case 7: {
        const auto sw = ReadSizedWordArraySW(in, pick % 3);
        Check(!sw || (sw->count >= 0 && static_cast<size_t>(sw->count) <= sw->values.size()));
        break;
    }
    case 8: {
        const auto list = LoadCreateWORDListOpenFile(in, 50);
        Check(!list || list->Count() <= 50);
        break;
    }
    case 9: LoadCreateWListSWOpenFile(in, 0); break;
    case 10: LoadCreateBListOpenFile(in); break;
    case 11: {
        const auto list = LoadCreateBListExOpenFile(in);
        Check(!list || (list->Count() >= 1 && list->Count() <= 255));
        break;
    }
    case 12:
        while (const auto entry = ReadEntry(*in)) {
            CheckField(entry);
            int a, b;
            Scan(*entry, "%d %d", &a, &b);
        }
        break;
    case 13: {
        const auto line = file.ReadLine();
        if (!line) break;
        int a;
        int16_t s;
        uint16_t u;
        float f;
        std::string name;
        std::string_view word;
        Scan(*line, "%d %hd %hu \"%[^\"]\" %f %s", &a, &s, &u, &name, &f, &word);
        Check(name.size() <= kMaxValueLength && word.size() <= kMaxValueLength);
        break;
    }
    case 14: CheckField(ReadToSemicolon(*in)); break;
    case 15: file.IncludeFromLine(1); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_root = fuzz::StartFuzzRoot({"DATA1", "save"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find("\n@@\n");
    const std::string_view main = input.substr(0, split);
    const std::string_view included = split == std::string_view::npos ? "" : input.substr(split + 4);
    WriteFile(g_root / "DATA1" / "main.dat", main);
    WriteFile(g_root / "DATA1" / "inc.dat", included);
    WriteFile(g_root / "save" / "game.dat", main);

    CTextDataFile file;
    if (!file.Open("DATA1\\main.dat")) abort();  // the file exists: opening must succeed
    int keys = 0;
    while (const auto key = file.NextKey()) {
        Check(!key->empty() && key->size() <= kMaxKeyLength && key->find_first_of(" \t\n") == std::string_view::npos);
        if (++keys % 7 == 0) {
            const size_t before = file.File()->Pos();
            file.FindLine(*key);
            Check(file.File()->Pos() >= before);
        }
        ReadValue(file, *key);
    }

    // The whole text again through the readers that search or rewind.
    if (file.Open("DATA1\\main.dat")) {
        Scanner& whole = *file.File();
        CheckField(FindKeyValue(whole, "A"));
        Check(whole.Pos() == 0);
        if (const auto list = LoadCreateVPList(whole)) Check(IsValidListCapacity(list->GetCapacity()));
        LoadCreateVPIList(whole, 1);
    }

    std::optional<std::string> name;
    LoadGameState(name);
    Check(!name || (name->size() <= kMaxValueLength && name->find('\n') == std::string::npos));
    return 0;
}
