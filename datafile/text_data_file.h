// The reader of every text data file: key lines with a header line, "#"
// comment lines and "/*" ... "*/" block comments, values on the key's line,
// and one level of included files.
//
// A loader reads like its format:
//
//     CTextDataFile f;
//     if (!f.Open(path)) return ...;
//     while (const auto key = f.NextKey()) {
//         if (key == "NAME:") rec.name = AllocString(f.ReadLine());
//         else if (key == "HP:") Scan(f.ReadLine().value_or(""), "%hd %hd", &rec.hp, &rec.maxHp);
//         else if (key == "INCLUDE:") f.IncludeFromLine(scenarioId);
//     }
//
// NextKey and FindLine first finish the line the cursor is on, so a loader
// never has to skip the rest of a key line it has handled (SkipLine remains
// for loaders that want to). The texts the readers return are views into the
// file's text, valid until Close, Open or destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/scanner.h"
#include "datafile/text_file_io.h"

namespace vantor {

class CTextDataFile {
public:
    CTextDataFile();
    ~CTextDataFile();
    CTextDataFile(const CTextDataFile&) = delete;
    CTextDataFile& operator=(const CTextDataFile&) = delete;

    // Opens an engine path ("DATA1\\objdefs.dat") for reading, closing what was
    // open. A missing or empty path, or one longer than kMaxPathLength, opens
    // nothing. status (optional) tells a missing file from an unreadable one.
    bool Open(std::string_view path, FileStatus* status = nullptr);
    // Closes the current file and any suspended parent.
    void Close();
    bool IsOpen() const { return current_ != nullptr; }

    // The first token of the next key line (at most kMaxKeyLength characters),
    // skipping header, comment and blank lines; the rest of that line is left
    // for the value readers. At the end of an included file reading goes on in
    // its parent; none at the end of input.
    std::optional<std::string_view> NextKey();
    // The last key NextKey returned.
    std::string_view Key() const { return key_; }
    // See FindLine in field_readers.h; never resumes a parent file.
    bool FindLine(std::string_view key);

    // The field readers of field_readers.h on the current file (none when no
    // file is open).
    std::optional<std::string_view> ReadLine();
    std::optional<std::string_view> ReadWord();
    std::optional<std::string_view> ReadWordLoose();
    std::optional<uint16_t> ReadUShort();
    std::optional<int16_t> ReadShort();
    std::optional<int> ReadInt();
    std::optional<uint8_t> ReadByteValue();
    // Everything up to and including the next line end, or to the end.
    void SkipLine();

    // Suspends the current file and continues in the file at path; when that
    // ends, NextKey resumes the parent after the including line. Prints
    // "ERROR (Include): Cannot include from an include" inside an included
    // file and "ERROR (Include): Could not open file %s" when the path cannot
    // be read; reading then goes on in the including file.
    bool Include(std::string_view path);
    // Include of "DATA%d\<name>"; a name that is not a plain file name of the
    // scenario directory is refused with the could-not-open message.
    bool IncludeScenarioFile(uint16_t scenarioId, std::string_view name);
    // Reads the file name from the rest of the key line (blanks around it
    // ignored) and includes it from the scenario directory.
    bool IncludeFromLine(uint16_t scenarioId);

    // The cursor of the current file, for the free field and list readers;
    // null when no file is open.
    Scanner* File();
    // The engine path of the current file (empty when none).
    std::string_view Path() const;

private:
    struct OpenFile {
        std::string path;
        std::shared_ptr<const TextBuffer> text;
        Scanner in;
    };
    static std::unique_ptr<OpenFile> Load(std::string_view path, FileStatus* status);

    std::unique_ptr<OpenFile> current_;
    std::unique_ptr<OpenFile> parent_;
    // Finished included files, kept so that texts read from them stay valid
    // until Close.
    std::vector<std::unique_ptr<OpenFile>> finished_;
    std::string_view key_;
};

}  // namespace vantor
