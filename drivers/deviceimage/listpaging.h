#pragma once
#include <algorithm>

// The top row of a list after paging by step rows (negative: up), kept so that the last screenful
// of rows fills the list: the remotes' and the keypads' lists alike.
inline int PagedTop(int top, int step, int count, int rows) { return std::clamp(top + step, 0, std::max(count - rows, 0)); }
