#pragma once
// The core's reading of a layout definition, for the plug-ins' tests (the panel has a control
// definition class of its own, so this stays out of the shared layout records).
#include "common/qmmsg.h"
#include "tests/support/layoutrecords.h"
#include "varkel/house/controldef.h"

namespace layoutrecords {

// The definition as the controller sends it for the class, read back by the core's class; false
// when the core did not read it whole.
inline bool ReadBack(const Definition& def, int layoutClass, CControlDef& read) {
    CQMMSG record(0, 1);
    AppendDefinition(record, def, layoutClass);
    record.ResetRead();
    return read.Read(&record) == 1;
}

}  // namespace layoutrecords
