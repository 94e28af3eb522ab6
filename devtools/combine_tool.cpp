// The Combined File Tool: combines, uncombines and verifies save directories
// by hand, and compares files and directories.
#include <string>

#include "console/console.h"
#include "console/console_input.h"
#include "datafile/combined_file.h"
#include "datafile/dir_utils.h"
#include "devtools/file_tools.h"
#include "core/message_loop.h"
#include "platform/platform.h"

namespace vantor {

namespace {

struct CombineSettings {
    std::string source;
    std::string destination;
};

// Used so that unset paths still print something visible.
const char* OrNone(const std::string& s) { return s.empty() ? "[NONE]" : s.c_str(); }

// False when input fails or a quit was requested during input.
bool Ask(const char* question, std::string& answer) {
    ConsolePrintf("%s", question);
    return ConsoleInputText(answer, nullptr) && !IsQuitRequested();
}

void ShowValues(const std::string& source, const std::string& destination) {
    ConsolePrintf("Source: %s", OrNone(source));
    ConsolePrintf("Dest: %s", OrNone(destination));
}

bool HaveSource(const CombineSettings& s) {
    if (s.source.empty()) ConsolePrintf("Please set a source");
    return !s.source.empty();
}

bool HaveDestination(const CombineSettings& s) {
    if (s.destination.empty()) ConsolePrintf("Please set a destination");
    return !s.destination.empty();
}

// Shows what will be done and asks; refuses an operation onto its own input.
bool Confirm(const std::string& from, const std::string& to) {
    // Either test alone is enough to refuse.
    if (from == to || SamePath(from, to)) {
        ConsolePrintf("ERROR: Source and destination must differ");
        return false;
    }
    ShowValues(from, to);
    ConsolePrintfNoNewline("Proceed? ");
    return AskYesNo() && !IsQuitRequested();
}

void Done(bool ok) {
    if (ok) ConsolePrintf("Done");
}

void CombineSingle(const CombineSettings& s) {
    if (!HaveSource(s)) return;
    // With no destination, combining source "save1" writes "save1.cf".
    const std::string to = s.destination.empty() ? s.source + ".cf" : s.destination;
    if (Confirm(s.source, to)) Done(CFCombineDirFiles(s.source, to));
}

void UncombineSingle(const CombineSettings& s) {
    if (!HaveSource(s)) return;
    // The length guard matters: with a shorter source, compare would be given a start past the end
    // and throw std::out_of_range.
    if (s.source.size() >= 3 && s.source.compare(s.source.size() - 3, 3, ".cf") == 0) {
        ConsolePrintf("Please set a source without the extension");
        return;
    }
    // Example: source "save1" reads "save1.cf" and unpacks into "save1" unless a destination is
    // set.
    const std::string from = s.source + ".cf";
    const std::string to = s.destination.empty() ? s.source : s.destination;
    if (Confirm(from, to)) Done(CFUncombineDirFiles(from, to));
}

// Each bulk operation needs both paths and a confirmation before it runs. Any key other than 'A'
// or 'X' means verify, which the menu reaches only through 'V'.
void AllSubDirs(const CombineSettings& s, int key) {
    if (!HaveSource(s) || !HaveDestination(s) || !Confirm(s.source, s.destination)) return;
    if (key == 'A') {
        Done(CFCombineAllSubDirs(s.source, s.destination));
    } else if (key == 'X') {
        Done(CFUncombineAllSubDirs(s.source, s.destination));
    } else {
        // A result that is neither equal nor different prints only what the verify call itself
        // prints, and no "Done".
        const int result = CFVerifyAllSubDirs(s.source, s.destination);
        if (result == kCompareDiffer) ConsolePrintf("Dirs differ");
        Done(result == kCompareEqual);
    }
}

// Neither path is kept in the settings. Each comparison asks for both again.
void Compare(bool files) {
    std::string a, b;
    if (!Ask(files ? "File 1?" : "Dir 1?", a) || !Ask(files ? "File 2?" : "Dir 2?", b)) return;
    // Only the two known outcomes print a verdict here.
    const int result = files ? CcmpareFiles(a, b) : CompareDirs(a, b);
    if (result == kCompareEqual) ConsolePrintf(files ? "Files are the same" : "Dirs are the same");
    if (result == kCompareDiffer) ConsolePrintf(files ? "Files differ" : "Dirs differ");
}

void PrintMenu() {
    ConsolePrintf("*** Combined File Tool ***");
    ConsolePrintf("S: Set source");
    ConsolePrintf("D: Set destination");
    ConsolePrintf("C: Combine for single directory");
    ConsolePrintf("U: Uncombine for single directory");
    ConsolePrintf("A: Combine for all subdirs");
    ConsolePrintf("V: Verify combined files for all subdirs");
    ConsolePrintf("X: Uncombine combined files for all subdirs");
    ConsolePrintf("Z: Show current values");
    ConsolePrintf("1: Compare files");
    ConsolePrintf("2: Compare directories");
    ConsolePrintf("ESC: Exit");
}

}  // namespace

// The settings live only for this call. Each run of the tool starts with empty paths.
void RunCombineFileTool() {
    CombineSettings settings;
    for (;;) {
        PrintMenu();
        ConsolePrintfNoNewline("CHOICE: ");
        const int key = ConsoleGetKeyEcho();
        ConsoleNewLine();
        // A quit request is checked before the key is used, so no operation starts once one is
        // pending.
        if (IsQuitRequested() || key == static_cast<int>(plat::vk::Escape)) return;
        std::string answer;
        switch (key) {
            case 'S':
                // An empty answer keeps the source; the destination is optional.
                if (Ask("Source?", answer)) settings.source = answer;
                break;
            case 'D':
                // The result of Ask is ignored, so an empty or failed answer clears the
                // destination.
                Ask("Destination?", answer);
                settings.destination = answer;
                break;
            case 'C':
                CombineSingle(settings);
                break;
            case 'U':
                UncombineSingle(settings);
                break;
            case 'A':
            case 'V':
            case 'X':
                AllSubDirs(settings, key);
                break;
            case 'Z':
                ShowValues(settings.source, settings.destination);
                break;
            case '1':
            case '2':
                Compare(key == '1');
                break;
            default:
                break;
        }
        // Operations can pump messages while they wait for input, so a quit that arrived during
        // one ends the loop here.
        if (IsQuitRequested()) return;
    }
}

}  // namespace vantor
