#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "varkel/irrigation/irrigationsystem.h"
#include "varkel/links/bridgeclient.h"

class CRain8netInterface;

// One Rain8net eight-zone relay unit on the Rain8net bus, at its unit address (the client's
// network id). Zone changes go to the unit as one on or off message per zone; the bus's status
// requests bring back the relays as they stand.
class CRain8net : public CIrrigationSystem, public CBridgeClient {
public:
    static constexpr int kType = 7002;
    static constexpr int kZones = 8;
    // The status word the bus leaves: none yet, the unit did not answer, or kAnswer + zone bits.
    static constexpr int kNoStatus = 0;
    static constexpr int kNoAnswer = -1;
    static constexpr int kAnswer = 0x4000;

    explicit CRain8net(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    void Reset() override;
    void SetSystemOff() override;
    void SetSystemAuto() override;
    void SetTimedRunState(int value, int seconds) override;
    int SetZoneState(CIrrigationZone* zone, int on) override;
    int MaxZones() override { return kZones; }

    // From the bus's comm thread or idle pass.
    void SetStatusWord(int word) { m_nStatusWord = word; }

private:
    CRain8netInterface* Bus() const;
    // Registers off every zone that still has seconds to run.
    void RegisterRunningZonesOff();
    void SendZones(CRain8netInterface& bus);
    void TakeStatus(int word);

    std::atomic<int> m_nStatusWord = kNoStatus;
    std::atomic<bool> m_bMarked = false;
    std::mutex m_zonesMutex;
    static constexpr std::uint8_t kUnknown = 0xFF;
    std::array<std::uint8_t, kZones> m_zoneStates;  // 0 off, 1 on, kUnknown until set or reported
};
