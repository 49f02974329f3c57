#pragma once

// Entry points inside the library for the fuzzer and the unit tests; the program uses only the
// operations of Inc_matroska.h.

#include <cstddef>
#include <cstdint>

#include "Inc_matroska.h"

namespace kodra::mtr {

// mtrOpenRead over bytes in memory (the caller keeps them alive until mtrClose).
TMtrHandle openMemory(const uint8_t* data, size_t size);

// The number of handles open now.
size_t openHandleCount();

}  // namespace kodra::mtr
