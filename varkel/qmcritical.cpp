#include "varkel/qmcritical.h"

void CQMCritical::QMLock(const char*, int) { m_mutex.lock(); }
void CQMCritical::QMUnlock() { m_mutex.unlock(); }
