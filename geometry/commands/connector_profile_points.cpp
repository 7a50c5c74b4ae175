// Thread-start points, the advance along the thread helix and the profile
// points of the threaded connector.
#include "geometry/commands/connector_profile_points.h"

#include <algorithm>
#include <array>

#include "geometry/commands/point_records.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

// Slots of the thread data block.
constexpr std::size_t kWallStart = 0, kThreadStart = 1, kZStart = 2, kWallEnd = 3, kThreadEnd = 4;
constexpr std::size_t kLength = 6, kOffset = 7, kThreads = 9, kProfile = 10;

constexpr int kMaxThreads = 9;

// The cast drops any fraction of the stored count, while THRADV multiplies by the word as stored.
int thread_count() { return static_cast<int>(thread_data().w[kThreads]); }

// The change of radius over DZ along a line from R0 to R1 over the threaded
// tube; 0 for a tube of no length.
float rise(float r0, float r1, float dz) {
    const float length = thread_data().w[kLength];
    // Linear in DZ and not clamped, so a DZ beyond the tube extrapolates the taper. With radii 10
    // and 12 over length 8, a DZ of 2 gives 0.5.
    return length == 0.0f ? 0.0f : dz * (r1 - r0) / length;
}

}  // namespace

void THRPNT(int I, int ILINE, int K, std::span<float> POS) {
    const auto& w = thread_data().w;
    const int n = thread_count();
    // Multiplying before the integer division keeps the angle to the whole degree: 7 threads at K
    // = 9 give 360 / 7 = 51.
    const int angle = n >= 1 && n <= kMaxThreads ? 360 * (K - n - 1) / n : 0;
    // With 2 threads, thread 1 at K = 3 has factor 0 and angle 0; K = 4 has factor 1 and angle
    // 180, the same one-profile step that THRADV makes in half a turn.
    const float z = static_cast<float>(K - n + I - 2) * w[kProfile] + w[kZStart] + w[kOffset];
    const float dz = z - w[kZStart];
    POS[0] = ILINE == 1 ? w[kWallStart] + rise(w[kWallStart], w[kWallEnd], dz)
                        : w[kThreadStart] + rise(w[kThreadStart], w[kThreadEnd], dz);
    POS[1] = static_cast<float>(angle);
    POS[2] = z;
}

void THRADV(std::span<const float> POS, float ANGLE, std::span<float> OUT) {
    const auto& w = thread_data().w;
    const float z = POS[2] + w[kThreads] * w[kProfile] * ANGLE / 360.0f;
    // Only the change of radius is added, so a point off the thread line keeps its radial distance
    // from it.
    OUT[0] = POS[0] + rise(w[kThreadStart], w[kThreadEnd], z - POS[2]);
    // The angle is not brought back into one turn.
    OUT[1] = POS[1] + ANGLE;
    OUT[2] = z;
}

void CREPRP(int I, int IPART, int K, std::string& NAME, int NCAP, int& NCHAR, int& IPNT, int& IEXIST,
            std::span<const float> S1, std::span<const float> S2, std::span<const float> TOP,
            std::span<const float> S3, std::span<const float> S4, std::span<const float> SYSTEM, int MODEL) {
    IEXIST = 0;
    IPNT = NONE();
    if (IPART < 1) geometry_words::illegal_value("IPART", IPART, "CREPRP");
    std::array<float, 3> local{};
    if (IPART <= 2) {
        std::array<float, 3> cylindrical{};
        THRPNT(I, IPART, K + 1, cylindrical);
        CYLCAR(cylindrical, local);
    } else {
        const std::array<std::span<const float>, 5> given{S1, S2, TOP, S3, S4};
        // Slot 5 gives index 2, TOP; a slot of 9 is cut to 7 and gives index 4, S4.
        const std::span<const float> at = given[static_cast<std::size_t>(std::min(IPART, 7) - 3)];
        if (K == 1) std::copy_n(at.begin(), 3, local.begin());
        else THRTRN(at, K, local);
    }
    std::array<float, 3> global{};
    TRFPNT(local, SYSTEM, 0, 0, global);
    // The exchange must follow the transformation because it works on global coordinates: (5, 0,
    // 7) becomes (5, 7, 0).
    if (MODEL == 2) {
        global[1] = global[2];
        global[2] = 0.0f;
    }
    int aux = 0, status = 0, made = NONE();
    CREPNT(NAME, NCAP, NCHAR, global, 0, made, aux, IEXIST, status);
    if (status == 0) IPNT = made;
}

}  // namespace vantel
