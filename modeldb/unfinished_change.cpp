// The count of open UnfinishedChange scopes.
#include "modeldb/unfinished_change.h"

namespace vantel {

namespace {

int open_scopes = 0;

}  // namespace

UnfinishedChange::UnfinishedChange() { ++open_scopes; }

UnfinishedChange::~UnfinishedChange() {
    if (open_scopes > 0) --open_scopes;
}

bool change_unfinished() { return open_scopes > 0; }

void end_unfinished_changes() { open_scopes = 0; }

}  // namespace vantel
