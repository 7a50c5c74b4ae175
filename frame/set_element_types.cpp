// SET ELEMENT-TYPE, SET PLANE-STRAIN and SET PLANE-STRESS: the element type
// the mesh generator gives selected geometry, and the plane state of
// membrane surfaces.
#include <array>
#include <string>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/selection_input.h"
#include "frame/set_geometry.h"
#include "frame/set_geometry_internal.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/set_geometry_services_standins.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/set_geometry_services_standins.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using set_geometry::members;

// What SET ELEMENT-TYPE needs of one kind of geometry.
struct Kind {
    int type;             // record type
    int menu, prompt;     // element-type menu and its prompt
    const char* word;     // the item's word in "... HAS MESH"
    const char* plural;   // the summary's word
    int (*current)(int);  // the item's element type
    int (*first_mesh)(int);
    void (*store)(int, int);
    void (*name)(int, std::string&, int&);
};

int line_type(int ip) {
    int kind = 0, type = 0;
    GLINET(ip, kind, type);
    return type;
}
int surface_type(int ip) {
    int nlin = 0, type = 0;
    GSURMS(ip, nlin, type);
    return type;
}
int body_type(int ip) {
    int w2 = 0, type = 0;
    GBODNS(ip, w2, type);
    return type;
}
int first_of(void (*chain)(int, int, int&), int ip) {
    int first = NONE();
    chain(ip, NONE(), first);
    return first;
}
int line_mesh(int ip) { return first_of(GMCLIN, ip); }
int surface_mesh(int ip) { return first_of(GMCSUR, ip); }
int body_mesh(int ip) { return first_of(GMCBOD, ip); }

const std::array<Kind, 3> kKinds{{
    {130, -705, -236, "LINE", "LINES", line_type, line_mesh, PLINEL, GLINNM},
    {140, -706, -237, "SURFACE", "SURFACES", surface_type, surface_mesh, PSUREL, GSURNM},
    {150, -707, -238, "BODY", "BODIES", body_type, body_mesh, PBODEL, GBODNM},
}};

// Messages about meshed items are named for the first five, then counted.
constexpr int kNamedMeshed = 5;

// Gives every item of KIND in ISET the element type ITYPE, except meshed items.
void set_type(const Kind& kind, int ISET, int ITYPE) {
    int meshed = 0;
    for (const int item : members(ISET, kind.type)) {
        if (kind.current(item) == ITYPE) continue;
        if (kind.first_mesh(item) == NONE()) {
            kind.store(item, ITYPE);
            continue;
        }
        if (++meshed > kNamedMeshed) continue;
        std::string name(20, ' ');
        int nchar = 0;
        kind.name(item, name, nchar);
        MSGPUT(std::string(kind.word) + " $$$$$$$$ HAS MESH. CANNOT CHANGE ELEMENT TYPE.");
        MSGTXT(trimmed(name));
        MSGUSE(1);
    }
    if (meshed <= kNamedMeshed) return;
    MSGPUT(std::string("$$$$ ") + kind.plural + " COULD NOT GET THE NEW ELEMENT TYPE");
    MSGINT(meshed);
    MSGUSE(1);
}

constexpr int kSurfaceType = 140;
bool membrane(int surface) {
    const int type = surface_type(surface);
    return type == 3 || type == 9 || type == 6 || type == 8;
}

}  // namespace

void CSTETY() {
    for (;;) {
        int code = 4;
        MENSEL(code, -107, -266, -1);
        if (CMDABT() != 0 || code == 4) return;
        const Kind& kind = kKinds[static_cast<std::size_t>(code == 2 || code == 3 ? code - 1 : 0)];
        int set = NONE();
        SELGEO(0, kind.type == 130, kind.type == 140, kind.type == 150, 0, 0, 1, set);
        if (CMDABT() != 0 || set == NONE()) return;
        int type = -1;
        MENSEL(type, kind.menu, kind.prompt, -1);
        if (CMDABT() != 0) {
            DMDEL(set);
            return;
        }
        set_type(kind, set, type);
        DMDEL(set);
        if (CMDABT() != 0) return;
    }
}

void CSTPLS(int ISTRN) {
    set_geometry::say(ISTRN == 1 ? "PLANE STRAIN NOT YET IMPLEMENTED" : "PLANE STRESS NOT YET IMPLEMENTED", -1);
    const int value = ISTRN == 1 ? 0 : 1;
    const int prompt = ISTRN == 1 ? -294 : -295;
    const std::array<int, 1> surfaces{kSurfaceType};
    std::string name(20, ' ');
    int nchar = 0, iref = NONE(), itype = 0, icode = 0;
    PFMNAM(name, nchar, iref, itype, icode, -214, 2, prompt, 3, surfaces, 1);
    if (CMDABT() != 0) return;
    if (icode == 1) {
        int surface = NONE();
        for (FSTSUR(surface); surface != NONE(); NXTSUR(surface, surface)) {
            if (membrane(surface)) PSSSUR(surface, value);
        }
        return;
    }
    // PART, ADJUST, CRACK and END name no surface: nothing to change.
    if (icode != 0) return;
    for (;;) {
        if (membrane(iref)) {
            PSSSUR(iref, value);
        } else {
            set_geometry::say("GIVEN SURFACE DOES NOT HAVE MEMBRANE ELEMENTS", 1);
            NEWTRY(1);
        }
        set_text(name, "");
        PFMNAM(name, nchar, iref, itype, icode, -204, -1, prompt, 3, surfaces, 1);
        if (CMDABT() != 0 || icode != 0) return;
    }
}

}  // namespace vantel
