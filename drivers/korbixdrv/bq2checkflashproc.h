#pragma once
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "drivers/korbixdrv/korbixproc.h"

class CFlashBlock;
class CKorbixMsg;
class CUKOQM;

// Brings one keypad's flash up to date on the bus's comm thread, with the bus's tokens held: its
// firmware when older than the newest file, else the blocks of its resource sets whose trailing
// checksum the keypad holds otherwise (every block holding data with writeAll). Each block goes
// compressed, between unlocks: erase, write, verify, up to five times. Messages read meanwhile go
// to the bus layer's queue, so that no touch is lost.
class CBQ2CheckFlashProc : public CKORBIXProc {
public:
    static constexpr int kMaxSets = 32;
    static constexpr int kMaxWrites = 1000;
    static constexpr int kAttempts = 5;
    // Keypad commands.
    static constexpr std::uint8_t kUnlockCommand = 0x55;
    static constexpr std::uint8_t kPrepare = 8;
    static constexpr std::uint8_t kErase = 0xC2;
    static constexpr std::uint8_t kVerify = 0xC1;
    static constexpr std::uint8_t kWrite = 0xE2;
    static constexpr std::uint8_t kReboot = 5;
    static constexpr std::uint8_t kMemoryRead = 12;
    static constexpr std::uint8_t kMemoryDump = 8;
    // Reply codes.
    static constexpr int kDone = 1, kRefused = 2, kWritten = 3, kVerified = 4, kErased = 5, kMemoryError = 6, kTryAgain = 7;
    static constexpr std::uint32_t kVersionAddress = 0x8004;
    static constexpr std::uint32_t kFirmwareBase = 0x80008000;
    // A keypad image ends below the first resource block.
    static constexpr std::uint32_t kFirmwareEnd = 0x8003E000;

    // The limits of a wait for a reply: each receive, and all of them.
    struct Waits {
        std::uint32_t perReceiveMs;
        std::uint32_t totalMs;
    };
    static Waits EraseWaits(int regionLength);
    static Waits VerifyWaits(int regionLength);

    CBQ2CheckFlashProc(CUKOQM* keypad, bool writeAll);
    ~CBQ2CheckFlashProc() override;
    void AddSet(int set);
    bool Start(CKorbixI* bus) override;
    bool IsFor(CSystemComponent* component) override;

private:
    struct Entry {
        int set;
        int index;
    };
    std::optional<std::uint32_t> ReadDWORD(std::uint32_t address);
    // 0 no answer, 1 the same, 2 a mismatch.
    int CheckBlock(const CFlashBlock& block);
    bool WriteFlashBlock(const CFlashBlock& block);
    bool DownloadFirmware(std::uint32_t version);
    bool WriteRegion(std::uint32_t base, int regionLength, const std::vector<std::uint8_t>& stream);
    bool UnlockMemory();
    bool EraseBlock(std::uint32_t base, int regionLength);
    bool VerifyBlock(std::uint32_t base, int regionLength);
    bool WriteBlock(std::uint32_t base, int regionLength, const std::vector<std::uint8_t>& stream);
    void RebootKeypad();
    void Drain();
    bool Survey(std::vector<Entry>& writes);
    bool WriteListed(const std::vector<Entry>& writes);
    bool SendCommand(std::uint8_t command, const std::vector<std::uint8_t>& arguments);
    // The first of the codes the keypad replies within the waits, other messages passed on; -1
    // after a receive timed out (traced), -2 after the whole wait.
    int AwaitReply(const Waits& waits, std::initializer_list<int> codes, const char* timeoutTrace);
    // Erase or verify of a region: the command, then its done code or a failure.
    bool RegionCommand(std::uint8_t command, int done, std::uint32_t base, int regionLength, const Waits& waits);
    bool ShutDown() const;
    std::uint8_t Address() const;

    CUKOQM* m_pKeypad;
    std::shared_ptr<const std::atomic<bool>> m_keypadAlive;
    bool m_bWriteAll;
    std::vector<int> m_sets;
    CKorbixI* m_pBus = nullptr;
    // The write list was full: another check follows for the blocks left.
    bool m_bMore = false;
};
