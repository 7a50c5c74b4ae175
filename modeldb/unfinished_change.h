// A change a command makes that only its own end completes (a mesh and the
// boundary records of its end): while one is under way the pages in the pool
// are no state to save, so a stop meanwhile leaves the model file with its
// last save, and the next open rolls back whatever pages reached the file.
#pragma once

namespace vantel {

// Holds the change unfinished from its making to its end; scopes nest.
class UnfinishedChange {
public:
    UnfinishedChange();
    ~UnfinishedChange();
    UnfinishedChange(const UnfinishedChange&) = delete;
    UnfinishedChange& operator=(const UnfinishedChange&) = delete;
};

// True inside an UnfinishedChange scope.
bool change_unfinished();
// Ends every scope (FILSYS: a fresh file system has no change under way).
void end_unfinished_changes();

}  // namespace vantel
