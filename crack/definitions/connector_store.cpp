// Connector records: creation, the writers of the generator, the tube chain
// and the work grid index.
#include "crack/definitions/connector_store.h"

#include <algorithm>
#include <array>

#include "crack/definitions/connector_generation.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kConnectorType = 260;
// The lengths follow from the last field of each layout: 34 + 30 = 64 for a pin or box, 15 + 5 =
// 20 for a thread and 40 + 6 = 46 for a tube. A field added at the end needs the length raised
// too.
constexpr int kPartLength = 64, kThreadLength = 20, kTubeLength = 46;
constexpr int kThreadKind = 3;

// Words of every kind.
constexpr int kKind = 0, kNext = 1, kReserved = 2;
// Pin, box and tube.
constexpr int kLetter = 3, kModel = 4, kZStart = 5, kGrid = 11, kShapes = 14, kSystem = 16;
// Pin and box.
constexpr int kExtension = 17, kRemainder = 18, kEndShape = 19, kCut = 20, kCounts = 21, kThread = 29;
// These words overlap the tube layout below: word 31 is the number of threads in a pin or box but
// the second interval count in a tube. The writers do not check the kind, so the caller must pass
// a matching record.
constexpr int kProfileLength = 30, kThreads = 31, kTubeCount = 32, kNewestTube = 33, kPlaced = 34;
constexpr int kPlacedCount = 30;
// Tube.
constexpr int kForm = 28, kSequence = 29, kIntervals = 30, kRadii = 32, kFaceCounts = 40;
// Thread.
constexpr int kCurveCount = 3, kCurves = 4, kMarkedCurve = 10, kMarkedValue = 15;

// The buffered words of one connector record.
struct Words {
    int a = 0;
    int len = 0;
    explicit Words(int ip) { BUFDAT(kConnectorType, ip, a, len); }
    int get(int k) const {
        int v = 0;
        GEINVA(a, k, len, v);
        return v;
    }
    void put(int k, int v) const { PUINVA(a, k, len, v); }
    void put_real(int k, float v) const { PUREVA(a, k, len, v); }
    // Both ends are included: fill(4, 9, v) writes six words.
    void fill(int from, int to, int v) const {
        for (int k = from; k <= to; ++k) put(k, v);
    }
    void fill_real(int from, int to, float v) const {
        for (int k = from; k <= to; ++k) put_real(k, v);
    }
};

int length_of(int kind) {
    if (kind == 1 || kind == 2) return kPartLength;
    return kind == kThreadKind ? kThreadLength : kTubeLength;
}

}  // namespace

// --- Records -----------------------------------------------------------------------------------

void NEWCON(int KIND, int& IP, int& STATUS) {
    STATUS = 0;
    IP = NEWDAT(kConnectorType, length_of(KIND), STATUS);
    if (STATUS != 0) {
        CHKPGE(STATUS, "NEWCON");
        IP = NONE();
        return;
    }
    const Words w(IP);
    w.put(kKind, KIND);
    w.put(kNext, NONE());
    w.put(kReserved, NONE());
    // A thread record ends its setup here because its words from 3 on have a layout of their own;
    // the common fields below would overwrite the curve count and the curves.
    if (KIND == kThreadKind) {
        w.put(kCurveCount, 0);
        w.fill(kCurves, kCurves + 5, NONE());
        w.fill(kMarkedCurve, kMarkedCurve + 4, 0);
        w.fill_real(kMarkedValue, kMarkedValue + 4, 0.0f);
        return;
    }
    PUCHVA(w.a, kLetter, w.len, "X", 1);
    w.put(kModel, 0);
    w.fill_real(kZStart, kZStart + 5, 0.0f);
    w.fill(kGrid, kGrid + 2, 0);
    // One run over words 14 to 16, the two shapes and the coordinate system.
    w.fill(kShapes, kSystem, NONE());
    if (KIND == 1 || KIND == 2) {
        w.put_real(kExtension, 0.0f);
        w.put_real(kRemainder, 0.0f);
        // Words 19 to 28: the end shape, the cut choice and the eight element counts, which lie
        // next to each other.
        w.fill(kEndShape, kCounts + 7, 0);
        w.put(kThread, NONE());
        w.put_real(kProfileLength, 0.0f);
        w.put(kThreads, 0);
        w.put(kTubeCount, 0);
        w.put(kNewestTube, NONE());
        w.fill(kPlaced, kPlaced + kPlacedCount - 1, NONE());
    } else {
        // Words 28 to 31, form, sequence number and both interval counts. Sequence 0 is never
        // matched by GTUBSQ, so a tube can be found only after PCNTUB has numbered it.
        w.fill(kForm, kIntervals + 1, 0);
        w.fill_real(kRadii, kRadii + 7, 0.0f);
        w.fill(kFaceCounts, kFaceCounts + 5, 0);
    }
}

void DELCON(int IP) { DELDAT(kConnectorType, IP); }

// --- Pin, box and tube fields -------------------------------------------------------------------

void PCNDAT(int IP, std::string_view TEXT, int /*NCHAR*/, int MODEL, float ZSTART, float ZEND, float RASTRT,
            float RBSTRT, float RAEND, float RBEND, int ICSYS, std::span<const int> SHAPES) {
    const Words w(IP);
    // Only the identity letter is kept, whatever the length of the text.
    const std::string_view letter = TEXT.empty() ? std::string_view(" ") : TEXT.substr(0, 1);
    PUCHVA(w.a, kLetter, w.len, letter, 1);
    w.put(kModel, MODEL);
    const std::array<float, 6> reals{ZSTART, ZEND, RASTRT, RBSTRT, RAEND, RBEND};
    PUREAR(w.a, kZStart, w.len, reals, 6);
    w.put(kSystem, ICSYS);
    w.put(kShapes, SHAPES[0]);
    w.put(kShapes + 1, SHAPES[1]);
}

void PCNPAR(int IP, float EXTEND, float REMAIN, int ITHR, float PLEN, int NTHR, int IEND,
            std::span<const int> CURVES) {
    const Words w(IP);
    w.put_real(kExtension, EXTEND);
    w.put_real(kRemainder, REMAIN);
    w.put(kThread, ITHR);
    w.put_real(kProfileLength, PLEN);
    w.put(kThreads, NTHR);
    w.put(kEndShape, IEND);
    // Always copies 30 entries, so CURVES must hold that many, whatever the number of profile
    // curves in use.
    PUINAR(w.a, kPlaced, w.len, CURVES, kPlacedCount);
}

void PCNGRD(int IP, int N1, int N2, int N3) {
    const Words w(IP);
    const std::array<int, 3> n{N1, N2, N3};
    PUINAR(w.a, kGrid, w.len, n, 3);
}

void GCNGRD(int IP, int& N1, int& N2, int& N3) {
    const Words w(IP);
    N1 = w.get(kGrid);
    N2 = w.get(kGrid + 1);
    N3 = w.get(kGrid + 2);
}

void PCNNUM(int IP, int ICUT, std::span<const int> COUNTS) {
    const Words w(IP);
    w.put(kCut, ICUT);
    PUINAR(w.a, kCounts, w.len, COUNTS, 8);
}

// --- Tubes and the tube chain --------------------------------------------------------------------

void PCNTUB(int IP, int IFORM, int ISEQ, int M1, int M2, std::span<const float> R1, std::span<const float> R2,
            std::span<const int> N1, std::span<const int> N2) {
    const Words w(IP);
    // The four values fill words 28 to 31 in this order. The chain link in word 1 is not touched,
    // so this call and ADDTUB can come in either order.
    const std::array<int, 4> head{IFORM, ISEQ, M1, M2};
    PUINAR(w.a, kForm, w.len, head, 4);
    PUREAR(w.a, kRadii, w.len, R1, 4);
    PUREAR(w.a, kRadii + 4, w.len, R2, 4);
    PUINAR(w.a, kFaceCounts, w.len, N1, 3);
    PUINAR(w.a, kFaceCounts + 3, w.len, N2, 3);
}

void GCNTUB(int IP, int& IFORM, int& ISEQ, int& M1, int& M2, std::span<float> R1, std::span<float> R2,
            std::span<int> N1, std::span<int> N2) {
    const Words w(IP);
    IFORM = w.get(kForm);
    ISEQ = w.get(kSequence);
    M1 = w.get(kIntervals);
    M2 = w.get(kIntervals + 1);
    GEREAR(w.a, kRadii, w.len, R1, 4);
    GEREAR(w.a, kRadii + 4, w.len, R2, 4);
    GEINAR(w.a, kFaceCounts, w.len, N1, 3);
    GEINAR(w.a, kFaceCounts + 3, w.len, N2, 3);
}

// Links the tube in front of the newest one. With a chain of two whose newest is 7, adding 9 gives
// 9 the link 7, the part the newest tube 9 and the count 3. The tube must not be in the chain
// already, and its sequence number is not set here but by PCNTUB.
void ADDTUB(int IPART, int ITUBE) {
    int count = 0, newest = NONE();
    GCNCTB(IPART, count, newest);
    // The old head goes into the new tube before the part's word is replaced; that word is the
    // sole way to the older tubes.
    Words(ITUBE).put(kNext, newest);
    const Words part(IPART);
    part.put(kNewestTube, ITUBE);
    part.put(kTubeCount, count + 1);
}

void GCNCTB(int IP, int& NTUBE, int& ITUBE) {
    const Words w(IP);
    NTUBE = w.get(kTubeCount);
    ITUBE = w.get(kNewestTube);
}

// Follows the chain from the newest tube to the oldest and compares the stored sequence numbers
// instead of counting steps. In a chain of three numbered in order, number 3 is found at once and
// number 1 at the third record.
void GTUBSQ(int IP, int NSEQ, int& ITUBE) {
    int count = 0, tube = NONE();
    GCNCTB(IP, count, tube);
    if (NSEQ <= 0 || NSEQ > count || tube == NONE()) SYSERR("GTUBSQ");
    for (;;) {
        const Words w(tube);
        if (w.get(kSequence) == NSEQ) {
            ITUBE = tube;
            return;
        }
        tube = w.get(kNext);
        if (tube == NONE()) SYSERR("GTUBSQ");
    }
}

// --- Thread record -------------------------------------------------------------------------------

void PCNTHR(int IP, int N, std::span<const int> CURVES, std::span<const int> NUMBERS,
            std::span<const float> VALUES) {
    const Words w(IP);
    // N is stored as given, while six curves, five numbers and five values are always copied; the
    // spans must be that long even when N is smaller.
    w.put(kCurveCount, N);
    PUINAR(w.a, kCurves, w.len, CURVES, 6);
    PUINAR(w.a, kMarkedCurve, w.len, NUMBERS, 5);
    PUREAR(w.a, kMarkedValue, w.len, VALUES, 5);
}

// --- Work grid index ---------------------------------------------------------------------------

void CNGIDX(int I, int /*J*/, int K, int M, int& INDEX) {
    const ConnectorGeneration& g = connector_generation();
    // M runs fastest, then I, then K. With ni = 4 and nj = 3, I = 2, K = 2 and M = 1 give 12 + 3 +
    // 1 = 16. M must stay within 1 to nj, or two positions share an index.
    INDEX = (K - 1) * g.ni * g.nj + (I - 1) * g.nj + M;
}

}  // namespace vantel
