// Test fixture for the finite-element model database: the library started as
// the program starts it (NCMHED and the layout routines with the default
// settings), a model file on unit 21 made the way the program frame makes a
// new model, and a reopen that starts the run afresh on the saved file.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame/record_layouts.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files_fixture.h"
#include "support/text.h"

namespace vantel::testing_support {

class ModelDatabaseFixture : public RecordFilesFixture {
protected:
    void SetUp() override {
        RecordFilesFixture::SetUp();
        reset_model_database();
    }
    void TearDown() override {
        reset_model_database();
        RecordFilesFixture::TearDown();
    }

    // The library's start-up with the default settings: program name, version
    // 7001, 200 integer and 200 real program variables, standard widths.
    void start_library(const std::string& program = "VANTEL", int pages = 50) {
        start(pages);
        NCMHED(padded(program, 10), 7001, 200, 200, 1, 1, 4);
        const std::string name = padded(program, 10);
        NCMSET(name, 1, 1);
        NCMSEQ(name, 1, 1);
        NCMBND(name, 1, 1);
        NCMICO(name, 1, 1);
        NCMDEP(name, 1, 1);
        NCMECC(name, 1, 1);
        NCMEL(name, 1, 1, 2000000);
        NCMHNG(name, 1, 1);
        NCMLOD(name, 1, 1);
        NCMMAT(name, 1, 1);
        NCMNOD(name, 1, 1);
        NCMSCT(name, 1, 1);
        NCMTRN(name, 1, 1);
        NCMARR(name, 1, 1);
        NCM510(name, 1, 1);
        NCM500(name, 1, 1);
        NCMCBX(name, 1, 1);
        NCMSCO(name, 1, 1);
        NCMSCA(name, 1, 1);
    }

    // A new model file with its header records (root directory current).
    void new_file(int pages = 50) {
        start_library("VANTEL", pages);
        open_model("NEW");
        std::string name(20, ' ');
        int version = 0;
        int status = -99;
        NPGFIL(kUnit, NONE(), 1, name, version, status);
        ASSERT_EQ(status, 0);
    }

    // The program frame's open of a new model: auxiliary 1, selection (1, 0),
    // the program variables, auxiliary 1 current.
    void new_model(int pages = 50) {
        new_file(pages);
        int status = -99;
        NEWAUX(1, status);
        ASSERT_EQ(status, 0);
        NEWSEL(1, 0, status);
        ASSERT_EQ(status, 0);
        PDBVDT(0, 6, 0.0f, 0, status);
        ASSERT_EQ(status, 0);
        CURAUX(1, status);
        ASSERT_EQ(status, 0);
    }

    // Saves and closes the model file.
    void close_file() {
        SAVFIL();
        int istat = -99;
        CLSUNT(kUnit, istat);
        ASSERT_EQ(istat, 0);
    }

    // A new run on the closed file: the file system and the library started
    // afresh, the file opened "OLD" and NPGFIL called with NEW 0. Returns its status.
    int reopen(std::string* name = nullptr, int* version = nullptr) {
        reset_record_files();
        memory_reset();
        reset_model_database();
        start_library();
        open_model("OLD");
        std::string stored(20, ' ');
        int v = 0;
        int status = -99;
        NPGFIL(kUnit, NONE(), 0, stored, v, status);
        if (name != nullptr) *name = stored;
        if (version != nullptr) *version = v;
        return status;
    }

    // True when TYPE is declared in the current directory.
    static bool declared(int type) {
        int notfound = 1;
        bool var = false, self = false, links = false, tree = false;
        int nkeys = 0;
        int split = 0;
        GETTYP(type, notfound, var, self, links, tree, nkeys, split);
        return notfound == 0;
    }

    static int count(int type) {
        int n = -1;
        ANTDAT(type, n);
        return n;
    }
};

}  // namespace vantel::testing_support
