#pragma once
#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "drivers/speakercraftdrv/presetconfig.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/traceproducer.h"

class CSpeakerCraftMZC;

// One of the MZC-88's internal AM/FM tuners (its "Tuner ID" 1 or 2). It sends through its
// controller's queue and keeps, per zone, the controller's preset list for the panels: the first
// request fetches it and is answered when it arrives (message 4581); later ones within 10 s are
// answered from the cache.
class CSpeakerCraftMZCTuner : public CAudioTuner, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = 11029;
    static constexpr int kPresetMessage = 4581;
    static constexpr std::uint32_t kCacheMs = 10000;

    explicit CSpeakerCraftMZCTuner(CSystemComponentDef* def);
    ~CSpeakerCraftMZCTuner() override;

    int ConnectionType() override { return 0; }
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    // "Controller": the name of the MZC controller it belongs to.
    int SetSetting(const std::string& name, const std::string& value) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    int ProcessMessage(const std::uint8_t* frame, int length);
    int LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone* zone) override;
    // Its list picks the controller; the presets are always the controller's.
    int HasDevicePresets() override { return 1; }
    int TuneToDevicePreset(CAudioZone* zone, int preset) override;
    int NextPressed() override;
    int PrevPressed() override;
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;
    int TuneTo(int value, int step, CAudioZone* zone) override;

    // Its "Tuner ID": the house's address, 1 when none is given.
    int Address() const { return DeviceNetID() > 0 ? DeviceNetID() : 1; }
    int ControllerID() const { return m_nControllerID; }
    // A preset list of the controller (a 0x95 frame of kind 0x75), on the comm thread.
    void TakePresetList(const std::uint8_t* frame, int length);

private:
    CSpeakerCraftMZC* Controller() const;
    // Queues the frame on the controller; without one it is dropped with a report.
    void Send(std::initializer_list<std::uint8_t> typeAndData);
    std::uint8_t Number() const { return static_cast<std::uint8_t>(Address() - 1); }
    CPresetConfig* CacheFor(int zone);
    void PutCache(CQMMSG* msg, const CPresetConfig& cache, int legacy) const;

    int m_nControllerID;
    CQMCritical m_lock;
    std::vector<std::unique_ptr<CPresetConfig>> m_caches;
};
