#pragma once
#include <cstddef>
#include <cstdint>

#include "drivers/korbixdrv/korbixproc.h"

class CBQ2Interface;

// The converter's boot loader jobs, run by the converter interface itself rather than queued.
class CJD6RebootProc : public CKORBIXProc {
public:
    static constexpr std::uint32_t kEntryMs = 500;
    static constexpr std::uint32_t kAnswerMs = 5000;

    // Restarts the converter; 1 on success.
    virtual int Execute(CBQ2Interface* bq2);

protected:
    // Into the boot loader: the empty message of the boot loader's type, then two start bytes.
    static bool EnterBootLoader(CBQ2Interface* bq2);
    // A command letter, echoed, then 'a'.
    static bool Command(CBQ2Interface* bq2, std::uint8_t letter);
};

// The download of new converter firmware through the boot loader: erase, the page count, the
// pages of 256 bytes (the CRC-16 of the image in the last two), verify, restart.
class CJD6FirmwareProc : public CJD6RebootProc {
public:
    static constexpr int kPageBytes = 256;
    // The page count goes in three bytes.
    static constexpr std::size_t kMaxPages = 0xFFFFFF;

    int Execute(CBQ2Interface* bq2) override;
};
