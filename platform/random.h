#pragma once

namespace platform {

// The C library's rand() as the original platform gives it: 0..32767.
int Rand();

}  // namespace platform
