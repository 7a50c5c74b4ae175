// Reports to the DXF library's error files in the TGLINK folder: the message
// text found by its keyword, whole lines per report, keywords without text,
// memory errors, and a missing folder or variable.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dxf/dxf_fixture.h"

namespace vantel {
namespace {

using testing_support::file_bytes;
using testing_support::file_lines;
using testing_support::write_file;
using Lines = std::vector<std::string>;

// Points TGLINK at a scratch folder, makes the library report errors and compares the log files
// line by line. Reports look up their text in the message file under MSG and are appended to the
// log beside it, while memory errors go to a separate file in the folder itself. Reading a drawing
// also leaves its reports in the data area, and those must survive when no log can be written.
class ErrorFiles : public testing_support::DxfFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first: it unsets TGLINK, so calling it later would undo the
        // setting made here.
        DxfFixture::SetUp();
        std::filesystem::create_directory(scratch.path("MSG"));
        ::setenv("TGLINK", scratch.dir().c_str(), 1);
    }
    std::string log() const { return scratch.path("MSG/TGERR.DAT"); }
};

// A keyword matches only as a whole word, so NOFILEX is passed over, and the first matching line
// wins. The spaces and tabs after it shrink to one space, and a carriage return at the line's end
// is dropped. A keyword without text, or absent from the file, is logged by itself.
TEST_F(ErrorFiles, ReportsTheMessageOfTheKeywordOnWholeLines) {
    write_file(scratch.path("MSG/TGMSG.DAT"),
               "NOFILEX Not this one\n"
               "NOFILE\t \tThe DXF file cannot be opened\n"
               "NOFILE Not the first match\n"
               "UNKENTITY An entity was not read to its end\r\n"
               "BADGROUP\n");
    EXPECT_EQ(tg_report_error("NOFILE", 1, "tg_dxf_open"), 0);
    EXPECT_EQ(tg_report_error("UNKENTITY", 0, "tg_dxfi_read_entities_section"), 0);
    EXPECT_EQ(tg_report_error("BADGROUP", 9, "tg_dxfi_read_group"), 0);   // a line without text has no key
    EXPECT_EQ(tg_report_error("MISSING", 3, "here"), 0);
    EXPECT_EQ(file_lines(log()), (Lines{"NOFILE The DXF file cannot be opened", "Location: tg_dxf_open Error Nr: 1",
                                        "UNKENTITY An entity was not read to its end",
                                        "Location: tg_dxfi_read_entities_section Error Nr: 0", "BADGROUP",
                                        "Location: tg_dxfi_read_group Error Nr: 9", "MISSING",
                                        "Location: here Error Nr: 3"}));
    EXPECT_EQ(file_bytes(log()).back(), '\n');
}

TEST_F(ErrorFiles, ReadingAFileReportsToTheLogAndTheDataArea) {
    write_file(scratch.path("MSG/TGMSG.DAT"), "BADVALUE A value is not a number the group can hold\n");
    read(testing_support::dxf_text(
        {{0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"}, {62, "99999"}, {0, "ENDSEC"}, {0, "EOF"}}));
    // The bad value ends the reading: the POINT is not read to its end.
    EXPECT_EQ(file_lines(log()), (Lines{"BADVALUE A value is not a number the group can hold",
                                        "Location: tg_dxfi_read_entity Error Nr: 8", "UNKENTITY",
                                        "Location: tg_dxfi_read_entities_section Error Nr: 0"}));
    ASSERT_EQ(area->reports.size(), 2u);
    EXPECT_EQ(area->reports[0].line, 8);

    EXPECT_EQ(tg_dxf_open(scratch.path("none.dxf"), 0), nullptr);
    // A failed open returns null and still writes its own report, here the last one in the log.
    EXPECT_EQ(file_lines(log()).back(), "Location: tg_dxf_open Error Nr: 1");
}

TEST_F(ErrorFiles, MemoryErrorsAreLoggedInTheFolderItself) {
    tg_report_memory_error("tg_create_line");
    tg_report_memory_error("ll_add_list_item");
    EXPECT_EQ(file_lines(scratch.path("tgerr.dat")),
              (Lines{"Memory Error: tg_create_line", "Memory Error: ll_add_list_item"}));
}

TEST_F(ErrorFiles, WithoutFolderOrVariableReportsAreDropped) {
    ::setenv("TGLINK", scratch.path("nowhere").c_str(), 1);
    // The result is 0 even though nothing could be written, so callers cannot tell a dropped
    // report from a logged one.
    EXPECT_EQ(tg_report_error("NOFILE", 1, "tg_dxf_open"), 0);
    tg_report_memory_error("tg_create_line");
    EXPECT_EQ(tg_open_msg_file("TGMSG.DAT"), nullptr);
    ::unsetenv("TGLINK");
    EXPECT_EQ(tg_report_error("NOFILE", 1, "tg_dxf_open"), 0);
    tg_report_memory_error("tg_create_line");
    EXPECT_FALSE(std::filesystem::exists(log()));
    EXPECT_FALSE(std::filesystem::exists(scratch.path("tgerr.dat")));
    // Reading goes on and the data area still keeps the reports.
    read(testing_support::dxf_text({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}}));
    EXPECT_EQ(reports(), (std::vector<std::pair<std::string, int>>{{"NOEND", 6}, {"UNKENTITY", 0}}));
}

}  // namespace
}  // namespace vantel
