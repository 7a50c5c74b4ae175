/*
 * Checks the numbered program settings: integers, reals and texts are read with GETI, GETR and
 * GETC, written with PUTI, PUTR and PUTC, and put back by SETDEF. Most tests start from fresh
 * defaults, change or read a few keys and compare exact values. Some defaults depend on state
 * outside the settings, namely the registered program identification and the device table, so
 * these must be in place before SETDEF runs. Refused keys end in a stop, which the tests catch and
 * check in the run log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/startup.h"
#include "frame/menus.h"
#include "frame/settings.h"
#include "graphics/drivers/device_table.h"
#include "support/registry.h"
#include "support/run_log_fixture.h"
#include "support/text.h"

namespace vantel {
namespace {

class SettingsTest : public testing_support::RunLogFixture {
protected:
    // The registry and the device table are cleared before SETDEF because it takes the version,
    // the date and the display device from them. In the other order, values left by an earlier
    // test could get into the defaults.
    void SetUp() override {
        RunLogFixture::SetUp();
        regreset();
        reset_device_table();
        SETDEF();
    }
    void TearDown() override {
        regreset();
        RunLogFixture::TearDown();
    }

    // The field is filled with question marks first, so a read that does not pad with blanks to
    // the full length shows up in the comparison.
    std::string text(int key, std::size_t length) {
        std::string value(length, '?');
        GETC(key, value);
        return value;
    }
};

TEST_F(SettingsTest, IntegerDefaults) {
    struct Case {
        int key;
        int value;
    };
    const Case cases[] = {{101, 5},    {102, 6},      {108, 12},  {109, -1},   {110, 72},  {113, 5},
                          {115, 2},    {117, 3},      {118, 2000000}, {119, -1}, {125, 4}, {130, 8},
                          {131, 1},    {132, 1},      {133, 16384}, {137, 24}, {140, 131}, {141, 7001},
                          {142, 200},  {144, 1},      {145, 0},   {146, 3},    {147, 4},   {152, 3},
                          {154, 7},    {159, -1},     {165, 0},   {166, 2},    {168, 15},  {175, 1},
                          {176, 4},    {179, 0},      {186, -1},  {187, -1},   {194, 2},   {198, 1}};
    for (const Case& c : cases) EXPECT_EQ(GETI(c.key), c.value) << c.key;
}

TEST_F(SettingsTest, RealDefaults) {
    EXPECT_EQ(GETR(201), 0.1f);
    // Two to the power -24 is exact in a float, so plain equality is enough here.
    EXPECT_EQ(GETR(230), std::ldexp(1.0f, -24));
    EXPECT_EQ(GETR(226), 1.0e-36f);
    EXPECT_EQ(GETR(229), 3.1415927f);
    EXPECT_EQ(GETR(203), 1.0e10f);
    EXPECT_EQ(GETR(208), -1.0e10f);
    EXPECT_EQ(GETR(217), 2.5f);
    EXPECT_EQ(GETR(233), 1.0f);
    EXPECT_EQ(GETR(236), 0.7f);
    EXPECT_EQ(GETR(239), 1.0e8f);
    EXPECT_EQ(GETR(247), 0.0f);
    float value = -1.0f;
    // This form returns the value through its argument; the -1 shows whether it was written.
    GETR(240, value);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(SettingsTest, TextDefaultsAndFieldLengths) {
    // The caller's string length decides the result: six letters in a field of 7 leave one blank,
    // in a field of 20 fourteen.
    EXPECT_EQ(text(1, 7), "VANTEL ");
    EXPECT_EQ(text(1, 20), "VANTEL              ");
    EXPECT_EQ(text(7, 3), "VAN");  // cut to the caller's field
    EXPECT_EQ(text(5, 10), "PRINTALL  ");
    EXPECT_EQ(text(15, 4), ".MOD");
    EXPECT_EQ(text(23, 3), "OLD");
    EXPECT_EQ(text(29, 8), "ORBIK:  ");
    EXPECT_EQ(text(4, 40), std::string(40, ' '));
    EXPECT_EQ(text(31, 40), std::string(40, ' '));
    EXPECT_EQ(text(18, 4), ".MES");  // readable although not writable
}

TEST_F(SettingsTest, VersionAndDateComeFromTheProgramIdentification) {
    EXPECT_EQ(text(25, 7), std::string(7, ' '));  // nothing registered yet
    REGVRS(PRGIDT);
    // The texts are blank until an identification is registered, so SETDEF has to run again after
    // REGVRS for the new values to be seen.
    SETDEF();
    EXPECT_EQ(text(25, 7), "7.1-07 ");
    EXPECT_EQ(text(26, 11), "18-JAN-2011");
}

TEST_F(SettingsTest, PutsAndTheDefaultsBack) {
    PUTI(144, 0);
    EXPECT_EQ(GETI(144), 0);
    PUTR(201, 0.5f);
    EXPECT_EQ(GETR(201), 0.5f);
    PUTC(23, "NEW");
    EXPECT_EQ(text(23, 3), "NEW");
    PUTC(7, "A-MODEL-NAME-LONGER-THAN-FORTY-CHARACTERS-IN-ALL");
    // A text of this setting is kept to 40 characters. Read into a field of 50, it gives those 40
    // and ten blanks.
    EXPECT_EQ(text(7, 50), "A-MODEL-NAME-LONGER-THAN-FORTY-CHARACTER" + std::string(10, ' '));
    PUTC(13, ".L");
    // A shorter text replaces the old one completely; the rest of the field reads as blanks.
    EXPECT_EQ(text(13, 10), ".L        ");

    SETDEF();
    EXPECT_EQ(GETI(144), 1);
    EXPECT_EQ(GETR(201), 0.1f);
    EXPECT_EQ(text(23, 3), "OLD");
    EXPECT_EQ(text(7, 10), "VANTEL    ");
}

TEST_F(SettingsTest, Real217SetsTheWholeGroup) {
    // Key 217 stands for the six keys 217 to 222 when written. The neighbours 216 and 223 keep
    // 2.5, and writing 218 afterwards changes that key alone.
    PUTR(217, 3.0f);
    for (int key = 217; key <= 222; ++key) EXPECT_EQ(GETR(key), 3.0f) << key;
    EXPECT_EQ(GETR(216), 2.5f);
    EXPECT_EQ(GETR(223), 2.5f);
    PUTR(218, 4.0f);
    EXPECT_EQ(GETR(218), 4.0f);
    EXPECT_EQ(GETR(219), 3.0f);
}

TEST_F(SettingsTest, DisplayDeviceDefaultFollowsTheDeviceTable) {
    std::string name(30, ' ');
    int number = 1;
    int count = 0;
    int status = 0;
    // The name and number lists have room for one device, which is also the limit passed along.
    DEVLST("DISPLAY-DEFAULT", {&name, 1}, {&number, 1}, 1, count, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(name.substr(0, 6), "DUMMY ");
    SETDEF();
    // With a freshly reset device table this default is 72, as IntegerDefaults expects. After the
    // call above it is 1, so SETDEF looks the device up each time it runs.
    EXPECT_EQ(GETI(110), 1);
}

// Every refused number stops the run with message -413 (the kind and the
// number filled in) and the system error under the routine's name.
TEST_F(SettingsTest, RefusedNumbersStopTheRun) {
    struct Case {
        const char* routine;
        const char* kind;
        int key;
        void (*call)(int);
    };
    // The keys cover numbers outside the range, such as 100 and 199, gaps inside it, such as 120,
    // and settings that can be read but not written, such as 101 and 226. The lambdas capture
    // nothing, which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"GETI", "LINT", 120, [](int k) { GETI(k); }},
        {"GETI", "LINT", 134, [](int k) { GETI(k); }},
        {"GETI", "LINT", 100, [](int k) { GETI(k); }},
        {"GETI", "LINT", 199, [](int k) { GETI(k); }},
        {"PUTI", "LINT", 101, [](int k) { PUTI(k, 0); }},
        {"PUTI", "LINT", 131, [](int k) { PUTI(k, 2); }},
        {"PUTI", "LINT", 168, [](int k) { PUTI(k, 0); }},
        {"GETR", "LREA", 200, [](int k) { GETR(k); }},
        {"GETR", "LREA", 250, [](int k) { GETR(k); }},
        {"PUTR", "LREA", 226, [](int k) { PUTR(k, 0.0f); }},
        {"PUTR", "LREA", 230, [](int k) { PUTR(k, 0.0f); }},
        {"PUTR", "LREA", 239, [](int k) { PUTR(k, 0.0f); }},
        {"GETC", "LSTR", 3, [](int k) {
             std::string t(4, ' ');
             GETC(k, t);
         }},
        {"GETC", "LSTR", 36, [](int k) {
             std::string t(4, ' ');
             GETC(k, t);
         }},
        {"PUTC", "LSTR", 18, [](int k) { PUTC(k, "X"); }},
        {"PUTC", "LSTR", 28, [](int k) { PUTC(k, "X"); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stop_status([&] { c.call(c.key); }), 1) << c.routine << " " << c.key;
        EXPECT_TRUE(log_has(std::string(" ***** SYSTEM ERROR IN ROUTINE: ") + c.routine + " *****"))
            << c.routine << " " << c.key;
        const std::string number = std::to_string(c.key);
        // The kind is padded to six characters and the number set to the right in six, so 120 is
        // logged after three blanks.
        const std::string filled = "       ILLEGAL PARAMETER " + padded(c.kind, 6) + " = " +
                                   std::string(6 - number.size(), ' ') + number;
        EXPECT_TRUE(log_has(filled)) << filled;
        CLRWDF();
    }
}

TEST_F(SettingsTest, ARefusedPutChangesNothing) {
    // The value offered differs from the stored one, so the old value read back shows that the key
    // is refused before anything is written.
    EXPECT_EQ(stop_status([] { PUTR(231, 9.0f); }), 1);
    EXPECT_EQ(GETR(231), 0.001f);
    EXPECT_EQ(stop_status([] { PUTI(133, 1); }), 1);
    EXPECT_EQ(GETI(133), 16384);
}

}  // namespace
}  // namespace vantel

namespace vantel {
namespace {

TEST(SettingsDefaults, ResetTheMenuSwitchesAndMasks) {
    // Switches and masks are first moved away from their defaults, so that SETDEF has something to
    // put back.
    set_menu_switch(1, 5);
    set_menu_switch(8, 3);
    set_menu_masks(1, 2, 3);
    SETDEF();
    EXPECT_EQ(menu_switch(1), 0);
    // Not every switch goes back to 0: number 8 returns to -1.
    EXPECT_EQ(menu_switch(8), -1);
    int mode = 0, task = 0, kind = 0;
    get_menu_masks(mode, task, kind);
    // The masks are sums of bits: 384 is 256 + 128, 120 is 64 + 32 + 16 + 8, and 7 is 4 + 2 + 1.
    // They are the same three values that FULL-MENUS in SET TASK gives.
    EXPECT_EQ(mode, 384);
    EXPECT_EQ(task, 120);
    EXPECT_EQ(kind, 7);
}

}  // namespace
}  // namespace vantel
