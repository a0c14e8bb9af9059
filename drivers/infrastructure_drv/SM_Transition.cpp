/*
 * Keeps both ends as given and reports each null one; the object still exists, and FireTransition
 * refuses it later.
 */
#include "drivers/infrastructure_drv/SM_Transition.h"

#include "varkel/runtime/assertwrap.h"

CSMTransition::CSMTransition(int id, CSMState* from, CSMState* to) : m_nID(id), m_pFrom(from), m_pTo(to) {
    if (!from) AssertWrap("SM_Transition", 39);
    if (!to) AssertWrap("SM_Transition", 40);
}
