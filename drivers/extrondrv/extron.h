#pragma once
#include <string>

#include "drivers/avswitch/ownportswitch.h"

// The Extron CrossPoint 300 88HVA: eight outputs and eight inputs, driven in the switch's SIS
// text commands at 9600 baud. Routes, output levels and output video mutes go out as commands;
// the switch's reply lines (its answers and its front panel's reports) become zone state. After
// 15 s without a line it is polled for every output's mute and tie.
class CExtron : public COwnPortSwitch {
public:
    static constexpr int kType = 10026;
    static constexpr int kOutputs = 8;
    static constexpr int kInputs = 8;
    static constexpr int kTextLimit = 16;
    static constexpr int kPollMs = 15000;
    static constexpr int kVolumeHoldOffMs = 150;
    // The switch's output level range.
    static constexpr int kMaxLevel = 64;
    // Kinds of query: the video-mute status of all outputs, the tie of one output.
    static constexpr int kMuteStatus = 1;
    static constexpr int kTie = 2;
    // The panel's second off command.
    static constexpr int kCmdOutputOff = 5036;

    explicit CExtron(CSystemComponentDef* def);

    void OnComponentIdle() override;
    void ClientActivatedZone(CAudioZone* zone) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetZoneVolume(CAudioZone* zone, int volume) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;

    void QueueStatusPoll();

protected:
    void ParseFrame(char* line, int n, int left) override;

private:
    void Queue(const std::string& text, int kind = 0, int queriedOutput = -1);
    void QueueTieQuery(CAudioZone* zone);
    // The current source of the zone: the input's source when it exists and is wired up, else none.
    void RegisterTie(CAudioZone* zone, int input);
    void ParseOut(const char* line, int n);
    void ParseVideoMute(const char* line, int n);
    void ParseMuteStatus(const char* line, int n);
};
