// The type numbers and record lengths of the mesh generator's records. The
// field offsets equal the word numbers of the records, since every field is
// one word wide.
#include "mesh/mesh_record_layouts.h"

#include "frame/record_layouts.h"

namespace vantel {

namespace {

struct MeshRecordLayouts {
    int topology_type = 605;
    int topology_length = 31;
    int boundary_type = 608;
    int boundary_length = 28;
};

MeshRecordLayouts layouts;

}  // namespace

void NCMTPO(std::string_view /*NAME*/, int NWI, int NWR) {
    require_single_word_sizes(NWI, NWR, "NCMTPO");
    layouts.topology_type = 605;
    layouts.topology_length = 31;
}

void NCMTBL(std::string_view /*NAME*/, int NWI, int NWR) {
    require_single_word_sizes(NWI, NWR, "NCMTBL");
    layouts.boundary_type = 608;
    layouts.boundary_length = 28;
}

int topology_object_type() { return layouts.topology_type; }
int topology_object_length() { return layouts.topology_length; }
int boundary_list_type() { return layouts.boundary_type; }
int boundary_list_length() { return layouts.boundary_length; }

}  // namespace vantel
