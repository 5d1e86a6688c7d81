#include "heap_blocks.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace norvessa {

void keepLargeBlocksApart()
{
#if defined(__GLIBC__)
    // glibc raises its mapping threshold to the size of each mapped block
    // freed, up to 32 MiB, after which blocks of that size come from the heap
    // and stay there once freed. A threshold set once stays where it is.
    constexpr int LargeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
#endif
}

} // namespace norvessa
