// Combined files: the plain files of one directory packed into one binary
// file, so that a named save can be stored as a single file.
//
// Layout (little-endian): the 18 characters "KORVELSTANDARD CF1" and a zero
// byte, then one record per file to the end of the file: the file name and a
// zero byte, the size as an unsigned 32-bit number, the bytes unchanged. There
// is no count, index or checksum; subdirectories are not stored.
//
// Paths are engine paths. Every operation prints its own error line and
// returns false (0) on failure.
#pragma once

#include <cstddef>
#include <string>

namespace vantor {

constexpr char kCombinedHeader[] = "KORVELSTANDARD CF1";
constexpr size_t kCombinedHeaderLength = sizeof kCombinedHeader - 1;
// Longest name a record may carry (leaves room for a temporary suffix within the
// 255-byte limit of a file name).
constexpr size_t kMaxCombinedNameLength = 240;

// Packs the files of source into destination. A directory without files
// creates no file; an old destination is only replaced by a complete new one.
bool CFCombineDirFiles(const std::string& source, const std::string& destination);
// Unpacks into directory (created when missing); other files there are kept.
// Fails on a name that would leave the directory and on a truncated record.
bool CFUncombineDirFiles(const std::string& file, const std::string& directory);
// Every subdirectory s of source into "destination\s.cf".
bool CFCombineAllSubDirs(const std::string& source, const std::string& destination);
// Checks every "destination\s.cf" against "source\s" by unpacking it into
// "destination\_TMP_s". 1 all equal, 2 a difference (that temporary directory
// is left for inspection), 0 error.
int CFVerifyAllSubDirs(const std::string& source, const std::string& destination);
// Every "source\name.cf" into "destination\name".
bool CFUncombineAllSubDirs(const std::string& source, const std::string& destination);

}  // namespace vantor
