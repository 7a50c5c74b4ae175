/*
 * Takes file names apart and joins them, and builds directory and file operations on those pieces.
 * The name routines work on text alone and rest on PathLastSep, while the operations hand the
 * resulting names to the platform layer. A wildcard search splits its pattern into directory and
 * file part, lists the directory and filters the entries; listing, deleting and multi-file copying
 * share that path. A missing text passes through as a missing result, -1 or 0, so calls can be
 * nested without a test at each step. The only state kept between calls is the echo switch for
 * system commands.
 */
#include "support/file_utilities.h"

#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/windows.h"
#include "support/nul_texts.h"
#include "support/registry.h"

namespace vantel {

namespace {

struct SystemOptions {
    int echo = 0;  // echo of system commands
};
SystemOptions options;

constexpr char added_separator = '\\';

bool ends_with_separator(std::string_view s) { return !s.empty() && PathIsSep(s.back()); }

// The name pattern of a file search in the form the wildcard matcher reads:
// "*.*" is every file, and "?" stands for one character as "&" does.
std::string name_pattern(std::string_view pattern) {
    // Only the whole pattern "*.*" is treated this way; in "a*.*" the full stop stays part of the
    // pattern.
    if (pattern == "*.*") return "*";
    std::string out(pattern);
    for (char& c : out) {
        if (c == '?') c = '&';
    }
    return out;
}

bool has_wildcard(std::string_view name) {
    return txhaswild(name) || name.find('?') != std::string_view::npos;
}

// Names of the files (not directories) in PATTERN's directory that its file
// part matches, sorted; DIR receives that directory (missing: the current one).
std::vector<std::string> matching_names(std::string_view pattern, OwnedText& dir) {
    dir = PathDir(pattern);
    const std::string names = name_pattern(*PathFile(pattern));
    std::vector<DirectoryEntry> entries;
    std::vector<std::string> files;
    // A directory that cannot be listed gives the same empty result as one without a match.
    if (!list_directory(dir ? *dir : std::string(), entries)) return files;
    for (const DirectoryEntry& e : entries) {
        if (!e.directory && txwildmatch(names, e.name, 1)) files.push_back(e.name);
    }
    return files;
}

// The same names joined to the pattern's directory.
std::vector<std::string> matching_files(std::string_view pattern) {
    OwnedText dir;
    std::vector<std::string> files = matching_names(pattern, dir);
    if (dir) {
        // PathDir keeps the final separator, so plain concatenation is enough: "out\*.txt" gives
        // "out\" + "a.txt".
        for (std::string& f : files) f = *dir + f;
    }
    return files;
}

bool readable_file(std::string_view path) {
    return path_accessible(path, true, false) && !is_directory(path);
}

}  // namespace

// --- System commands -----------------------------------------------------------------

void SysCommand(TextRef TEXT) {
    if (options.echo)
        console_write(TEXT ? std::string(*TEXT) + "\n"
                           : "Attempt to pass NULL string to system!\n");
    // A missing TEXT runs nothing; with the echo on it only prints the notice above.
    if (TEXT) runcmd(TEXT, 0);
}

void SysOption(std::string_view VERB, std::string_view NAME, int& VALUE) {
    if (!txequalnc(NAME, "SYSTEM") || VERB.empty()) return;
    // Only the first letter of VERB counts, so "GET" acts as "G"; any other letter leaves both
    // VALUE and the switch unchanged.
    const char verb = VERB.front();
    if (verb == 'G' || verb == 'g') {
        VALUE = options.echo;
    } else if (verb == 'P' || verb == 'p' || verb == 'S' || verb == 's') {
        options.echo = VALUE;
    }
}

void ResetSysOptions() { options = SystemOptions{}; }

// --- File names ----------------------------------------------------------------------

int PathIsSep(char CH) { return (CH == '\\' || CH == '/') ? 1 : 0; }

int PathLastSep(TextRef PATH) {
    if (!PATH) return -1;
    // The counter runs one ahead of the position, so the unsigned value stops at 0 instead of
    // wrapping round. For "a\b/c" it returns 3.
    for (std::size_t i = PATH->size(); i > 0; --i) {
        if (PathIsSep((*PATH)[i - 1])) return static_cast<int>(i - 1);
    }
    return -1;
}

int PathExtPos(TextRef PATH) {
    if (!PATH) return -1;
    // Starting after the last separator keeps a full stop in a directory name out of the search:
    // "v1.2\model" gives -1. Without a separator, -1 + 1 starts the search at 0.
    const std::size_t from = static_cast<std::size_t>(PathLastSep(PATH) + 1);
    const std::size_t dot = PATH->find('.', from);
    return dot == std::string_view::npos ? -1 : static_cast<int>(dot);
}

OwnedText PathDir(TextRef PATH) {
    const int sep = PathLastSep(PATH);
    // A negative position also covers a missing PATH, so PATH is dereferenced only when it holds
    // text.
    if (sep < 0) return std::nullopt;
    return std::string(PATH->substr(0, static_cast<std::size_t>(sep) + 1));
}

OwnedText PathFile(TextRef PATH) {
    if (!PATH) return std::nullopt;
    return std::string(PATH->substr(static_cast<std::size_t>(PathLastSep(PATH) + 1)));
}

OwnedText PathBase(TextRef PATH) {
    const OwnedText file = PathFile(PATH);
    if (!file) return std::nullopt;
    // Cuts at the first full stop, so "model.tar.gz" gives "model". Without one, find returns npos
    // and substr keeps the whole name.
    return file->substr(0, file->find('.'));
}

OwnedText PathExt(TextRef PATH) {
    const int dot = PathExtPos(PATH);
    if (dot < 0) return std::nullopt;
    return std::string(PATH->substr(static_cast<std::size_t>(dot)));
}

OwnedText PathJoin(TextRef DIR, TextRef FILE) {
    if (!FILE) return std::nullopt;
    if (!DIR || DIR->empty()) return std::string(*FILE);
    std::string out(*DIR);
    if (!ends_with_separator(out)) out += added_separator;
    out += *FILE;
    return out;
}

OwnedText DirJoin(TextRef DIR, TextRef SUB) {
    OwnedText out = PathJoin(DIR, SUB);
    if (out) *out += added_separator;
    return out;
}

// --- Directories ---------------------------------------------------------------------

int DirMake(TextRef DIR, TextRef SUB) {
    const OwnedText path = DirJoin(DIR, SUB);
    return path && make_directory(*path) ? 1 : 0;
}

OwnedText DirCurrent() { return current_directory(); }

int DirChange(TextRef PATH) { return PATH && change_directory(*PATH) ? 1 : 0; }

int TreeRemove(TextRef DIR) { return DIR && remove_tree(*DIR) ? 1 : 0; }

// --- Files ---------------------------------------------------------------------------

int FileAccess(TextRef PATH, TextRef MODE) {
    if (!PATH) return 0;
    bool read = false, write = false;
    if (MODE) {
        for (char c : *MODE) {
            // Letters add up, so "RW" asks for both kinds of access; letters not tested here are
            // ignored.
            if (c == 'R' || c == 'r' || c == 'X' || c == 'x') read = true;
            if (c == 'W' || c == 'w') write = true;
        }
    }
    return path_accessible(*PATH, read, write) ? 1 : 0;
}

int FilesList(TextRef PATTERN, int& COUNT, TextArray& NAMES) {
    OwnedText dir;
    const std::vector<std::string> names = matching_names(PATTERN ? *PATTERN : "*.*", dir);
    // The names come without their directory, unlike those from matching_files.
    NAMES.assign(names.begin(), names.end());
    COUNT = static_cast<int>(NAMES.size());
    return 1;
}

int FilesDelete(TextRef PATTERN) {
    if (!PATTERN) return 0;
    int deleted = 0;
    // A file that cannot be removed is left out of the count and does not stop the others.
    for (const std::string& file : matching_files(*PATTERN)) deleted += remove_file(file) ? 1 : 0;
    return deleted;
}

int FileCopy(TextRef FROM, TextRef TO) {
    if (!FROM || !TO || FROM->empty() || TO->empty()) return 0;
    const bool into_directory = is_directory(*TO);
    // An existing file is copied as the name it is, wildcard characters or not.
    if (readable_file(*FROM)) {
        const std::string sources[] = {std::string(*FROM)};
        const std::string target =
            into_directory ? *PathJoin(*TO, *PathFile(FROM)) : std::string(*TO);
        return concatenate_files(sources, target) ? 1 : 0;
    }
    // Only the file part may hold wildcards; the directory part is taken literally.
    if (!has_wildcard(*PathFile(FROM))) return 0;
    const std::vector<std::string> files = matching_files(*FROM);
    if (files.empty()) return 0;
    // The matches arrive sorted, which fixes the order in which they are joined in TO.
    if (!into_directory) return concatenate_files(files, *TO) ? 1 : 0;
    bool all = true;
    for (const std::string& file : files) {
        const std::string sources[] = {file};
        // The copy stands before "&& all" so that it runs even after an earlier failure; the other
        // way round, short-circuiting would skip the remaining files.
        all = concatenate_files(sources, *PathJoin(*TO, *PathFile(file))) && all;
    }
    return all ? 1 : 0;
}

int FileMove(TextRef FROM, TextRef TO) {
    if (!FROM || !TO || !path_accessible(*FROM, false, false)) return 0;
    return move_file(*FROM, *TO) ? 1 : 0;
}

int FileRename(TextRef FROM, TextRef NEWNAME) {
    if (!FROM || !NEWNAME) return 0;
    // Without a separator in FROM, PathDir is missing and PathJoin returns NEWNAME alone.
    // Otherwise "data\a.txt" and "b.txt" give "data\b.txt".
    const OwnedText target = PathJoin(PathDir(FROM), NEWNAME);
    return FileMove(FROM, target);
}

int FileAppend(TextRef FROM, TextRef TO) {
    if (!FROM || !TO || !readable_file(*FROM)) return 0;
    std::vector<std::string> sources;
    // TO is rewritten from the list of sources, so its present content must come first in that
    // list or it would be lost.
    if (path_accessible(*TO, false, false)) sources.emplace_back(*TO);
    sources.emplace_back(*FROM);
    return concatenate_files(sources, *TO) ? 1 : 0;
}

}  // namespace vantel
