# A model name with a blank reaches the program as the README says: the
# quotes inside one argument keep the name whole, and the model and journal
# files carry it.
vantel -L /FORCED-EXIT /STATUS=NEW "/NAME='bridge deck'"
expect_status 0
expect_file "bridge deck.MOD"
expect_file "bridge deck.JNL"
expect_no_file bridge.MOD
expect_begins VANTEL.MLG forced_exit_banner.mlg
