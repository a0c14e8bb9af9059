#pragma once

// Stepping past either end of n pages comes round to the other.
inline int WrappedIndex(int index, int n) { return index < 0 ? n - 1 : index >= n ? 0 : index; }
