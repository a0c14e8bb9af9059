#include "drivers/infrastructure_drv/SM_State.h"

#include "varkel/runtime/assertwrap.h"

CSMState::CSMState(int id, CSMStateMachine* owner) : m_nID(id), m_pOwner(owner) {
    if (!owner) AssertWrap("SM_State", 32);
}
