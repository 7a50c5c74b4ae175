// The connector generation block and the connector's coordinate system.
#include "crack/definitions/connector_generation.h"

#include "geometry/commands/transformations.h"
#include "geometry/kernel/connector_records.h"
#include "modeldb/materials.h"
#include "modeldb/record_files.h"

namespace vantel {

// Holds the single generation block, built on first use and shared by reference, and creates the
// connector's coordinate system record.
ConnectorGeneration& connector_generation() {
    static ConnectorGeneration block;
    return block;
}

void reset_connector_generation() {
    // Assigns over the same object, so references obtained earlier stay valid and see the start
    // values.
    connector_generation() = ConnectorGeneration{};
    thread_data() = ThreadData{};
}

void CG3SYS(std::string& NAME, int LENGTH, int NAMELEN, std::span<float> MATRIX, int& RECORD, int& NUMBER, int KEEP,
            int KIND, int& STATUS) {
    std::string name = NAME;
    name.resize(static_cast<std::size_t>(LENGTH > 8 ? LENGTH : 8), ' ');
    // Clamps the name length to 0 through 8: 12 becomes 8, -3 becomes 0.
    int nchar = NAMELEN > 0 ? (NAMELEN < 8 ? NAMELEN : 8) : 0;
    CRETRN(name, static_cast<int>(name.size()), nchar, MATRIX, RECORD, NUMBER, KEEP, STATUS);
    if (STATUS != 0 || RECORD == NONE()) return;
    PTRNW1(RECORD, KIND);
}

}  // namespace vantel
