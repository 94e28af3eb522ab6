// What the authoring tools' mains share: the argument check, how a failure
// is reported and the exit status (0 done, 1 failed, 2 wrong usage).
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantor::tools {

// A failure of the tool itself; reported as "<tool>: <text>".
struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A mistake in the tool's input; the text already names the file and line
// and is reported as it is.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& text);

struct ToolInfo {
    const char* name;
    const char* operands;  // as the usage line shows them
    int operandCount;
};

// Runs body on the arguments after the program name. A wrong number of them
// prints "usage: <name> <operands>" and gives 2; a ToolError or SourceError
// from body, or body returning false, gives 1.
int RunTool(int argc, char** argv, const ToolInfo& tool,
            const std::function<bool(const std::vector<std::string>& args)>& body);

// The lines of a text file, as they stand (a CR before LF stays).
std::vector<std::string> ReadLines(const std::string& path);

}  // namespace vantor::tools
