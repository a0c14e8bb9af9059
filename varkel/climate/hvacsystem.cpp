#include "varkel/climate/hvacsystem.h"

#include "common/qmfile.h"
#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kHighestState = 6;

bool ReadTemp(CQMFile* file, CTemp* temp) {
    std::int32_t scale = 0, value = 0;
    if (!file->ReadInt(scale) || !file->ReadInt(value)) return false;
    temp->SetT(scale, value, 0);
    return true;
}

bool WriteTemp(CQMFile* file, const CTemp& temp) {
    return file->WriteInt(temp.Scale()) && file->WriteInt(temp.T(temp.Scale(), 0));
}

}  // namespace

CHVACSystem::CHVACSystem(CSystemComponentDef* def, int climateType)
    : CSystemComponent(def), CTraceProducer(def ? def->TypeName() : CQMString()), m_nClimateType(climateType) {}

CHVACState CHVACSystem::GetState() const {
    std::lock_guard<std::mutex> lock(m_stateLock);
    return m_state;
}

int CHVACSystem::SetHVACState(int state) {
    CCallLog::Record("SetHVACState(%d, %d)", ID(), state);
    return state >= 0 && state <= kHighestState ? 1 : 0;
}

int CHVACSystem::HVACCommand(int command) {
    CCallLog::Record("HVACCommand(%d, %d)", ID(), command);
    return 1;
}

void CHVACSystem::RegisterHVACState(int state) {
    CCallLog::Record("RegisterHVACState(%d, %d)", ID(), state);
    std::lock_guard<std::mutex> lock(m_stateLock);
    m_state.hvacState = state;
}

void CHVACSystem::RegisterProgramState(int state) {
    CCallLog::Record("RegisterProgramState(%d, %d)", ID(), state);
    std::lock_guard<std::mutex> lock(m_stateLock);
    m_state.programState = state;
}

void CHVACSystem::RecordTemp(const char* call, const CTemp& temp) {
    CCallLog::Record("%s(%d, %d%c)", call, ID(), temp.T(temp.Scale(), 0), temp.Scale() == CTemp::kCelsius ? 'C' : 'F');
}

void CHVACSystem::RegisterRoomTemp(const CTemp& temp) {
    RecordTemp("RegisterRoomTemp", temp);
    std::lock_guard<std::mutex> lock(m_stateLock);
    m_state.roomTemp = temp;
}

void CHVACSystem::RegisterHeatSetpoint(const CTemp& temp) {
    RecordTemp("RegisterHeatSetpoint", temp);
    std::lock_guard<std::mutex> lock(m_stateLock);
    m_state.heatSetpoint = temp;
}

void CHVACSystem::RegisterCoolSetpoint(const CTemp& temp) {
    RecordTemp("RegisterCoolSetpoint", temp);
    std::lock_guard<std::mutex> lock(m_stateLock);
    m_state.coolSetpoint = temp;
}

void CHVACSystem::RegisterHeatRelayOn(int on) {
    CCallLog::Record("RegisterHeatRelayOn(%d, %d)", ID(), on);
    std::lock_guard<std::mutex> lock(m_stateLock);
    m_state.heatRelayOn = on;
}

void CHVACSystem::RegisterCoolRelayOn(int on) {
    CCallLog::Record("RegisterCoolRelayOn(%d, %d)", ID(), on);
    std::lock_guard<std::mutex> lock(m_stateLock);
    m_state.coolRelayOn = on;
}

int CHVACSystem::ReadData(CQMFile* file, int version) {
    std::int32_t flags = 0, program = 0;
    if (!CSystemComponent::ReadData(file, version) || !file->ReadInt(flags) || !file->ReadInt(program)) return 0;
    CHVACState state = GetState();
    if (!ReadTemp(file, &state.heatSetpoint) || !ReadTemp(file, &state.coolSetpoint)) return 0;
    state.programState = program;
    m_nHVACFlags = flags;
    std::lock_guard<std::mutex> lock(m_stateLock);
    m_state = state;
    return 1;
}

int CHVACSystem::WriteData(CQMFile* file, int version) {
    const CHVACState state = GetState();
    return CSystemComponent::WriteData(file, version) && file->WriteInt(m_nHVACFlags) &&
                   file->WriteInt(state.programState) && WriteTemp(file, state.heatSetpoint) &&
                   WriteTemp(file, state.coolSetpoint)
               ? 1
               : 0;
}

int CSystem::NHVAC() {
    int count = 0;
    for (CSystemComponent* component : Components())
        if (dynamic_cast<CHVACSystem*>(component)) ++count;
    return count;
}
