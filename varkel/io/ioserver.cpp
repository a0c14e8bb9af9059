#include "varkel/io/ioserver.h"

#include "varkel/runtime/calllog.h"

// No panel shows the house's numeric inputs yet: the change is only recorded for the tests.
void CIOServer::RegisterNumericChange(int inputId) { CCallLog::Record("RegisterNumericChange(%d)", inputId); }
