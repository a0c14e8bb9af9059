#pragma once
#include "integrainternaltuner.h"

// The receiver's satellite tuner: XM (type 11018, words "X..") or Sirius (11051, words "S..").
// It tunes channels 1-255, polls the channel and its texts while a zone listens, and takes the
// receiver's tuning reports while its input is selected (the receiver reports channels there).
class CIntegraXM : public CIntegraInternalTuner {
public:
    static constexpr int kMaxChannel = 255;

    explicit CIntegraXM(CSystemComponentDef* def) : CIntegraInternalTuner(def) {}

    void OnPostSystemInit() override;
    void OnComponentIdle() override;
    int IsXMTuner() override { return ComponentType() == 11018 ? 1 : 0; }
    int IsSiriusTuner() override { return ComponentType() == 11051 ? 1 : 0; }
    int SeekUp(CAudioZone*) override { return Seek("!1TUNUP"); }
    int SeekDown(CAudioZone*) override { return Seek("!1TUNDOWN"); }
    int TuneTo(int channel, int param, CAudioZone* zone) override;

    void ProcessISCPMessage(const std::string& text);
    // A "TUN" report that the receiver passes on: "!1TUN" and five characters, the channel from
    // the seventh on.
    void ProcessTunerReport(const std::string& text);

private:
    // "X" for XM, "S" for Sirius: the first letter of every word of this tuner.
    char Letter() { return IsSiriusTuner() ? 'S' : 'X'; }
    int StatusID() { return IsSiriusTuner() ? kStatusSirius : kStatusXM; }
    std::string Word(const char* rest) { return std::string("!1") + Letter() + rest; }
    int Seek(const char* text);
    void ApplyChannel(int channel);
    // The channel's name as the core's tuner server knows it; false when it does not.
    bool StationName(int channel, CQMString* name);
};
