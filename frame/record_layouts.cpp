// Declarations of the program's record types, in the fixed order of each
// kind of database, and the start-up layout step.
#include "frame/record_layouts.h"

#include <array>
#include <string>

#include "crack/mesher/crack_tolerances.h"
#include "frame/expression_store.h"
#include "frame/settings.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/tube_tolerances.h"
#include "mesh/mesh_record_layouts.h"
#include "mesh/mesh_references.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

// The mesh generator's B-tree type (a B-tree node type: variable length, self
// pointer); its entries have two key words and one integer.
constexpr int kMeshTreeType = 220;

// The program name as the declarations are handed it: text setting 1 in 20 characters.
std::string program_name() {
    std::string name(20, ' ');
    GETC(1, name);
    return name;
}

// Declares TYPE in either mode with the options VAR, SELF, LINKS, TREE and
// NKEYS search keys; a failure other than a full directory stops the run.
void declare(int type, int var, int self, int links, int tree, int nkeys, std::string_view routine,
             int& status) {
    NEWTYP(type, 2, var, self, links, tree, nkeys, 0, status);
    CHKPGE(status, routine);
}

// The database keeps a search tree of points (and so one more search key on
// points and connectors) when its point-search switch is on.
bool point_search() { return pg::program_switch(1); }

// The layout tables start with the values for one word per integer and per
// real, the only sizes the layout step accepts.
PropertyRecordLayout property_layout{0, 1, 2, 3, 4, 1};
constexpr ExpressionRecordLayout kExpressionLayout{240, 0, 1, 2, 3, 4, 5, 6};
ExpressionRecordLayout expression_layout = kExpressionLayout;

}  // namespace

// --- The pre-processor's record types ---------------------------------------------------

void NTPPNT(std::string_view /*NAME*/, int& ISTAT) {
    declare(120, 1, 1, 0, 0, point_search() ? 1 : 0, "NTPPNT", ISTAT);
}

void NTPLIN(std::string_view /*NAME*/, int& ISTAT) { declare(130, 1, 1, 0, 0, 1, "NTPLIN", ISTAT); }

void NTPSUR(std::string_view /*NAME*/, int& ISTAT) { declare(140, 1, 1, 0, 0, 1, "NTPSUR", ISTAT); }

void NTPBOD(std::string_view /*NAME*/, int& ISTAT) { declare(150, 1, 1, 0, 0, 1, "NTPBOD", ISTAT); }

void NTPSHP(std::string_view /*NAME*/, int& ISTAT) { declare(160, 1, 1, 1, 0, 0, "NTPSHP", ISTAT); }

void NTPPAR(std::string_view /*NAME*/, int& ISTAT) { declare(180, 1, 1, 0, 0, 0, "NTPPAR", ISTAT); }

void NTPSDM(std::string_view /*NAME*/, int& ISTAT) { declare(210, 1, 1, 0, 0, 0, "NTPSDM", ISTAT); }

void NTPEXP(std::string_view /*NAME*/, int& ISTAT) { declare(240, 1, 1, 0, 0, 0, "NTPEXP", ISTAT); }

void NTPCNC(std::string_view /*NAME*/, int& ISTAT) {
    declare(260, 1, 1, 0, 0, point_search() ? 2 : 1, "NTPCNC", ISTAT);
}

void NTPGPR(std::string_view /*NAME*/, int& ISTAT) { declare(270, 1, 1, 1, 0, 0, "NTPGPR", ISTAT); }

void NTPTPO(std::string_view /*NAME*/, int& ISTAT) {
    declare(topology_object_type(), 1, 1, 0, 0, 0, "NTPTPO", ISTAT);
}

void NTPTBL(std::string_view /*NAME*/, int& ISTAT) {
    declare(boundary_list_type(), 1, 1, 0, 0, 0, "NTPTBL", ISTAT);
}

// --- Databases ----------------------------------------------------------------------------

void NTPAUX(int& ISTAT) {
    const std::string name = program_name();
    using Declaration = void (*)(std::string_view, int&);
    // Virtual arrays (type 230) and the composite data take other arguments
    // and are declared in their places below.
    static constexpr std::array<Declaration, 20> kBeforeArrays{
        NTPBOD, NTPLIN, NTPPNT, NTPNOD, NTPSET, NTPSHP, NTPSUR, NTPNAM, NTPDES, NTPSEQ,
        NTPSDM, NTPBND, NTPICO, NTPDEP, NTPECC, NTPHNG, NTPLOD, NTPMAT, NTPSCT, NTPTRN};
    static constexpr std::array<Declaration, 8> kAfterArrays{
        BSPDCL, NTPTPO, NTPTBL, NTPPAR, NTPCNC, NTP510, NTP500, NTPGPR};
    ISTAT = 0;
    for (Declaration declare_types : kBeforeArrays) {
        declare_types(name, ISTAT);
        if (ISTAT != 0) break;
    }
    if (ISTAT == 0) NTPEXP(name, ISTAT);
    if (ISTAT == 0) NTPARR(name, 230, ISTAT);
    for (Declaration declare_types : kAfterArrays) {
        if (ISTAT != 0) break;
        declare_types(name, ISTAT);
    }
    if (ISTAT == 0) NTPGSW(ISTAT);

    // The mesh generator's B-tree is made whatever came before: its head is
    // the first mesh reference of the model. A directory too full to take its
    // type gets no tree (and the failure is returned) rather than a head of an
    // undeclared type.
    int tree_status = 0;
    declare(kMeshTreeType, 1, 1, 0, 0, 0, "NTPAUX", tree_status);
    int head = NONE();
    if (tree_status == 0) tree_status = NEWBTR(kMeshTreeType, head, 2, 1, 0);
    if (ISTAT == 0) ISTAT = tree_status;
    set_mesh_references(head, NONE());
    set_mesh_flags(1, 1, 0);
}

void NTPSEL(int& ISTAT) {
    const std::string name = program_name();
    using Declaration = void (*)(std::string_view, int&);
    static constexpr std::array<Declaration, 15> kBeforeArrays{
        NTPBND, NTPICO, NTPDEP, NTPECC, NTPEL, NTPHNG, NTPLOD, NTPMAT,
        NTPNOD, NTPSET, NTPNAM, NTPDES, NTPSCT, NTPCBX, NTPTRN};
    ISTAT = 0;
    for (Declaration declare_types : kBeforeArrays) {
        declare_types(name, ISTAT);
        if (ISTAT != 0) return;
    }
    NTPARR(name, 230, ISTAT);
    if (ISTAT == 0) NTPGSW(ISTAT);
    if (ISTAT == 0) NTPSCO(name, ISTAT);
    if (ISTAT == 0) NTPSCA(name, ISTAT);
    if (ISTAT == 0) NTPIEQ(name, ISTAT);
}

// --- Start-up layouts ------------------------------------------------------------------------

void LAYOUT(std::string_view NAME, int NWI, int NWR, int NMAX) {
    // 1. The record layouts, the pre-processor's among the database's.
    NCMBOD(NAME, NWI, NWR);
    NCMLIN(NAME, NWI, NWR);
    NCMPNT(NAME, NWI, NWR);
    NCMSET(NAME, NWI, NWR);
    NCMSHP(NAME, NWI, NWR);
    NCMSUR(NAME, NWI, NWR);
    NCMSEQ(NAME, NWI, NWR);
    NCMSDM(NAME, NWI, NWR);
    NCMBND(NAME, NWI, NWR);
    NCMICO(NAME, NWI, NWR);
    NCMDEP(NAME, NWI, NWR);
    NCMECC(NAME, NWI, NWR);
    NCMEL(NAME, NWI, NWR, NMAX);
    NCMHNG(NAME, NWI, NWR);
    NCMLOD(NAME, NWI, NWR);
    NCMMAT(NAME, NWI, NWR);
    NCMNOD(NAME, NWI, NWR);
    NCMSCT(NAME, NWI, NWR);
    NCMTRN(NAME, NWI, NWR);
    NCMEXP(NAME, NWI, NWR);
    NCMARR(NAME, NWI, NWR);
    NCMCNC(NAME, NWI, NWR);
    NCM510(NAME, NWI, NWR);
    NCM500(NAME, NWI, NWR);
    NCMCBX(NAME, NWI, NWR);
    NCMGPR(NAME, NWI, NWR);
    NCMSCO(NAME, NWI, NWR);
    NCMSCA(NAME, NWI, NWR);
    BSPLAY(NAME, NWI, NWR);
    BSPDEF();

    // 2. The geometry tolerances: the B-spline tolerances from the coordinate
    // tolerance, the tube library's from the zero tolerance, the crack
    // mesher's, and the tube library's discriminant tolerance.
    BSPTOL(GETR(201));
    TOLICC(GETR(226));
    CRCTOL();
    TOLACC();

    // 3. The B-spline fit-input layout and the mesh generator's records.
    BSPLAW(NAME, NWI, NWR);
    NCMTPO(NAME, NWI, NWR);
    NCMTBL(NAME, NWI, NWR);
}

// Geometric records have fixed layouts: only the word sizes are checked.
void NCMBOD(std::string_view /*NAME*/, int NWI, int NWR) { require_single_word_sizes(NWI, NWR, "NCMBOD"); }
void NCMLIN(std::string_view /*NAME*/, int NWI, int NWR) { require_single_word_sizes(NWI, NWR, "NCMLIN"); }
void NCMPNT(std::string_view /*NAME*/, int NWI, int NWR) { require_single_word_sizes(NWI, NWR, "NCMPNT"); }
void NCMSHP(std::string_view /*NAME*/, int NWI, int NWR) { require_single_word_sizes(NWI, NWR, "NCMSHP"); }
void NCMSUR(std::string_view /*NAME*/, int NWI, int NWR) { require_single_word_sizes(NWI, NWR, "NCMSUR"); }
void NCMSDM(std::string_view /*NAME*/, int NWI, int NWR) { require_single_word_sizes(NWI, NWR, "NCMSDM"); }
void NCMCNC(std::string_view /*NAME*/, int NWI, int NWR) { require_single_word_sizes(NWI, NWR, "NCMCNC"); }

void NCMEXP(std::string_view /*NAME*/, int NWI, int NWR) {
    require_single_word_sizes(NWI, NWR, "NCMEXP");
    expression_layout = kExpressionLayout;
    reset_expression_store();
}

void NCMGPR(std::string_view /*NAME*/, int NWI, int NWR) {
    require_single_word_sizes(NWI, NWR, "NCMGPR");
    property_layout = PropertyRecordLayout{0, 1, NWR + 1, NWR + 2, NWR + 3, NWI};
}

void require_single_word_sizes(int NWI, int NWR, std::string_view ROUTINE) {
    if (NWI == 1 && NWR == 1) return;
    SPGMSG(-301);
    SYSERR(ROUTINE);
}

// --- Layout tables ---------------------------------------------------------------------------

const PropertyRecordLayout& property_record_layout() { return property_layout; }

const ExpressionRecordLayout& expression_record_layout() { return expression_layout; }

}  // namespace vantel
