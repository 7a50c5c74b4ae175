/*
 * Runs the path, copy, move, delete, directory and system command helpers on real files and
 * compares their return values with what the disk then holds. Most helpers answer 1 for success
 * and 0 for failure, and std::nullopt stands for an absent text. Expected states are set up and
 * read back with the standard library, so a helper is not judged by another helper. The current
 * directory, the system options and the console capture belong to the whole process, so tests that
 * change them put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/windows.h"
#include "support/file_utilities.h"
#include "tests/support/scratch_directory.h"

using namespace vantel;
namespace fs = std::filesystem;

namespace {

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before a helper opens it.
void write(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// A missing file reads as an empty string, so tests that care about existence ask for it
// separately.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sorted because directory iteration has no fixed order. Subdirectories are listed by name but not
// entered.
std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileUtilities : public ::testing::Test {
protected:
    testing_support::ScratchDirectory scratch;
    std::string path(const std::string& name) const { return scratch.path(name); }
};

// Runs the test body with the scratch directory as the current directory, so
// that anything a shell would make lands there; the old one comes back.
class InScratchDirectory {
public:
    // The old directory is stored by the initializer, before the body changes it.
    explicit InScratchDirectory(const fs::path& dir) : old_(fs::current_path()) {
        fs::current_path(dir);
    }
    // A local guard ends before the fixture's scratch member, so the process has left the
    // directory by the time that member is destroyed.
    ~InScratchDirectory() { fs::current_path(old_); }

private:
    fs::path old_;
};

}  // namespace

// Both slash and backslash separate, a colon does not, and positions count from 0. The extension
// starts at the first dot after the last separator: in C:\a.b\c.d.e that is position 8, not the
// dot at 4 in the directory name.
TEST(FileNames, TakenApartAndJoined) {
    EXPECT_EQ(PathFile("C:\\a\\b.txt"), "b.txt");
    EXPECT_EQ(PathBase("C:\\a\\b.txt"), "b");
    EXPECT_EQ(PathExt("C:\\a\\b.txt"), ".txt");
    EXPECT_EQ(PathDir("C:\\a\\b.txt"), "C:\\a\\");
    EXPECT_EQ(PathExt("C:\\a.b\\c"), std::nullopt);
    EXPECT_EQ(PathExtPos("C:\\a.b\\c.d.e"), 8);
    EXPECT_EQ(PathDir("b.txt"), std::nullopt);
    EXPECT_EQ(PathFile("b.txt"), "b.txt");
    EXPECT_EQ(PathLastSep("/tmp/x\\y"), 6);
    EXPECT_EQ(PathFile("/tmp/model.db"), "model.db");
    EXPECT_EQ(PathIsSep('\\'), 1);
    EXPECT_EQ(PathIsSep(':'), 0);
    EXPECT_EQ(PathFile(std::nullopt), std::nullopt);

    EXPECT_EQ(PathJoin("C:\\x", "y"), "C:\\x\\y");
    EXPECT_EQ(PathJoin("C:\\x\\", "y"), "C:\\x\\y");
    EXPECT_EQ(PathJoin("", "y"), "y");
    EXPECT_EQ(PathJoin(std::nullopt, "y"), "y");
    // Unlike PathJoin, DirJoin ends its result with a separator, so a file name can follow
    // directly.
    EXPECT_EQ(DirJoin("C:\\x", "sub"), "C:\\x\\sub\\");
    EXPECT_EQ(DirJoin("C:\\x\\", "sub"), "C:\\x\\sub\\");
}

TEST_F(FileUtilities, NamesThatLookLikeShellCommandsAreCopiedAsNames) {
    const InScratchDirectory here(scratch.dir());
    const std::vector<std::string> hostile = {
        "a; touch injected1 ;b.txt",
        "c & touch injected2 &.txt",
        "$(touch injected3).txt",
        "`touch injected4`'\".txt",
    };
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        // The contents include the name, so data taken from the wrong file would show.
        write(name, "data of " + name);
        EXPECT_EQ(FileCopy(name, name + ".copy"), 1);
        EXPECT_EQ(read(name + ".copy"), "data of " + name);
        write("target.txt", "old\n");
        EXPECT_EQ(FileAppend(name, "target.txt"), 1);
        EXPECT_EQ(read("target.txt"), "old\ndata of " + name);
        EXPECT_EQ(FileCopy("missing " + name, "never.txt"), 0);
    }
    // These relative names are looked up in the scratch directory, where a touch started by a
    // shell would have made them.
    for (const char* injected : {"injected1", "injected2", "injected3", "injected4"}) {
        EXPECT_FALSE(fs::exists(injected)) << injected;
    }
    EXPECT_FALSE(fs::exists("never.txt"));
}

TEST_F(FileUtilities, CopyReportsTheRealOutcome) {
    write(path("a1.txt"), "one\n");
    write(path("a2.txt"), "two\n");
    write(path("b.txt"), "bee\n");
    fs::create_directory(path("out"));
    fs::create_directory(path("a3.txt"));  // a directory is never copied as a file

    // Windows form: backslashes reach the system mapped.
    EXPECT_EQ(FileCopy(path("a1.txt"), scratch.dir().string() + "\\out\\"), 1);
    EXPECT_EQ(read(path("out/a1.txt")), "one\n");

    // The pattern also matches the directory a3.txt, which is passed over without turning the
    // result into a failure.
    EXPECT_EQ(FileCopy(path("a*.txt"), path("out")), 1);
    EXPECT_EQ(names_in(path("out")), (std::vector<std::string>{"a1.txt", "a2.txt"}));
    // With & in the pattern the matching files are joined into one target, a1.txt before a2.txt.
    EXPECT_EQ(FileCopy(path("a&.txt"), path("both.txt")), 1);
    EXPECT_EQ(read(path("both.txt")), "one\ntwo\n");
    EXPECT_EQ(FileCopy(path("z*.txt"), path("out")), 0);
    EXPECT_EQ(FileCopy(path("a3.txt"), path("out")), 0);
    EXPECT_EQ(FileCopy(path("b.txt"), path("no-such-dir/b.txt")), 0);

    // A copy over an existing file replaces it whole.
    write(path("long.txt"), std::string(1000, 'x'));
    // The new text has 4 bytes and the old one 1000, so a target that was not cut would still show
    // x characters.
    EXPECT_EQ(FileCopy(path("b.txt"), path("long.txt")), 1);
    EXPECT_EQ(read(path("long.txt")), "bee\n");
}

// A missing source or a directory as target gives 0 and changes nothing, while a target that does
// not exist yet is created.
TEST_F(FileUtilities, AppendLeavesTargetAsItWasOnFailure) {
    write(path("to.txt"), "first\n");
    write(path("from.txt"), "second\n");
    EXPECT_EQ(FileAppend(path("from.txt"), path("to.txt")), 1);
    EXPECT_EQ(read(path("to.txt")), "first\nsecond\n");
    EXPECT_EQ(FileAppend(path("missing.txt"), path("to.txt")), 0);
    EXPECT_EQ(read(path("to.txt")), "first\nsecond\n");
    EXPECT_EQ(FileAppend(path("from.txt"), path("new.txt")), 1);
    EXPECT_EQ(read(path("new.txt")), "second\n");
    fs::create_directory(path("dir"));
    EXPECT_EQ(FileAppend(path("from.txt"), path("dir")), 0);
    EXPECT_TRUE(fs::is_directory(path("dir")));
    // No temporary file is left behind.
    EXPECT_EQ(names_in(scratch.dir()),
              (std::vector<std::string>{"dir", "from.txt", "new.txt", "to.txt"}));
}

TEST_F(FileUtilities, MoveAndRenameNeverOverwrite) {
    write(path("a.txt"), "A");
    write(path("b.txt"), "B");
    EXPECT_EQ(FileMove(path("a.txt"), path("b.txt")), 0);
    EXPECT_EQ(read(path("a.txt")), "A");
    EXPECT_EQ(read(path("b.txt")), "B");
    EXPECT_EQ(FileMove(path("a.txt"), path("c.txt")), 1);
    EXPECT_FALSE(fs::exists(path("a.txt")));
    // FileRename takes a bare new name and keeps the file in its directory, whereas FileMove takes
    // a whole target path.
    EXPECT_EQ(FileRename(path("c.txt"), "d.txt"), 1);
    EXPECT_EQ(read(path("d.txt")), "A");
    EXPECT_EQ(FileRename(path("d.txt"), "b.txt"), 0);
    EXPECT_EQ(FileMove(path("none.txt"), path("e.txt")), 0);
}

TEST_F(FileUtilities, TreeRemoveNeverFollowsSymbolicLinks) {
    fs::create_directories(path("keep"));
    write(path("keep/precious.txt"), "keep me");
    fs::create_directories(path("tree/sub/deeper"));
    write(path("tree/top.txt"), "1");
    write(path("tree/sub/deeper/leaf.txt"), "2");
    fs::create_directory_symlink(path("keep"), path("tree/sub/link-to-keep"));
    fs::create_symlink(path("keep/precious.txt"), path("tree/file-link"));
    fs::create_directory_symlink(path("keep"), path("link-dir"));

    const fs::path before = fs::current_path();
    // A link to a directory is refused as the starting point. Links met inside a tree are removed
    // themselves, and what they point to stays.
    EXPECT_EQ(TreeRemove(path("link-dir")), 0);
    EXPECT_EQ(TreeRemove(path("absent")), 0);
    EXPECT_EQ(TreeRemove(path("tree")), 1);
    EXPECT_FALSE(fs::exists(path("tree")));
    EXPECT_EQ(read(path("keep/precious.txt")), "keep me");
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(FileUtilities, ListAndDeleteFilesByPattern) {
    for (const char* name : {"m1.jnl", "m2.jnl", "m10.jnl", "model.db"}) write(path(name), "x");
    fs::create_directory(path("m3.jnl"));
    int count = 0;
    TextArray names;
    EXPECT_EQ(FilesList(path("m?.jnl"), count, names), 1);
    // The question mark stands for exactly one character, which leaves out m10.jnl, and the
    // directory m3.jnl is not listed as a file.
    EXPECT_EQ(names, (TextArray{"m1.jnl", "m2.jnl"}));
    EXPECT_EQ(count, 2);
    FilesList(scratch.dir().string() + "\\*.*", count, names);
    EXPECT_EQ(count, 4);
    FilesList(path("*.none"), count, names);
    EXPECT_EQ(count, 0);

    // Returns the number of files deleted, here m1, m2 and m10; the directory that fits the
    // pattern remains.
    EXPECT_EQ(FilesDelete(path("m*.jnl")), 3);
    EXPECT_EQ(names_in(scratch.dir()), (std::vector<std::string>{"m3.jnl", "model.db"}));
}

TEST_F(FileUtilities, AccessAndDirectories) {
    write(path("f.txt"), "x");
    EXPECT_EQ(FileAccess(path("f.txt"), ""), 1);
    EXPECT_EQ(FileAccess(path("f.txt"), "r"), 1);
    EXPECT_EQ(FileAccess(path("f.txt"), "W"), 1);
    EXPECT_EQ(FileAccess(path("g.txt"), std::nullopt), 0);
    EXPECT_EQ(FileAccess(std::nullopt, "R"), 0);

    EXPECT_EQ(DirMake(scratch.dir().string(), "new"), 1);
    EXPECT_TRUE(fs::is_directory(path("new")));
    EXPECT_EQ(DirMake(scratch.dir().string(), "new"), 0);

    const OwnedText before = DirCurrent();
    ASSERT_TRUE(before);
    EXPECT_EQ(DirChange(path("new")), 1);
    // The system reports the current directory with symbolic links resolved, so the expected path
    // has to be made canonical as well.
    EXPECT_EQ(DirCurrent(), fs::canonical(path("new")).string());
    EXPECT_EQ(DirChange(path("none")), 0);
    // Goes back before the scratch directory is given up, since later tests share the current
    // directory.
    EXPECT_EQ(DirChange(*before), 1);
}

TEST_F(FileUtilities, SystemCommandEchoAndWait) {
    ResetSysOptions();
    reset_window_system();
    capture_console(true);
    const std::string marker = path("ran");
    SysCommand("touch '" + marker + "'");
    // The file must exist as soon as the call returns, so SysCommand has to wait for the command
    // to end.
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_TRUE(captured_console_lines().empty());

    int echo = 1;
    SysOption("p", "system", echo);
    // Cleared so that the 1 expected below can only come from the stored option. P stores and G
    // fetches, in either case of letters.
    echo = 0;
    SysOption("G", "SYSTEM", echo);
    EXPECT_EQ(echo, 1);
    SysCommand("true");
    SysCommand(std::nullopt);
    EXPECT_EQ(captured_console_lines(),
              (std::vector<std::string>{"true", "Attempt to pass NULL string to system!"}));

    int other = 0;
    // Storing 0 under an unknown name must not disturb SYSTEM, which still yields 1.
    SysOption("P", "OTHER", other);
    SysOption("G", "SYSTEM", other);
    EXPECT_EQ(other, 1);
    capture_console(false);
    reset_window_system();
    ResetSysOptions();
}
