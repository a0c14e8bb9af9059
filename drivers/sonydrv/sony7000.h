#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "drivers/sonydrv/extendeddisclist.h"
#include "drivers/sonydrv/extendedgenrelist.h"
#include "drivers/sonydrv/sony400.h"
#include "varkel/links/dwyrnelcommunicatorclient.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmevent.h"

class CQMThread;

// The 400-disc Blu-ray changer on its own RS-232 line: the DVD changer's port, packets and
// receive path with a category byte by device number, and in place of a fixed slot table a
// database of the discs actually found (a disc list and a genre list, saved in the disc
// information). Discs that get a genre but have no cover picture are looked up at the
// content-service gateway. Two worker threads serve it: "CheckDisc" asks again for the loaded
// discs after a loading phase, "ScanDisc" plays the discs in turn so that the changer reports
// their titles and genres.
//
// Every packet goes through the command queue and the comm thread, one in flight at a time: the
// worker threads only queue. One lock guards both lists.
class CSony7000 : public CSony400, public CDwyrnelCommunicatorClient, public CQMCritical {
public:
    static constexpr int kType = 18017;
    static constexpr std::uint32_t kAckTimeoutMs = 1000;
    static constexpr std::uint32_t kCheckDiscDelayMs = 30000;
    static constexpr std::uint32_t kScanSelectWaitMs = 180000;
    static constexpr std::uint32_t kScanEndWaitMs = 80000;
    static constexpr int kArtworkTimeoutSeconds = 90;
    static constexpr int kArtworkRequest = 18051;
    static constexpr int kArtworkReply = 18052;
    static constexpr int kGatewayError = 18000;

    explicit CSony7000(CSystemComponentDef* def);
    ~CSony7000() override;

    int ExecuteCommand(int commandId, int parameter) override;
    int CommandValid(int commandId) override;
    int ReadDiscInfo(CQMFile* file, int version) override;
    int WriteDiscInfo(CQMFile* file, int version) override;
    using CSony400::ReadDiscInfo;
    using CSony400::WriteDiscInfo;
    CDisc* Disc(int position) override;
    using CSony400::LoadList;
    int LoadList(int genrePosition, CQMMSG* record) override;
    int LoadGenres(CQMMSG* record) override;
    int GetStatus(CQMMSG* record) override;
    int GetDVDArtwork(CDisc* disc, void* client, int senderId, const CQMString& text, int, int) override;
    int NeedsDefaultPicture() override { return 1; }
    void OnComponentIdle() override;
    // Ends the worker threads' waits and waits for them.
    void OnSystemStop() override;

    void Connected(int connected) override;

    void OnDwyrnelReply(CQMMSG* message) override;
    void OnDwyrnelTimeout(int senderId) override;

    // 81 for device 2, 82 for 3, 80 for any other.
    static std::uint8_t CategoryByte(int device);

protected:
    void HandleMessage(std::uint8_t code, const std::uint8_t* p, int length) override;

private:
    // Packets with the component's category byte.
    void Send(std::uint8_t code, std::uint8_t parameter);
    void SendBytes(std::initializer_list<std::uint8_t> afterCategory);
    void SendSelect(int discNumber);
    void QueryDiscType();
    void QueryDiscID(int kind);
    void QueryDiscInfo(int kind);

    void OnStatus(const std::uint8_t* p, int length);
    void OnDiscType(const std::uint8_t* p, int length);
    void OnChapters(const std::uint8_t* p, int length);
    void OnLoadedDiscs(const std::uint8_t* p, int length);
    void OnDiscText(const std::uint8_t* p, int length);
    void OnDiscID(const std::uint8_t* p, int length);
    // The disc a report names in p[0..1]; null when the report is short or the disc not listed.
    CDisc* ReportedDisc(const std::uint8_t* p, int length);

    void UpdateSlot(int slot, int loaded, const CQMString& title, const CQMString& genre);
    void SetDiscGenre(CDisc& disc, const CQMString& genre);
    void SaveIfIdentified(const CDisc& disc);
    bool HasCoverArt(const CDisc& disc) const;
    void SeedGenres();

    void StartCheckDisc();
    void StartScanDisc();
    void SelectDiscForScan(int slot, bool first);
    static int CheckDiscThread(void* component);
    static int ScanDiscThread(void* component);
    void RunScan();
    // A wait of the worker threads, from a tick on, that the component's end cuts short; false
    // when it did.
    bool Pause(std::uint32_t since, std::uint32_t ms);
    bool Stopping();
    void Started(CQMThread* thread);

    CExtendedDiscList m_discList;
    CExtendedGenreList m_genreList;
    // Guards both lists: the comm thread, the scan thread, the core's requests and the gateway's
    // replies all reach them.
    CQMCritical m_listLock;
    CQMEvent m_scanEvent;
    CQMEvent m_stopEvent{true};
    std::atomic<int> m_nScannedDisc{0};
    std::uint32_t m_nSelectedSince = 0;  // the scan thread's own
    std::atomic<std::uint32_t> m_nCheckDiscSince{0};
    std::atomic<int> m_bScanning{0};
    std::atomic<int> m_bScanAll{0};
    int m_bReloadPending = 0;
    int m_nIDRemaining[2] = {0, 0};
    std::vector<CQMThread*> m_threads;
    CQMThread* m_pScanThread = nullptr;
    CQMCritical m_threadLock;
};
