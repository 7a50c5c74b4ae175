// Every word of a node that a writer of the whole model reads, from one fetch
// of the node's record (and one of its masses), for walks over many nodes in a
// row: the interface writer reads a million nodes this way once per file.
#pragma once

#include <array>

#include "modeldb/instances.h"

namespace vantel {

struct NodeWords {
    int number = 0;            // the external number, else the node's own (as GNODEX gives it)
    int boundary = -1;         // item 2, NONE when none
    int transformation = -1;   // item 3
    std::array<int, 2> initial{-1, -1};  // items 135 and 136
    std::array<float, 3> xyz{};
    std::array<float, 6> masses{};       // the six reals of the node's coordinate record (GNODXY)
};

class RecordForecast;
namespace pg {
struct NodeLayout;
}

class NodeWordsReader {
public:
    NodeWordsReader();
    void read(int NODE, NodeWords& WORDS);

private:
    InstanceReader nodes_;
    InstanceReader entries_;
    InstanceReader coordinates_;
    // Looked up once for the walk: both keep their place for the whole run.
    const pg::NodeLayout* layout_;
    const RecordForecast* boundaries_;
    int reach_;  // the words a record must hold for read() to take them all where they lie
};

}  // namespace vantel
