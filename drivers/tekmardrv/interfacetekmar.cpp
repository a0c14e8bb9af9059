/*
 * Adds the outdoor temperature input when the interface has none tagged kOutdoorInput, so repeated
 * initialization makes no duplicate.
 */
#include "drivers/tekmardrv/interfacetekmar.h"

#include "varkel/house/numericinput.h"
#include "varkel/system/system.h"

void CInterfaceTekmar::OnInterfaceInit() {
    if (InputByUserData(kOutdoorInput)) return;
    CNumericInput* input = AddNewInput(CQMString("Tekmar Network Outdoor Temp"));
    input->SetUserData(kOutdoorInput);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}
