// Scratch areas: a whole buffer page lent to a caller as work space, fixed
// until it is given back; it holds record 0 and never reaches the file.
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/messages.h"

namespace vantel {

using namespace filsys;

void SIZSCR(int N, int& A) {
    int saved = 0;
    ABCHEC(saved);
    if (N < 1 || N > kPageWords) {
        FILMSG(-23);
        MSGINT(N);
        ERREXT("SIZSCR", saved, -23);
        return;
    }
    int b = 0;
    int base2 = 0;
    int base = 0;
    FREBUF(b, base2, base);
    FIXREC(b);
    hold(b, -1, 0);
    A = page_base(b) + 1;
}

void RELSCR(int A) {
    int saved = 0;
    ABCHEC(saved);
    const int b = buffer_of_address(A);
    if (b < 1 || b > state().pages) {
        FILMSG(-22);
        ERREXT("RELSCR", saved, -22);
        return;
    }
    if (entry(b).record != 0) {
        FILMSG(-24);
        ERREXT("RELSCR", saved, -24);
        return;
    }
    RELREC(b, 1);
    hold(b, -1, -1);
}

}  // namespace vantel
