#include "varkel/pool/poolcircuit.h"

#include "varkel/pool/poolcontroller.h"
#include "varkel/runtime/calllog.h"

void CPoolCircuit::IsOn(int on) {
    const int value = on ? 1 : 0;
    if (value == m_bOn) return;
    m_bOn = value;
    CCallLog::Record("PoolCircuitOn(%d, %d)", id, value);
    m_controller.SetStatusChanged();
}

void CPoolCircuit::RegisterEventServer() { CCallLog::Record("RegisterPoolCircuitEvents(%d)", id); }
