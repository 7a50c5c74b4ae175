// The size of the buffer pool once the configuration is read.
#pragma once

namespace vantel {

// The file system starts (and makes its pool) before the configuration is
// read. Once it is read: while the pool holds no page, the pool is made again
// at the size FSSIZE gives now, so that the buffer size a user configures is
// the size used.
void size_pool_as_configured();

}  // namespace vantel
