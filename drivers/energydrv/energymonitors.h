#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/energydrv/energyelementcutter.h"
#include "drivers/energydrv/energymonitorcommand.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/links/networkcommloop.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

// An energy monitor on its own network port: it sends the text requests its device class queues
// and cuts the XML elements that begin with the device's start tags out of what comes back; the
// idle pass hands each element to ProcessResponse.
class CEnergyMonitors : public CSystemComponent, public CNetworkCommLoop, public CQMCritical {
public:
    static constexpr std::uint32_t kReplyTimeoutMs = 1000;

    explicit CEnergyMonitors(CSystemComponentDef* def);
    ~CEnergyMonitors() override;

    virtual const std::vector<std::string>& ResponseTags() const { return m_responseTags; }
    virtual void ProcessResponse(const CQMString&) {}
    virtual void ClearCommands();
    virtual void LoadResponseTags() {}
    virtual int RequestKind() { return 0; }

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override {}
    void OnComponentIdle() override;
    virtual int CommandStackEmpty();

    void Connected(int) override {}
    int CanAccept(int) override { return 1; }
    int ProcessStatusQuery() override { return 1; }
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

protected:
    // Queues a request at the tail of the send list and wakes the comm thread.
    void QueueCommand(std::unique_ptr<CEnergyMonitorCommand> command);
    // The poll timers of the device class's requests.
    std::array<CQMTimer, 3> m_pollTimers;
    std::vector<std::string> m_responseTags;

private:
    std::unique_ptr<CEnergyMonitorCommand> TakeHead();
    void TraceSend(const CQMString& text);

    std::deque<std::unique_ptr<CEnergyMonitorCommand>> m_sendList;  // under the critical section
    // The receive buffer, the reply list and the awaited reply: the comm thread fills them, the
    // idle pass empties them.
    std::mutex m_receiveLock;
    CEnergyElementCutter m_cutter;
    std::deque<std::unique_ptr<CEnergyMonitorCommand>> m_replyList;
    bool m_bAwaitingReply = false;
    CQMTimer m_replyTimer;
    int m_nHoldOffMs = 0;
    CQMTimer m_sendTimer;
};
