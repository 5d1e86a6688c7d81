#include "heap_blocks.h"

namespace norvessa {

// The Windows heap already gives blocks of about a megabyte and more their own
// virtual allocation, freed with the block; nothing to set.
void keepLargeBlocksApart() {}

} // namespace norvessa
