// A model file that fills in the middle of a command.
//
// A database's records are found through one directory page, which lists
// the pages of every record type; when it can list no more, the model file
// (that superelement's database) is full. Unheld, a record that finds no
// room says "DIRECTORY OVERFLOW." and comes back with status -12 to its
// caller, which may go on item after item, each failing the same way. A
// command that can fill the file holds a FullModelFileStop instead: the
// first record that finds no room throws ModelFileFull, nothing of that
// record made, and the command unwinds to where it takes back what it made.
#pragma once

namespace vantel {

struct ModelFileFull {};

// Full model files stop the command while one is held; scopes nest.
class FullModelFileStop {
public:
    FullModelFileStop();
    ~FullModelFileStop();
    FullModelFileStop(const FullModelFileStop&) = delete;
    FullModelFileStop& operator=(const FullModelFileStop&) = delete;
};

// True while a FullModelFileStop is held.
bool full_model_file_stops();
// Called where a record finds no room, before any message: throws
// ModelFileFull while a FullModelFileStop is held, else returns.
void model_file_full();

}  // namespace vantel
