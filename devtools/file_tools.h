// The two maintenance tools of the Special Options page. Both print to the
// current console display and read from the console input; the caller makes
// the text area current first.
#pragma once

#include <string>

namespace vantor {

// Combined File Tool: combine, uncombine and verify directories, compare files
// and directories.
void RunCombineFileTool();
// Data File Strip Tool: copies data files without comments and empty lines.
// Keeps its directories in "DFStrip.cfg".
void RunDataFileStripTool();

// Copies one text data file without what readers skip: empty lines, lines
// that begin with "#", and block comments that begin with "/*" and end with a
// line that begins with "*/". A line whose meaning to a reader the character
// test would misjudge is kept. Line ends become a single line feed.
bool StripTextFile(const std::string& source, const std::string& destination);
// Strips every ".dat" file of source into destination; the number of files
// processed, or -1 on the first failure.
int StripTextFileDir(const std::string& source, const std::string& destination);

}  // namespace vantor
