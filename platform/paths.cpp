/*
 * Turns Windows-style file names into POSIX ones and finds the directory that stands for the
 * Windows directory. Both settings live in one function-local static, written by the setters and
 * read at each call. A drive root must be set before a Windows directory with a drive letter,
 * because that path is mapped once, when it is stored.
 */
#include "platform/paths.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "support/text.h"

namespace vantel {

namespace {

struct PathSettings {
    std::string drive_root;
    std::string windows_directory;  // empty: the default
};

PathSettings& settings() {
    static PathSettings s;
    return s;
}

std::string current_directory() {
    std::string buffer(256, '\0');
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            buffer.resize(std::char_traits<char>::length(buffer.c_str()));
            return buffer;
        }
        // Only ERANGE means the buffer was too short, so it doubles from 256 to 512 and onward;
        // another failure gives the relative ".".
        if (errno != ERANGE) return ".";
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::string posix_path(std::string_view path) {
    path = trimmed(path);
    std::string out;
    if (path.size() >= 2 && is_letter(path[0]) && path[1] == ':') {
        path.remove_prefix(2);
        const std::string& root = settings().drive_root;
        if (!root.empty()) {
            out = root;
            // Roots "/srv" and "/srv/" both turn "C:\a" into "/srv/a".
            if (out.back() != '/') out += '/';
            while (!path.empty() && (path.front() == '\\' || path.front() == '/')) path.remove_prefix(1);
        }
    }
    out.reserve(out.size() + path.size());
    for (char c : path) out += (c == '\\') ? '/' : c;
    return out;
}

std::string drive_root() { return settings().drive_root; }

void set_drive_root(std::string_view root) { settings().drive_root = std::string(trimmed(root)); }

std::string windows_directory() {
    const std::string& set = settings().windows_directory;
    if (!set.empty()) return set;
    if (const char* env = std::getenv("VANTEL_WINDIR"); env != nullptr && *env != '\0') return env;
    return current_directory();
}

void set_windows_directory(std::string_view directory) {
    settings().windows_directory = posix_path(directory);
}

}  // namespace vantel
