/*
 * Exposes the receiver's triggers as output points and forwards each state change to the receiver.
 * The receiver is looked up by its stored id on every call, so no pointer to it is kept here.
 */
#include "integraoutput.h"

#include "common/qmfile.h"
#include "integra.h"
#include "varkel/system/system.h"

CIntegraOutput::CIntegraOutput(CSystemComponentDef* def) : COutputController(def) { SetComponentFlags(0x300); }

int CIntegraOutput::ReadData(CQMFile* file, int version) {
    std::int32_t receiver = 0;
    // The id follows the base class data, in the order WriteData puts them.
    if (!COutputController::ReadData(file, version) || !file->ReadInt(receiver)) return 0;
    m_nReceiverID = receiver;
    return 1;
}

int CIntegraOutput::WriteData(CQMFile* file, int version) {
    return COutputController::WriteData(file, version) && file->WriteInt(m_nReceiverID) ? 1 : 0;
}

void CIntegraOutput::AddTriggerPoints() {
    AddNewIO("Trigger A", 0);
    AddNewIO("Trigger B", 1);
    AddNewIO("Trigger C", 2);
}

int CIntegraOutput::SetOutput(CIOPoint* point, int state) {
    CSystem* system = CSystem::Instance();
    // The cast gives null for an id that belongs to another kind of zone controller, so nothing is
    // sent then.
    auto* receiver = system ? dynamic_cast<CIntegra*>(system->AudioZoneCtlrByID(m_nReceiverID)) : nullptr;
    if (!receiver || !point) return 0;
    const int sent = receiver->SetTrigger(point->PointIndex(), state);
    point->SetState(state);
    return sent;
}
