// Test fixture for the loads: the property fixture's new model with the
// waiting list of load cases made as a new model makes it, and helpers that
// make transformations and sets and read geometry loads back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frame/settings.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_types.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/sets.h"
#include "properties/properties_fixture.h"

namespace vantel::testing_support {

class LoadsFixture : public PropertiesFixture {
protected:
    void SetUp() override {
        PropertiesFixture::SetUp();
        int head = NONE(), status = -99;
        NEQSEQ(head, status);
        ASSERT_EQ(status, 0);
        PUTI(165, head);
        PUTI(151, -1);
        BSPDEF();
        BSPTOL(0.1f);
    }
    void TearDown() override {
        BSPDEF();
        PropertiesFixture::TearDown();
    }

    // A point named TEXT at (X, Y, Z), made as DEFINE POINT makes it.
    static int point(const std::string& text, float x, float y, float z) {
        std::string name = text + std::string(8 - text.size(), ' ');
        int nchar = static_cast<int>(text.size()), ipnt = NONE(), aux = 0, existed = 0, status = -99;
        const std::array<float, 3> xyz{x, y, z};
        CREPNT(name, 8, nchar, xyz, 0, ipnt, aux, existed, status);
        EXPECT_EQ(status, 0);
        return ipnt;
    }
    // A straight line named TEXT from START to END, with its curve.
    static int line(const std::string& text, int start, int end) {
        std::string name = text + std::string(8 - text.size(), ' ');
        int nchar = static_cast<int>(text.size()), made = NONE(), f1 = 0, f2 = 0;
        CRESTL(name, 8, nchar, start, end, 0, 1, made, f1, f2);
        EXPECT_NE(made, NONE());
        return made;
    }

    // The load-case numbers on the waiting list, in list order.
    static std::vector<int> waiting() {
        std::vector<int> numbers;
        int member = NONE();
        for (GSQNXT(GETI(165), member); member != NONE(); GSQNXT(member, member)) {
            int item = 0, kind = 0;
            GSQDAT(member, item, kind);
            numbers.push_back(item);
        }
        return numbers;
    }

    // A transformation record numbered NUMBER (identity).
    static int transformation(int number) {
        const std::array<float, 12> axes{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        int t = NONE(), status = -99;
        NEWTRN(number, axes, t, status);
        EXPECT_EQ(status, 0);
        return t;
    }
    // The users (item, record type) of transformation T.
    static std::vector<std::pair<int, int>> users(int t) {
        std::vector<std::pair<int, int>> found;
        int head = NONE();
        GTRNIP(t, 114, head);
        if (head == NONE()) return found;
        int member = NONE();
        for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
            int item = 0, kind = 0;
            GSQDAT(member, item, kind);
            found.emplace_back(item, kind);
        }
        return found;
    }

    // A set of the ITEMS, each (record, record type).
    static int set_of(std::initializer_list<std::pair<int, int>> items) {
        int set = NONE(), status = -99;
        NEWSET(set);
        std::vector<int> types;
        for (const auto& [item, type] : items) {
            if (std::find(types.begin(), types.end(), type) == types.end()) {
                ADTSET(set, 0, 0, type, status);
                types.push_back(type);
            }
            ADMSET(set, 0, 0, type, item, status);
            EXPECT_EQ(status, 0);
        }
        return set;
    }

    // The loads of CODE on ITEM (load kind KIND) in load case LC, in running order.
    static std::vector<int> loads_on(int lc, int kind, int item, int code) {
        std::vector<int> found;
        int loadcase = NONE();
        GKYLOD(lc, loadcase);
        if (loadcase == NONE()) return found;
        int head = NONE();
        GIPLHH(loadcase, kind, item, head);
        if (head == NONE()) return found;
        for (int k = 1;; ++k) {
            const std::array<int, 2> index{code, k};
            int load = NONE();
            GIPLDI(head, 2, index, load);
            if (load == NONE()) break;
            found.push_back(load);
        }
        return found;
    }
    // The values of a load.
    struct Stored {
        std::vector<int> ints, refs;
        std::vector<float> reals;
        int word = 0, a = NONE(), b = NONE();
    };
    static Stored stored(int load) {
        Stored s;
        std::array<int, 20> ints{}, refs{};
        std::array<float, 20> reals{};
        int ni = 20, ni4 = 20, nr = 20;
        GARLOD(load, ni, ints, ni4, refs, nr, reals);
        s.ints.assign(ints.begin(), ints.begin() + ni);
        s.refs.assign(refs.begin(), refs.begin() + ni4);
        s.reals.assign(reals.begin(), reals.begin() + nr);
        GLODIT(load, s.word, s.a, s.b);
        return s;
    }
};

}  // namespace vantel::testing_support
