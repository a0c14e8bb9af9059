#include "varkel/runtime/assertwrap.h"

#include "common/qmassert.h"
#include "varkel/runtime/calllog.h"

void AssertWrap(const char* source, int line) {
    CCallLog::Record("AssertWrap(%s, %d)", source ? source : "", line);
    QMAssert(source, line, 1);
}
