#pragma once
#include "common/qmstring.h"

// A source a zone can select, as screens list it: the picture named after it, its name, and the
// ids of the source (and of the part of it, for a source with several), and its media kind.
struct CNestedSource {
    CQMString iconName;
    CQMString name;
    int sourceId = 0;
    int subSourceId = 0;
    int mediaKind = 0;
};
