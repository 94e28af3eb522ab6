// Engine paths to host paths. Scenario files were written on a system that
// ignores case, so a component that does not exist under its exact name is
// looked up case-insensitively in its directory.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "platform/platform.h"

namespace plat {

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The first entry of dir (in byte order) that equals name ignoring case.
std::string FindNoCase(const std::string& dir, std::string_view name) {
    std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.empty() ? "." : dir.c_str()), &closedir);
    if (!d) return {};
    std::vector<std::string> matches;
    while (dirent* e = readdir(d.get())) {
        if (SameNoCase(e->d_name, name)) matches.emplace_back(e->d_name);
    }
    if (matches.empty()) return {};
    return *std::min_element(matches.begin(), matches.end());
}

std::string Join(const std::string& base, std::string_view name) {
    if (base.empty()) return std::string(name);
    if (base.back() == '/') return base + std::string(name);
    return base + "/" + std::string(name);
}

}  // namespace

std::string MapPath(std::string_view enginePath) {
    std::string path(enginePath);
    std::replace(path.begin(), path.end(), '\\', '/');
    const bool absolute = !path.empty() && path.front() == '/';
    std::string result = absolute ? "/" : GetOptions().root;
    // What was built so far exists, so the next component is worth looking for.
    bool searchable = true;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view part = std::string_view(path).substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        std::string exact = Join(result, part);
        // "." and ".." stay literal: the engine checks names itself.
        if (searchable && part != "." && part != ".." && !Exists(exact)) {
            std::string found = FindNoCase(result, part);
            if (!found.empty()) {
                result = Join(result, found);
                continue;
            }
            searchable = false;
        }
        result = std::move(exact);
    }
    if (!path.empty() && path.back() == '/' && (result.empty() || result.back() != '/')) result += '/';
    return result;
}

}  // namespace plat
