#include "drivers/kevadrv/kevaHN55Tuner.h"

#include <cstdlib>

#include "common/qmfile.h"
#include "drivers/kevadrv/hn55interface.h"
#include "drivers/kevadrv/kevalink.h"
#include "drivers/kevadrv/kevatext.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

bool AllDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

CKevaHN55Tuner::CKevaHN55Tuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(def->TypeName()) {
    SetComponentFlags((1 << 30) | (1 << 15));
    if (IsSiriusTuner()) {
        m_nBand = kBandSatellite;
        m_nChannel = 1;
    }
}

CHN55Interface* CKevaHN55Tuner::Link() const { return KevaLinkOf<CHN55Interface>(*this); }

std::string CKevaHN55Tuner::Address() {
    std::string address(1, IsSiriusTuner() ? 'S' : 'R');
    address += std::to_string(TunerNumber());
    return address;
}

void CKevaHN55Tuner::Queue(const std::string& text) {
    if (CHN55Interface* link = Link()) link->AddCommand(text);
}

void CKevaHN55Tuner::QueueTuneQuery() { Queue(Address() + ",TUNE,?"); }

void CKevaHN55Tuner::ClearTexts() {
    m_strStation.Empty();
    m_strArtist.Empty();
    m_strTitle.Empty();
}

int CKevaHN55Tuner::TunerOn() {
    Queue("CH,POWER,ON");
    Queue("CH,DISPLAY,ON");
    return CAudioTuner::TunerOn();
}

int CKevaHN55Tuner::TunerOff() {
    Queue("CH,POWER,OFF");
    return CAudioTuner::TunerOff();
}

int CKevaHN55Tuner::TunerAM(CAudioZone* zone) { return SelectBand(false, zone); }
int CKevaHN55Tuner::TunerFM(CAudioZone* zone) { return SelectBand(true, zone); }

int CKevaHN55Tuner::SelectBand(bool fm, CAudioZone* zone) {
    if (!IsOn()) TunerOn();
    if (fm ? IsBandFM() : IsBandAM()) return 1;
    ClearTexts();
    Queue(Address() + (fm ? ",BAND,FM" : ",BAND,AM"));
    return fm ? CAudioTuner::TunerFM(zone) : CAudioTuner::TunerAM(zone);
}

int CKevaHN55Tuner::Seek(const char* direction) {
    ClearTexts();
    Queue(Address() + ",SEEK," + direction);
    m_pendingTimer.Restart();
    return 1;
}

void CKevaHN55Tuner::StartPendingTune(int boxValue) {
    m_bPendingTune = 1;
    m_nPendingValue = boxValue;
    m_pendingTimer.Restart();
}

// FM arrives in MHz x 10 or in kHz, AM in kHz x 10; the box takes FM in 10 kHz, AM in kHz.
int CKevaHN55Tuner::TuneTo(int value, int, CAudioZone*) {
    Trace("\nTuneTo %d", value);
    if (!IsOn()) TunerOn();
    ClearTexts();
    m_nCurrentPreset = -1;
    if (IsSiriusTuner()) {
        Queue(KevaBytes(KevaFormat("S%d,TUNE,%d", TunerNumber(), value)));
        StartPendingTune(value);
        SetStatus(kStatusSirius, value);
        return 1;
    }
    int boxValue, status;
    if (value >= 871 && value <= 1079) {
        boxValue = value * 10;
        status = kStatusFM;
    } else if (value >= 87001 && value <= 107999) {
        boxValue = value / 10;
        status = kStatusFM;
    } else if (value >= 5201 && value <= 17199) {
        boxValue = value / 10;
        status = kStatusAM;
    } else {
        return 1;
    }
    Queue(KevaBytes(KevaFormat("R%d,TUNE,%d", TunerNumber(), boxValue)));
    StartPendingTune(boxValue);
    (status == kStatusFM ? m_nFMFreq : m_nAMFreq) = 0;
    SetStatus(status, value);
    return 1;
}

void CKevaHN55Tuner::OnComponentIdle() {
    if (m_bDelayedText && m_delayedTextTimer.Elapsed() > kDelayedTextMs) {
        m_bDelayedText = 0;
        m_bTextChanged = 1;
    }
    if (m_bPendingTune && m_pendingTimer.Elapsed() > kPendingTuneMs) {
        QueueTuneQuery();
        m_bPendingTune = 0;
    }
    CAudioTuner::OnComponentIdle();
}

void CKevaHN55Tuner::ConnectStep() {
    Trace(">> Tuner Connected");
    QueueTuneQuery();
}

// "*HN,R1,TUNE,9850": the tuner's kind and number at 4 and 5, the keyword from 7.
void CKevaHN55Tuner::ProcessStatusLine(const std::string& line) {
    if (line.size() >= 15 && line.compare(4, 2, "CH") == 0 && line.compare(7, 6, "POWER,") == 0) {
        ProcessPower(line);
        return;
    }
    if (line.size() < 9 || line[4] != (IsSiriusTuner() ? 'S' : 'R') || line[5] != '0' + TunerNumber()) return;
    const std::string keyword = line.substr(7);
    if (keyword.rfind("BAND,", 0) == 0 && line.size() > 12) {
        if (line[12] == 'F') Trace(". band: FM");
        if (line[12] == 'A') Trace(". band: AM");
    } else if (keyword.rfind("TUNE,", 0) == 0) {
        ProcessTune(line);
    } else if (keyword.rfind("GROUP,", 0) == 0 && line.size() > 13 && line[13] >= 'A' && line[13] <= 'D') {
        Trace(". Group %c", line[13]);
    } else if (keyword.rfind("PRESET,", 0) == 0 && line.size() > 14) {
        Trace(". Preset %d", std::atoi(line.c_str() + 14));
    } else if (keyword.rfind("MDF,", 0) == 0 && line.size() > 13) {
        ProcessText(line);
    } else if (keyword.rfind("MODE,", 0) == 0 && line.size() > 12) {
        if (line[12] == 'D') Trace(". Direct tune mode");
        if (line[12] == 'P') Trace(". Preset tune mode");
    }
}

void CKevaHN55Tuner::ProcessTune(const std::string& line) {
    const int value = line.size() > 12 ? std::atoi(line.c_str() + 12) : 0;
    int changed;
    if (IsSiriusTuner()) {
        Trace(". SAT: %d", value);
        changed = SetStatus(kStatusSirius, value);
    } else {
        if (value < 520 || (m_bPendingTune && value != m_nPendingValue)) return;
        if (value <= 8700) {
            Trace(". AM: %d", value);
            changed = SetStatus(kStatusAM, value * 10);
        } else {
            Trace(". FM: %.2f", value / 100.0);
            changed = SetStatus(kStatusFM, value / 10);
        }
    }
    m_bPendingTune = 0;
    if (changed) ClearTexts();
}

// "*HN,R1,MDF,S,text": the kind of text at 11, the text from 13.
void CKevaHN55Tuner::ProcessText(const std::string& line) {
    const char kind = line[11];
    const std::string text = line.substr(13);
    if (kind == 'S') {
        if (text.empty() || text[0] == ' ') return;
        Trace(". station: %s", text.c_str());
        SetText(m_strStation, text, true);
    } else if (IsSiriusTuner()) {
        if (kind == 'A') SetText(m_strArtist, text, false);
        if (kind == 'T' && !text.empty() && !AllDigits(text)) SetText(m_strTitle, text, false);
    } else {
        if (kind == 'R') SetText(m_strTitle, text, false);
        if (kind == 'G') SetText(m_strArtist, text, true);
    }
}

// Station and genre change often while the box scans: they are published once they have held
// still for a moment.
void CKevaHN55Tuner::SetText(CLockedText& field, const std::string& text, bool delayed) {
    const CQMString value = KevaText(text);
    if (field == value) return;
    field = value;
    if (!delayed) {
        m_bTextChanged = 1;
        return;
    }
    m_bDelayedText = 1;
    m_delayedTextTimer.Restart();
}

// "*HN,CH,POWER,ON" or "...,OFF".
void CKevaHN55Tuner::ProcessPower(const std::string& line) {
    if (line[14] == 'N') {
        Trace(". Power On");
        ClearTexts();
        CAudioTuner::TunerOn();
        if (m_bUseDevicePresets)
            if (CHN55Interface* link = Link()) link->SetPresetQueryDelay(2500);
    } else if (line[14] == 'F') {
        ClearTexts();
        CAudioTuner::TunerOff();
    }
}

int CKevaHN55Tuner::ReadData(CQMFile* file, int version) {
    std::int32_t useDevicePresets, displayMode;
    if (!CAudioTuner::ReadData(file, version) || !ReadClientData(file, version) || !file->ReadInt(useDevicePresets) ||
        !file->ReadInt(displayMode))
        return 0;
    m_bUseDevicePresets = useDevicePresets;
    m_nDisplayMode = displayMode;
    return 1;
}

int CKevaHN55Tuner::WriteData(CQMFile* file, int version) {
    return CAudioTuner::WriteData(file, version) && WriteClientData(file, version) &&
                   file->WriteInt(m_bUseDevicePresets) && file->WriteInt(m_nDisplayMode)
               ? 1
               : 0;
}
