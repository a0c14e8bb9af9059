#pragma once

// Writes the zone-2/3 volume map, one line "percent,dB" per percent 0 to 100, as the root's
// VOLMAP.CSV: through a new temporary file renamed into place, so that the file is whole or not
// there and never written through a link planted under either name. False when it could not be.
bool WriteAnthemVolumeMap();
