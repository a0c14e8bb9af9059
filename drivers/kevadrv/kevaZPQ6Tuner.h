#pragma once
#include <array>
#include <string>

#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/traceproducer.h"

class CKevaZPQ6Interface;

// One XM tuner of a ZPQ6 box (type 11031), addressed by its number on the box. It sends channel,
// seek and preset commands and reads the box's reports of power, mute, channel and texts. It
// keeps ten presets of its own, numbered 0-9, with a name and a channel each.
class CKevaZPQ6Tuner : public CAudioTuner, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = 11031;
    static constexpr int kPresets = 10;

    struct CPreset {
        CQMString name;
        int channel = 0;  // 0 empty
    };

    explicit CKevaZPQ6Tuner(CSystemComponentDef* def);

    int TunerOn() override;
    int TunerOff() override;
    int SeekUp(CAudioZone*) override { return Seek("CU"); }
    int SeekDown(CAudioZone*) override { return Seek("CD"); }
    int TuneTo(int channel, int param, CAudioZone* zone) override;
    int TuneToDevicePreset(CAudioZone* zone, int index) override;
    int SaveDevicePreset(int index) override;
    int SetPresetName(int index, const CQMString& name) override;
    int LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone* zone) override;
    int StoresDevicePresets() override { return 1; }
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int choice) override;
    int IsXMTuner() override { return 1; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

    // The link's side: the link came up; a status line of the box (without its CR LF).
    void ConnectStep();
    void ProcessMessage(const std::string& line);

    int TunerNumber() const { return DeviceNetID() ? DeviceNetID() : 1; }
    int PowerFlag() const { return m_bPower; }
    const CPreset& Preset(int index) const { return m_presets[static_cast<std::size_t>(index)]; }
    int UsesTunerPresets() const { return m_bUseTunerPresets; }

private:
    CKevaZPQ6Interface* Link() const;
    int Seek(const char* code);
    char Digit() const { return static_cast<char>('0' + TunerNumber() % 10); }
    // The index of a preset operation, or -1 with the report when it is out of range.
    static int PresetIndex(int index, int line);

    void SetPower(int on);
    bool ForThisTuner(const std::string& line) const;
    void ProcessChannelReport(const std::string& line);
    void TakeChannel(int channel, int preset);
    void TakeText(CLockedText& field, const std::string& text);

    std::array<CPreset, kPresets> m_presets;
    int m_bPower = 0;
    int m_bUseTunerPresets = 0;
};
