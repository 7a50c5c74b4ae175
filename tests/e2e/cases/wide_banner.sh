# /HEADER=WIDE writes the wide banner page: the form-feed mark on its first
# line, the family name on lines 7 to 16 and the identification block from
# line 44 on.
vantel /HEADER=WIDE /INTERFACE=LINE /FORCED-EXIT /STATUS=NEW
expect_status 0
expect_line_begins VANTEL.MLG 1 "1"
expect_line_begins VANTEL.MLG 7 "                                 ******       *********"
expect_line_begins VANTEL.MLG 33 "                               **          Interactive pre-processor for FEM analysis"
expect_line_begins VANTEL.MLG 44 "               Program id   : 7.1-07"
