// Making and opening a model file, the program variables, and the library's
// shared services: the status check, the messages and the stubs of record
// families this program does not hold.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modeldb/model_database_fixture.h"
#include "modeldb/model_database_internal.h"

namespace vantel {
namespace {

using ModelFileOpenTest = testing_support::ModelDatabaseFixture;

constexpr int kVariables = 1020;
constexpr int kSuperelement = 1010;

// Where a record lies and how long it is, as BUFDAT hands them out. The field calls need both, so
// the two are kept together.
struct Record {
    int A = 0;
    int LEN = 0;
};

// GPTNXT gives the pointer of the type's first record and BUFDAT turns it into an address and a
// length. The type is looked up in the current directory, so the caller must have the right one
// current: the root for 1010 and 1020.
Record first_record(int type) {
    Record r;
    BUFDAT(type, GPTNXT(type, 1), r.A, r.LEN);
    return r;
}

// K counts from 0: in the program variables' record, word 0 is the stamp and word 1 the version.
int field(const Record& r, int k) {
    int v = 0;
    GEINVA(r.A, k, r.LEN, v);
    return v;
}

TEST_F(ModelFileOpenTest, NewFileHoldsTheStampVersionNameAndCounts) {
    start_library();
    open_model("NEW");
    // Shorter than the 20 characters stored and filled with marks: the name must come back cut to
    // the caller's 12 characters, with each mark overwritten.
    std::string name(12, '?');
    int version = 0;
    int status = -99;
    NPGFIL(kUnit, NONE(), 1, name, version, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(name, "VANTEL      ");
    EXPECT_EQ(version, 7001);

    // The root directory is current and holds the four header types only.
    for (int type : {1000, 1010, 1020, 1030}) EXPECT_TRUE(declared(type)) << type;
    EXPECT_FALSE(declared(10));

    const Record v = first_record(kVariables);
    EXPECT_EQ(v.LEN, 412);
    EXPECT_EQ(field(v, 0), 830903);
    EXPECT_EQ(field(v, 1), 7001);
    std::string stored(20, ' ');
    GECHVA(v.A, 2, v.LEN, stored, 20);
    EXPECT_EQ(stored, padded("VANTEL", 20));
    EXPECT_EQ(field(v, 8), 200);
    EXPECT_EQ(field(v, 9), 200);

    // The root of the actual-superelement tree: the whole model, type 0.
    const Record s = first_record(kSuperelement);
    EXPECT_EQ(s.LEN, 21);
    const std::vector<int> expected{NONE(), NONE(), NONE(), 0, 1, 0, 1, 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(field(s, k), expected[static_cast<std::size_t>(k)]) << k;
    // Starts at -1 so that the expected 0 can only have come from GVAKEY.
    int key = -1;
    GVAKEY(kSuperelement, GPTNXT(kSuperelement, 1), 1, key);
    EXPECT_EQ(key, 0);
}

TEST_F(ModelFileOpenTest, AnotherStampIsRefusedWithTheStoredVersionAndName) {
    new_file();
    // This works because new_file leaves the root directory current. After new_model an auxiliary
    // is current instead.
    const Record v = first_record(kVariables);
    // Only the stamp in word 0 and the version in word 1 are changed. The save in close_file
    // carries them to the file, where the reopen meets them.
    PUINVA(v.A, 0, v.LEN, 820101);
    PUINVA(v.A, 1, v.LEN, 6003);
    close_file();

    std::string name;
    int version = 0;
    EXPECT_EQ(reopen(&name, &version), -2000);
    EXPECT_EQ(version, 6003);
    EXPECT_EQ(name, padded("VANTEL", 20));
    // The stamp is printed right-justified in ten columns: four blanks before 820101 here, nine
    // before a lone 0 in the next test.
    EXPECT_TRUE(log_contains("VERSION OF MODEL FILE TOO OLD =    820101"));
}

TEST_F(ModelFileOpenTest, FilesOfAnotherKindAreAnotherFormatNotASystemError) {
    struct Case {
        const char* what;
        std::string contents;
    };
    // Each line has 28 characters, so the loop ends at 2500 lines, exactly 70000 characters. That
    // is more than the 65536 bytes of a page, so a whole first page can be read and it is the
    // contents that must be refused.
    std::string long_text;
    while (long_text.size() < 70000) long_text += "DEFINE POINT P1 0.0 0.0 0.0\n";
    const std::vector<Case> cases{
        {"empty file", ""},
        {"short text file", "this is a text file, not a model\n"},
        {"text file longer than a page", long_text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_record_files();
        memory_reset();
        reset_model_database();
        {
            // The inner block closes the stream, so the text is on the disk before open_model
            // opens the file.
            std::ofstream out(model_path(), std::ios::binary | std::ios::trunc);
            out << c.contents;
        }
        start_library();
        open_model("OLD");
        std::string name(20, ' ');
        int version = 0;
        // Starts at 0, the value for success, so a call that left it alone would fail the check.
        int status = 0;
        NPGFIL(kUnit, NONE(), 0, name, version, status);
        EXPECT_EQ(status, -2000);
        EXPECT_TRUE(log_contains("VERSION OF MODEL FILE TOO OLD =         0"));
        int istat = 0;
        CLSUNT(kUnit, istat);
    }
    EXPECT_FALSE(log_contains("SYSTEM ERROR"));
}

TEST_F(ModelFileOpenTest, ADirectoryWithoutProgramVariablesIsAnotherFormat) {
    // Only the root directory: made and saved, but no header types.
    start_library();
    open_model("NEW");
    int status = 0;
    NITFIL(kUnit, NONE(), status);
    // NPGFIL would go on to add the header types; here the root, record 1, is left without them.
    ASSERT_EQ(NEWDIR(kUnit, NONE(), 1, status), 1);
    close_file();
    EXPECT_EQ(reopen(), -2000);

    // Record 1 written but the root directory never made.
    reset_record_files();
    memory_reset();
    start(50);
    open_model("NEW");
    // Without NEWDIR the root page keeps the -1 marks of an unmade directory, which
    // model_file_test.cpp checks word by word.
    NITFIL(kUnit, NONE(), status);
    close_file();
    EXPECT_EQ(reopen(), -2000);
    EXPECT_FALSE(log_contains("SYSTEM ERROR"));
}

TEST_F(ModelFileOpenTest, TheFrameOpenSequenceSurvivesCloseAndReopen) {
    new_model();
    int status = -99;
    // Index 0 leaves that half alone: this call stores only integer variable 7, and the later one
    // only real variable 3.
    PDBVDT(5, 7, 0.0f, 0, status);
    ASSERT_EQ(status, 0);
    PDBVDT(0, 0, 2.5f, 3, status);
    close_file();

    std::string name;
    int version = 0;
    ASSERT_EQ(reopen(&name, &version), 0);
    EXPECT_EQ(name, padded("VANTEL", 20));
    EXPECT_EQ(version, 7001);

    int isutp = 0;
    int isuin = 0;
    // The file holds selection (1, 0), but which one is current is not carried over a reopen: both
    // numbers are -1 until CURSEL is called.
    WHCSEL(isutp, isuin, status);
    EXPECT_EQ(isutp, -1);
    EXPECT_EQ(isuin, -1);
    CURSEL(1, 0, status);
    WHCSEL(isutp, isuin, status);
    EXPECT_EQ(isutp, 1);
    EXPECT_EQ(isuin, 0);

    int ival = 0;
    float rval = 0.0f;
    GDBVDT(ival, 7, rval, 3, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ival, 5);
    EXPECT_EQ(rval, 2.5f);

    int exists = 0;
    EXSAUX(1, exists, status);
    EXPECT_EQ(exists, 1);
}

TEST_F(ModelFileOpenTest, ProgramVariablesReadOnlyTheHalvesAskedAndKeepTheCurrentDatabase) {
    new_model();
    int status = -99;
    CURSEL(1, 0, status);
    // 200 is the last valid index of both halves, since start_library asks for 200 integer and 200
    // real variables.
    PDBVDT(11, 200, 7.0f, 200, status);
    int ival = -5;
    float rval = 0.0f;
    GDBVDT(ival, 0, rval, 200, status);
    EXPECT_EQ(ival, -5);
    EXPECT_EQ(rval, 7.0f);
    GDBVDT(ival, 200, rval, 0, status);
    EXPECT_EQ(ival, 11);
    // The selection's directory is current again: it holds the element type.
    EXPECT_TRUE(declared(20));
    EXPECT_FALSE(declared(kVariables));

    // 201 is one past the end. Each half has its own check, and the message names the index at
    // fault: IXIARR for the integers, IXRARR for the reals.
    expect_stop([] { int i = 0; float r = 0; int s = 0; GDBVDT(i, 201, r, 0, s); }, "GDBVDT",
                "ILLEGAL VALUE OF IXIARR =        201");
    expect_stop([] { int s = 0; PDBVDT(0, 0, 1.0f, 201, s); }, "PDBVDT", "");
    EXPECT_TRUE(log_contains("IXRARR"));
}

TEST_F(ModelFileOpenTest, ProgramVariablesWithoutAModelFileAreRefusedQuietly) {
    start_library();
    int ival = 3;
    float rval = 0.0f;
    int status = 0;
    // No unit has been opened, so the call must return a nonzero status instead of stopping, and
    // leave the caller's value at 3.
    GDBVDT(ival, 7, rval, 0, status);
    EXPECT_NE(status, 0);
    EXPECT_EQ(ival, 3);
    PDBVDT(1, 7, 0.0f, 0, status);
    EXPECT_NE(status, 0);
}

TEST_F(ModelFileOpenTest, CheckOfAFileSystemStatus) {
    start_library();
    // These two statuses must let the run go on; those below stop it in the name of the routine
    // passed in, not of CHKPGE.
    for (int status : {0, -12}) {
        CHKPGE(status, "ANYONE");
    }
    expect_stop([] { CHKPGE(-1, "NTPNOD"); }, "NTPNOD", "");
    // A write or extension of the file that failed (here: no room left on the disk).
    expect_stop([] { CHKPGE(io_status::no_space, "NEWELB"); }, "NEWELB", "");
    expect_stop([] { CHKPGE(-2000, "CURSEL"); }, "CURSEL", "");
}

TEST_F(ModelFileOpenTest, CheckAfterACommandReportsNothingWhileNoBufferIsCounted) {
    start_library();
    CHKFIX(padded("DEFINE", 23));
    EXPECT_TRUE(pop_all().empty());
    EXPECT_FALSE(log_contains("BUFFERS IS FIXED"));
}

TEST_F(ModelFileOpenTest, LibraryMessages) {
    start_library();
    SPGMSG(-109);
    // SPGMSG is given only the number, so the dollar fields come back unfilled. Taking the lines
    // also empties the list, which is why the next check sees one line only.
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"ILLEGAL TO DELETE PROTOTYPE OF SUPER ELEMENT",
                                                   "WHEN ACTUAL SUPER ELEMENT INSTANCE OF THAT TYPE",
                                                   "EXISTS  -  ISUTP = $$$$$$$$ , ISUIN = $$$$$$$$"}));
    SPGMSG(-301);
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"PARAMETER SETTING INCONSISTENCY. RECOMPILE"}));
    // A number without a text ends the run with status 1 instead of being passed over.
    EXPECT_EQ(stop_status([] { SPGMSG(0); }), 1);
    EXPECT_EQ(stop_status([] { SPGMSG(-2); }), 1);
    EXPECT_TRUE(log_contains("NO ERRROR MESSAGE CORRESPONDING TO I="));
}

TEST_F(ModelFileOpenTest, FamiliesOfOtherProgramsStopAsMissing) {
    start_library();
    int value = 0;
    // The stub must stop, not return, or the caller would go on with a value that was never set.
    expect_stop([&] { GTUBIP(1, 65, value); }, "GTUBIP", "This routine was missing when linking");
    expect_stop([&] { SPBSIP(1, 67, value); }, "SPBSIP", "this program.");
    expect_stop([&] { NUMPCH(value); }, "NUMPCH", "");
}

TEST_F(ModelFileOpenTest, Identification) {
    // The marks show that PGIDNT fills each text to its full length, even the two that come back
    // blank. A one-digit day keeps the date at 11 characters by a leading blank.
    std::string name(10, '?'), title(100, '?'), version(10, '?'), t4(10, '?'), t5(50, '?'), date(11, '?');
    PGIDNT(name, title, version, t4, t5, date);
    EXPECT_EQ(name, padded("PG", 10));
    EXPECT_EQ(title, padded("ORBIK PUT/GET library", 100));
    EXPECT_EQ(version, padded("7.4-01", 10));
    EXPECT_EQ(t4, std::string(10, ' '));
    EXPECT_EQ(t5, std::string(50, ' '));
    EXPECT_EQ(date, " 9-SEP-2005");
}

}  // namespace
}  // namespace vantel
