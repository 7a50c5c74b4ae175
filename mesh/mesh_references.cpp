/*
 * Keeps two references and three flags in one object for the whole run of the program. Each setter
 * overwrites its group and the matching getter copies it out, unchecked; before any set, the
 * references are NONE and the flags 0.
 */
#include "mesh/mesh_references.h"

#include "modeldb/record_files.h"

namespace vantel {

namespace {

struct MeshReferences {
    int tree = NONE();
    int record = NONE();
    int flags[3] = {0, 0, 0};
};

MeshReferences references;

}  // namespace

void set_mesh_references(int TREE, int RECORD) {
    references.tree = TREE;
    references.record = RECORD;
}

void get_mesh_references(int& TREE, int& RECORD) {
    TREE = references.tree;
    RECORD = references.record;
}

void set_mesh_flags(int FLAG1, int FLAG2, int FLAG3) {
    references.flags[0] = FLAG1;
    references.flags[1] = FLAG2;
    references.flags[2] = FLAG3;
}

void get_mesh_flags(int& FLAG1, int& FLAG2, int& FLAG3) {
    FLAG1 = references.flags[0];
    FLAG2 = references.flags[1];
    FLAG3 = references.flags[2];
}

}  // namespace vantel
