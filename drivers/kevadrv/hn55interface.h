#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "drivers/kevadrv/hn55presets.h"
#include "drivers/kevadrv/kevamessage.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CKevaHN55Tuner;

// The link to one HN55/HN33 tuner box, over RS-232 or TCP: the command queue with its reply wait,
// the box's status lines for the tuners, and the box's preset memory with the dump that refreshes
// it. The box answers every command with a line; a dump runs until its "ACK" line.
class CHN55Interface : public CDeviceNetwork, public CQMCritical {
public:
    static constexpr int kBufferSize = 2048;
    static constexpr int kMaxLine = 1946;
    static constexpr std::uint32_t kReplyTimeoutMs = 500;
    static constexpr std::uint32_t kDumpTimeoutMs = 2750;

    explicit CHN55Interface(CDeviceInterfaceDef* def);

    int CanAccept(int typeId) override;
    int HasCommand() override;
    void OnInterfaceIdle() override;
    int ReadClientData(CQMFile* file, int version) override;
    int WriteClientData(CQMFile* file, int version) override;

    // Queues "&HN," text CR (any thread).
    void AddCommand(const std::string& text, std::uint32_t timeoutMs = kReplyTimeoutMs, int dump = 0);
    int NCommands() { return m_queue.Count(); }
    int AwaitingReply();
    int InPresetDump();

    // The preset tables, under the link's lock.
    CHN55PresetTable& Presets(bool sirius) { return sirius ? m_sirius : m_amfm; }
    // Asks for a preset dump after ms; a later request replaces an earlier one.
    void SetPresetQueryDelay(std::uint32_t ms);
    void QueryHN55Presets();

protected:
    // Sends the head command; the write result (1 when nothing went out).
    int SendCommand();
    // Received bytes, cut into lines for the tuners or the dump.
    void CutLines();
    // The box is reachable: feedback on, its power state, and every tuner's status.
    void AnnounceConnected();

    CByteBuffer<kBufferSize> m_buffer;

private:
    void ProcessLine(const std::string& line);
    void ProcessDumpLine(const std::string& line);
    bool TakeGroupLine(const std::string& line);
    void TakePresetLine(const std::string& line);
    void EndDump();
    void ForEachTuner(const std::function<void(CKevaHN55Tuner&)>& f);

    CKevaMessageQueue m_queue;
    CQMTimer m_commandTimer;
    std::uint32_t m_nTimeoutMs = 600;
    std::uint32_t m_nGapMs = 0;
    int m_bAwaitingReply = 0;
    int m_bDump = 0;

    CHN55PresetTable m_amfm{CHN55Preset::kFM};
    CHN55PresetTable m_sirius{CHN55Preset::kSirius};
    std::unique_ptr<CHN55PresetTable> m_pDumpAMFM;
    std::unique_ptr<CHN55PresetTable> m_pDumpSirius;
    char m_cGroup = 0;
    std::uint32_t m_nQueryDelayMs = 0;
    CQMTimer m_queryTimer;
};
