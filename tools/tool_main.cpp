/*
 * Checks a tool's argument count, runs its body and maps every outcome to the exit status,
 * printing usage and failures to standard error.
 */
#include "tools/tool_main.h"

#include <cstdio>
#include <fstream>

namespace vantor::tools {

void Fail(const std::string& text) { throw ToolError(text); }

int RunTool(int argc, char** argv, const ToolInfo& tool,
            const std::function<bool(const std::vector<std::string>& args)>& body) {
    if (argc != tool.operandCount + 1) {
        std::fprintf(stderr, "usage: %s %s\n", tool.name, tool.operands);
        return 2;
    }
    try {
        // A SourceError already names its file and line, so it is printed as it is; a ToolError
        // gets the tool's name in front. Both fall through to status 1.
        return body(std::vector<std::string>(argv + 1, argv + argc)) ? 0 : 1;
    } catch (const SourceError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const ToolError& e) {
        std::fprintf(stderr, "%s: %s\n", tool.name, e.what());
    }
    return 1;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    std::vector<std::string> lines;
    // getline drops each LF but keeps any CR before it, and a last line without a newline is still
    // returned.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace vantor::tools
