// Byte streams: what is written to a created file is collected and written in
// blocks, at a flush, before a read, at the close and when a block fills, and
// a failure to write a block is still reported.
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/byte_streams.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"

namespace vantel {
namespace {

class ByteStreams : public ::testing::Test {
protected:
    testing_support::ScratchDirectory dir_;
};

TEST_F(ByteStreams, CollectedBytesReachTheFileBeforeAReadAndAtTheClose) {
    const std::string path = dir_.path("out.txt");
    const int fd = byte_create(path);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(byte_write(fd, "abc", 3), 0);
    EXPECT_EQ(testing_support::file_bytes(path), "");  // collected, not yet written
    char c = 0;
    EXPECT_EQ(byte_read(fd, &c, 1), 0);  // the read first writes what is collected
    EXPECT_EQ(testing_support::file_bytes(path), "abc");
    EXPECT_EQ(byte_write(fd, "de", 2), 0);
    EXPECT_EQ(byte_flush(fd), 0);
    EXPECT_EQ(testing_support::file_bytes(path), "abcde");
    EXPECT_EQ(byte_write(fd, "f", 1), 0);
    EXPECT_EQ(byte_close(fd), 0);
    EXPECT_EQ(testing_support::file_bytes(path), "abcdef");
}

TEST_F(ByteStreams, PiecesOfEverySizeArriveInOrder) {
    // Small pieces that fill several blocks, one piece larger than a block,
    // and pieces after it: the file holds them all, in order.
    const std::string path = dir_.path("big.txt");
    const int fd = byte_create(path);
    ASSERT_GE(fd, 0);
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        const std::string piece = std::to_string(i) + ' ';
        ASSERT_EQ(byte_write(fd, piece.data(), piece.size()), 0);
        expected += piece;
    }
    const std::string large(200000, 'L');
    ASSERT_EQ(byte_write(fd, large.data(), large.size()), 0);
    expected += large;
    ASSERT_EQ(byte_write(fd, "end", 3), 0);
    expected += "end";
    EXPECT_EQ(byte_close(fd), 0);
    EXPECT_EQ(testing_support::file_bytes(path), expected);
}

TEST_F(ByteStreams, AFailedBlockIsReportedAtTheCloseAndByLaterWrites) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // A small piece is collected: its failure shows at the close.
    int fd = byte_create("/dev/full");
    ASSERT_GE(fd, 0);
    EXPECT_EQ(byte_write(fd, "x", 1), 0);
    EXPECT_EQ(byte_close(fd), ENOSPC);
    // A piece larger than a block fails at once, and so does every later write.
    fd = byte_create("/dev/full");
    ASSERT_GE(fd, 0);
    const std::string large(100000, 'L');
    EXPECT_EQ(byte_write(fd, large.data(), large.size()), ENOSPC);
    EXPECT_EQ(byte_write(fd, "x", 1), ENOSPC);
    EXPECT_EQ(byte_close(fd), ENOSPC);
}

TEST_F(ByteStreams, WhatIsCollectedIsWrittenWhenTheProgramEnds) {
    const std::string path = dir_.path("left-open.txt");
    EXPECT_EXIT(
        {
            const int fd = byte_create(path);
            byte_write(fd, "kept", 4);
            std::exit(fd >= 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(testing_support::file_bytes(path), "kept");
}

TEST_F(ByteStreams, ATerminalSeesEachPieceWhenItIsWritten) {
    // A plotter on a serial line answers what it was sent: nothing is held back.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) GTEST_SKIP() << "no pseudo-terminal";
    const int fd = byte_create(::ptsname(master));
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(byte_is_terminal(fd));
    EXPECT_EQ(byte_write(fd, "OS;", 3), 0);
    ASSERT_TRUE(byte_wait_readable(master, 2000));
    char got[8] = {};
    EXPECT_EQ(byte_read(master, got, sizeof got), 3);
    EXPECT_EQ(std::string(got, 3), "OS;");
    EXPECT_EQ(byte_close(fd), 0);
    ::close(master);
}

}  // namespace
}  // namespace vantel
