#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "drivers/vauxdrv/vauxcommand.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

// A Vaux Lattis multi-zone audio system as a zone controller, without its line: the zone
// operations as register commands ("CW" writes, "CR" reads) on the command queue, the status lines
// the units report turned into the zones' state, and zone and source lists that follow the units'
// reported totals. The port (CVaux) sends the queue and hands in the status lines.
class CVauxBase : public CAudioZoneCtlr, public CTraceProducer {
public:
    static constexpr int kStartZones = 8;
    static constexpr int kStartSources = 8;
    static constexpr int kToneZones = 256;
    static constexpr int kMaxToneValue = 8;
    // The largest lists the units' reports may ask for.
    static constexpr int kMaxZones = 256;
    static constexpr int kMaxSources = 256;
    static constexpr int kCountsVersion = 177;
    static constexpr std::uint32_t kVolumeHoldMs = 500;
    static constexpr std::uint32_t kToneHoldMs = 800;
    static constexpr std::uint32_t kResizeMs = 2500;
    // The firmware from which volume goes as a percentage.
    static constexpr int kPercentFirmware = 7;

    explicit CVauxBase(CSystemComponentDef* def);
    ~CVauxBase() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    void RegisterEventServer() override;
    // Asks the units for their totals; the lists take them kResizeMs later.
    void Reset() override;
    void ClientActivatedZone(CAudioZone* zone) override;
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int on) override;
    int SetZoneVolume(CAudioZone* zone, int percent) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int NGlobalCommands() override { return 4; }
    CQMString GlobalCommandName(int n) override;
    int ExecuteGlobalCommand(int n) override;
    int NInputs() override { return MaxSources(); }
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 1; }
    int AdjustSound(CAudioZone* zone, int which, int percent) override;

    int FirmwareMajor() const { return m_nFirmwareMajor; }
    int TotalZones() const { return m_nTotalZones; }
    int TotalSources() const { return m_nTotalSources; }

    // The next comma-separated integer of a status line after position (which moves past it);
    // -1 when no comma is left.
    static int NextField(std::string_view line, std::size_t& position);

protected:
    void QueueCommand(std::unique_ptr<VauxCommand> command);
    void QueueText(const std::string& text) { QueueCommand(VauxCommand::Make(text)); }
    void ClearQueue() { m_queue.Clear(); }
    void QueryZoneStatus(CAudioZone* zone);
    // One status line of the device, its terminator cut.
    void HandleStatus(std::string_view line);

    CPacedQueue<VauxCommand> m_queue;
    CByteBuffer<128> m_buffer;

private:
    void AppendZone();
    void AppendSource();
    void Resize();
    // A volume or tone command replaces only a queued one of its own kind for its zone.
    void QueueReplacing(std::unique_ptr<VauxCommand> command);
    void RegisterSourceState(CAudioZone* zone, int state, int sourceNumber, int offFlag);
    void RegisterTone(int zoneIndex, int which, int value);
    void HandleVolumeLevel(CAudioZone* zone, int zoneNumber, int mute, int volume);
    void HandleVolumePercent(CAudioZone* zone, int mute, int volume);
    void HandleIdentity(int baseZone, int model, int major, int minor);
    void HandleConfiguration(int baseZone, int zones, int sources, int major);

    CQMTimer m_volumeTimer;
    CQMTimer m_toneTimer;
    std::array<std::uint8_t, kToneZones> m_bass{};
    std::array<std::uint8_t, kToneZones> m_treble{};
    int m_nTotalZones = 0;
    int m_nTotalSources = 0;
    int m_bResize = 0;
    CQMTimer m_resizeTimer;
    int m_nFirmwareMajor = kPercentFirmware;
};
