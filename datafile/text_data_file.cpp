/*
 * Reads key-and-value text files through OpenFile records that pair a shared text buffer with its
 * Scanner. Load fetches the text through SharedTextFiles, Open makes it current, and NextKey and
 * the field readers consume that Scanner. Include moves the current file into parent_. When the
 * included file ends, NextKey moves it to finished_ and restores the parent.
 */
#include "datafile/text_data_file.h"

#include "console/console.h"
#include "datafile/dir_utils.h"
#include "datafile/field_readers.h"
#include "datafile/shared_text_files.h"

namespace vantor {

namespace {

int Len(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

CTextDataFile::CTextDataFile() = default;
CTextDataFile::~CTextDataFile() = default;

std::unique_ptr<CTextDataFile::OpenFile> CTextDataFile::Load(std::string_view path, FileStatus* status) {
    // Set first so that a refused path (empty or longer than kMaxPathLength) reports kMissing.
    if (status) *status = FileStatus::kMissing;
    if (path.empty() || path.size() > kMaxPathLength) return nullptr;
    auto file = std::make_unique<OpenFile>();
    const FileStatus result = SharedTextFiles::Read(path, file->text);
    if (status) *status = result;
    if (result != FileStatus::kOk) return nullptr;
    file->path = path;
    file->in = Scanner(file->text->View());
    return file;
}

bool CTextDataFile::Open(std::string_view path, FileStatus* status) {
    Close();
    current_ = Load(path, status);
    return current_ != nullptr;
}

void CTextDataFile::Close() {
    current_.reset();
    parent_.reset();
    finished_.clear();
    // key_ views a file's text, so it is cleared together with the files.
    key_ = {};
}

std::optional<std::string_view> CTextDataFile::NextKey() {
    // Local to one call: a block comment is always read to its end before a
    // key is returned.
    bool inBlockComment = false;
    while (current_) {
        Scanner& in = current_->in;
        in.FinishLine();
        if (in.AtEnd()) {
            if (!parent_) break;
            finished_.push_back(std::move(current_));
            // The parent's cursor may still be on the including line; the FinishLine at the top of
            // the next pass moves it past.
            current_ = std::move(parent_);
            continue;
        }
        // Crosses blank lines. At the end of the text Token is empty, and the loop comes back
        // round to the end-of-file check.
        in.SkipWhitespace();
        const std::string_view token = in.Token(kMaxKeyLength);
        if (inBlockComment) {
            if (token == "*/") inBlockComment = false;
        } else if (token == "/*") {
            inBlockComment = true;
        } else if (!token.empty() && token[0] != '#' && token != "KORVELSTANDARD") {
            key_ = token;
            return key_;
        }
        in.SkipLine();
    }
    key_ = {};
    return std::nullopt;
}

bool CTextDataFile::FindLine(std::string_view key) { return current_ && vantor::FindLine(current_->in, key); }

std::optional<std::string_view> CTextDataFile::ReadLine() {
    return current_ ? vantor::ReadLine(current_->in) : std::nullopt;
}
std::optional<std::string_view> CTextDataFile::ReadWord() {
    return current_ ? vantor::ReadWord(current_->in) : std::nullopt;
}
std::optional<std::string_view> CTextDataFile::ReadWordLoose() {
    return current_ ? vantor::ReadWordLoose(current_->in) : std::nullopt;
}
std::optional<uint16_t> CTextDataFile::ReadUShort() {
    return current_ ? vantor::ReadUShort(current_->in) : std::nullopt;
}
std::optional<int16_t> CTextDataFile::ReadShort() {
    return current_ ? vantor::ReadShort(current_->in) : std::nullopt;
}
std::optional<int> CTextDataFile::ReadInt() { return current_ ? vantor::ReadInt(current_->in) : std::nullopt; }
std::optional<uint8_t> CTextDataFile::ReadByteValue() {
    return current_ ? vantor::ReadByteValue(current_->in) : std::nullopt;
}

void CTextDataFile::SkipLine() {
    if (current_) current_->in.SkipLine();
}

bool CTextDataFile::Include(std::string_view path) {
    if (parent_) {
        ConsolePrintf("ERROR (Include): Cannot include from an include");
        return false;
    }
    // With no current file nothing is loaded, so this takes the could-not-open path.
    std::unique_ptr<OpenFile> file = current_ ? Load(path, nullptr) : nullptr;
    if (!file) {
        ConsolePrintf("ERROR (Include): Could not open file %.*s", Len(path), path.data());
        return false;
    }
    parent_ = std::move(current_);
    current_ = std::move(file);
    return true;
}

bool CTextDataFile::IncludeScenarioFile(uint16_t scenarioId, std::string_view name) {
    if (parent_) {
        ConsolePrintf("ERROR (Include): Cannot include from an include");
        return false;
    }
    const std::optional<std::string> path = ScenarioFilePath(scenarioId, name);
    if (!path) {
        ConsolePrintf("ERROR (Include): Could not open file %.*s", Len(name), name.data());
        return false;
    }
    return Include(*path);
}

bool CTextDataFile::IncludeFromLine(uint16_t scenarioId) {
    if (!current_) return false;
    Scanner& in = current_->in;
    in.SkipBlanks();
    // RestOfLine stops before the newline and the loop below trims trailing white space. SkipLine
    // then consumes the newline, so the parent resumes on the next line.
    std::string_view name = in.RestOfLine();
    while (!name.empty() && IsWhite(name.back())) name.remove_suffix(1);
    in.SkipLine();
    return IncludeScenarioFile(scenarioId, name);
}

Scanner* CTextDataFile::File() { return current_ ? &current_->in : nullptr; }

std::string_view CTextDataFile::Path() const { return current_ ? std::string_view(current_->path) : ""; }

}  // namespace vantor
