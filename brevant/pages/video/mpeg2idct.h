#pragma once

// libmpeg2's two inverse-DCT slots, served by IdctCopyEntry and IdctAddEntry. The library lays
// each block out for the IDCT it picked for this processor (its scan tables are permuted to
// match), so the slots gather the coefficients back into row-major order first.

// False, with the library's own IDCT kept, when its layout is not one permutation of both
// MPEG-2 scans. Call before the first picture is decoded; the slots are process-wide.
bool InstallOwnIdct();
// Puts the library's own IDCT back in the slots.
void RestoreLibraryIdct();
