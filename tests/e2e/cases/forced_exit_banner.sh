# A line-interface run told to exit at once ends with status 0 and leaves a
# run log that begins with the short banner page.
vantel -L /FORCED-EXIT /STATUS=NEW
expect_status 0
expect_begins VANTEL.MLG forced_exit_banner.mlg
expect_line_begins VANTEL.MLG 26 "  Program id   : 7.1-07"
expect_line_begins VANTEL.MLG 27 "  Release date : 18-JAN-2011"
expect_line_begins VANTEL.MLG 28 "  Access time  : 18-JAN-2011 10:20:30"
expect_line_begins VANTEL.MLG 32 "  Questions about this program go to your local ORBIK support office"
expect_no_file VANTEL.MLG.bak
