#include "drivers/kevadrv/kevaHNQZTuner.h"

#include <cstdlib>

#include "common/qmfile.h"
#include "drivers/kevadrv/kevahnqzinterface.h"
#include "drivers/kevadrv/kevalink.h"
#include "drivers/kevadrv/kevatext.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tunerpresetlist.h"

namespace {

void NotifyWrite() {
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

}  // namespace

CKevaHNQZTuner::CKevaHNQZTuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(def->TypeName()) {
    SetComponentFlags((1 << 30) | (1 << 15) | 1);
    m_nClientSetting1 = 2;
    for (int i = 0; i < kPresets; ++i) m_names[static_cast<std::size_t>(i)] = KevaFormat("Preset %d", i + 1);
}

void CKevaHNQZTuner::OnComponentInit() { m_nTuner = DeviceNetID() == 2 ? 2 : 1; }

CKevaHNQZInterface* CKevaHNQZTuner::Link() const { return KevaLinkOf<CKevaHNQZInterface>(*this); }

int CKevaHNQZTuner::TunerCommand(const std::string& text, int wait, int key) {
    if (CKevaHNQZInterface* link = Link()) link->AddTunerCommand(m_nTuner, text, wait, key);
    return 1;
}

int CKevaHNQZTuner::BoxCommand(const std::string& text) {
    if (CKevaHNQZInterface* link = Link()) link->AddBoxCommand(text);
    return 1;
}

int CKevaHNQZTuner::TunerOn() {
    BoxCommand("X1");
    CAudioTuner::TunerOn();
    return 1;
}

int CKevaHNQZTuner::TunerOff() {
    BoxCommand("X0");
    CAudioTuner::TunerOff();
    return 1;
}

int CKevaHNQZTuner::TunerFM(CAudioZone* zone) {
    if (!IsBandFM()) TunerCommand("B2");
    return CAudioTuner::TunerFM(zone);
}

int CKevaHNQZTuner::TunerAM(CAudioZone* zone) {
    if (!IsBandAM()) TunerCommand("B1");
    return CAudioTuner::TunerAM(zone);
}

// Only the newest tune command of a tuner is worth sending.
int CKevaHNQZTuner::TuneTo(int value, int, CAudioZone*) {
    CKevaHNQZInterface* link = Link();
    if (!IsOn() || !link) return 0;
    link->RemoveCommandsWithKey(m_nTuner);
    const CQMString text = IsBandFM() ? KevaFormat("B2F%04d", value) : KevaFormat("B1F%04d", value / 10);
    link->AddTunerCommand(m_nTuner, KevaBytes(text), 1, m_nTuner);
    return 1;
}

int CKevaHNQZTuner::TuneToDevicePreset(CAudioZone*, int index) {
    return TunerCommand(KevaBytes(KevaFormat("P%02d", index + 1)));
}

int CKevaHNQZTuner::SaveDevicePreset(int index) { return TunerCommand(KevaBytes(KevaFormat("L%02d", index + 1))); }

// A name that starts with the preset's own number ("5. Jazz" for the fifth) keeps only the rest.
int CKevaHNQZTuner::SetPresetName(int index, const CQMString& name) {
    if (index < 0 || index >= kPresets) return 0;
    const std::string prefix = std::to_string(index + 1) + ". ";
    const std::string text = KevaBytes(name);
    m_names[static_cast<std::size_t>(index)] = text.rfind(prefix, 0) == 0 ? KevaText(text.substr(prefix.size())) : name;
    NotifyWrite();
    return 1;
}

int CKevaHNQZTuner::LoadPresetInfo(CServerClient*, CQMMSG* msg, CAudioZone*) {
    if (!msg) return 0;
    PutTunerPresets(msg, m_names.data(), kPresets, 0);
    return 1;
}

int CKevaHNQZTuner::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    PutPresetSourceChoices(msg, m_bUseTunerPresets);
    return 1;
}

void CKevaHNQZTuner::SetConfigDropList(int choice) {
    m_bUseTunerPresets = choice;
    NotifyWrite();
}

void CKevaHNQZTuner::OnComponentIdle() {
    CKevaHNQZInterface* link = Link();
    if (!link || link->NCommands() > 0) return;
    if (link->TimerElapsed() > kPollMs) {
        link->AddBoxCommand("Q3");
        link->RestartTimer();
    }
    CAudioTuner::OnComponentIdle();
}

// Positions: 1 the tuner digit, 3 the band ("1" AM, "2" FM), 5 the preset number, 8 the
// frequency (FM MHz x 10, AM kHz).
void CKevaHNQZTuner::ProcessMessage(const std::uint8_t* bytes, int count) {
    if (!bytes || count < CKevaHNQZInterface::kHalfLength) return;
    const std::string half(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
    if (half[1] != '0' + m_nTuner) return;
    CKevaHNQZInterface* link = Link();
    if (link) link->RestartTimer();
    // The box still reports the old station until our tune command is through.
    if (link && link->HasCommandWithKey(m_nTuner)) return;
    const int preset = std::atoi(half.substr(5, 2).c_str());
    const int frequency = std::atoi(half.substr(8).c_str());
    if (half[3] == '2') {
        Trace(". FM %d", frequency);
        CAudioTuner::TunerFM(nullptr);
        CAudioTuner::TuneTo(frequency, 0, nullptr);
    } else if (half[3] == '1') {
        Trace(". AM %d", frequency);
        CAudioTuner::TunerAM(nullptr);
        CAudioTuner::TuneTo(frequency * 10, 0, nullptr);
    }
    if (m_bUseTunerPresets && preset != m_nCurrentPreset + 1) {
        m_nCurrentPreset = preset - 1;
        MarkChanged();
    }
}

int CKevaHNQZTuner::ReadData(CQMFile* file, int version) {
    if (!CAudioTuner::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    if (version < 233) return 1;
    for (CQMString& name : m_names)
        if (!file->ReadString(name)) return 0;
    return 1;
}

int CKevaHNQZTuner::WriteData(CQMFile* file, int version) {
    if (!CAudioTuner::WriteData(file, version) || !WriteClientData(file, version)) return 0;
    for (const CQMString& name : m_names)
        if (!file->WriteString(name)) return 0;
    return 1;
}
