// Reading a tool's text source line by line, with errors that name the file
// and the line ("<file>:<line>: <text>").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantor::tools {

// The blank- or tab-separated words of a line.
std::vector<std::string_view> Words(std::string_view text);

class SourceReader {
public:
    explicit SourceReader(std::string fileName) : file_(std::move(fileName)) {}

protected:
    void Begin(const std::vector<std::string>& lines) {
        lines_ = &lines;
        next_ = 0;
    }
    bool AtEnd() const { return next_ >= lines_->size(); }
    // The next line as it stands; it becomes the line errors name.
    std::string_view NextLine() {
        const std::string_view line = (*lines_)[next_++];
        lineNo_ = int(next_);
        return line;
    }
    int LineNo() const { return lineNo_; }

    // Throw a SourceError at the current line or a given one.
    [[noreturn]] void Fail(const std::string& text) const { FailAt(lineNo_, text); }
    [[noreturn]] void FailAt(int line, const std::string& text) const;

    // The whole word as a number from min to max, else an error that says
    // what it is.
    int Number(std::string_view word, int min, int max, const std::string& what) const;

private:
    std::string file_;
    const std::vector<std::string>* lines_ = nullptr;
    size_t next_ = 0;
    int lineNo_ = 0;
};

}  // namespace vantor::tools
