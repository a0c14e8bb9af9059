// The Blu-ray changer's worker threads: "CheckDisc" asks for the loaded discs a while after a
// loading phase ends; "ScanDisc" plays the discs in turn so that the changer reports their text.
// They only queue packets; the comm thread writes them. The component's end cuts their waits
// short and waits for them.
#include <chrono>
#include <thread>

#include "drivers/sonydrv/sony7000.h"
#include "platform/clock.h"
#include "varkel/runtime/qmthread.h"

namespace {
constexpr const char* kSource = "Sony7000";
}  // namespace

CSony7000::~CSony7000() { OnSystemStop(); }

void CSony7000::OnSystemStop() {
    m_stopEvent.Set();
    for (;;) {
        {
            CQMCriticalLock lock(m_threadLock, kSource, __LINE__);
            std::erase_if(m_threads, [](CQMThread* thread) { return !QMThreadRunning(thread); });
            // The core frees the handles of ended threads next.
            if (m_threads.empty()) {
                m_pScanThread = nullptr;
                break;
            }
        }
        // The scan may be waiting for a disc to play.
        m_scanEvent.Set();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CSony7000::Started(CQMThread* thread) {
    if (!thread) return;
    CQMCriticalLock lock(m_threadLock, kSource, __LINE__);
    std::erase_if(m_threads, [](CQMThread* t) { return !QMThreadRunning(t); });
    m_threads.push_back(thread);
}

bool CSony7000::Pause(std::uint32_t since, std::uint32_t ms) { return !m_stopEvent.WaitSince(since, ms); }

bool CSony7000::Stopping() { return m_stopEvent.Wait(0); }

void CSony7000::StartCheckDisc() {
    m_nCheckDiscSince = platform::TickCount();
    Started(QMCreateThread(CheckDiscThread, this, "CheckDisc"));
}

int CSony7000::CheckDiscThread(void* component) {
    auto* self = static_cast<CSony7000*>(component);
    if (self->Pause(self->m_nCheckDiscSince, kCheckDiscDelayMs)) self->Send(0x8C, 0x00);
    return 0;
}

void CSony7000::StartScanDisc() {
    m_bScanning = 1;
    ClearQueue();
    CQMCriticalLock lock(m_threadLock, kSource, __LINE__);
    // One scan at a time: a running one takes the new scan-all flag as it walks on.
    if (QMThreadRunning(m_pScanThread)) return;
    m_pScanThread = QMCreateThread(ScanDiscThread, this, "ScanDisc");
    Started(m_pScanThread);
}

int CSony7000::ScanDiscThread(void* component) {
    static_cast<CSony7000*>(component)->RunScan();
    return 0;
}

void CSony7000::RunScan() {
    // The slots as the walk starts: saving reorders the list while discs report their titles.
    std::vector<int> slots;
    {
        CQMCriticalLock lock(m_listLock, kSource, __LINE__);
        for (CQMPos pos = m_discList.GetHeadPosition(); pos;)
            slots.push_back(static_cast<CDisc*>(m_discList.GetNext(pos))->m_nNumber);
    }
    if (slots.empty()) return;
    bool first = true;
    for (int slot : slots) {
        if (!m_bScanning || Stopping()) break;
        bool qualifies = false;
        {
            CQMCriticalLock lock(m_listLock, kSource, __LINE__);
            const CDisc* disc = m_discList.FindDiscBySlot(slot);
            qualifies = disc && (m_bScanAll || disc->m_nGenreID == 0);
        }
        if (!qualifies) continue;
        SelectDiscForScan(slot, first);
        first = false;
    }
    // The last disc selected gets its time to start playing.
    m_scanEvent.WaitSince(first ? platform::TickCount() : m_nSelectedSince, kScanEndWaitMs);
    if (!Stopping()) ExecuteCommand(1853, 0);
}

// The event is reset as the disc is selected, not as the wait begins: a disc that reports
// playing at once is not missed.
void CSony7000::SelectDiscForScan(int slot, bool first) {
    if (!first) m_scanEvent.WaitSince(m_nSelectedSince, kScanSelectWaitMs);
    // A stop while the disc before was awaited selects no further disc.
    if (!m_bScanning || Stopping()) return;
    m_nScannedDisc = slot + 1;
    m_scanEvent.Reset();
    m_nSelectedSince = platform::TickCount();
    SendSelect(slot + 1);
}
