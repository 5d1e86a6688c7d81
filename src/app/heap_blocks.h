#pragma once

// How the C library's heap holds large blocks. A long survey passes through
// blocks of megabytes (its text, its stations, its results); each should go
// back to the system when it is freed, not stay in the heap for later use.

namespace norvessa {

// Keeps every large block in a mapping of its own, given back when the block
// is freed. Called once, before the first survey is read. Where the C library
// already does so, nothing.
void keepLargeBlocksApart();

} // namespace norvessa
