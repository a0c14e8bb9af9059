#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drivers/bkdrv/bkdipmessage.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/runtime/traceproducer.h"

// The B&K CK1.2 wall keypads of a CT610 system. The keypad talks to no device: it reads the page
// file the keypads' own setup tool writes, and keeps per keypad device its name, pages and button
// texts, which the CT610 answers the panels' keypad page questions from. It also builds the two
// messages of a button press.
class CBKCK12Keypad : public CAudioKeypad, public CTraceProducer {
public:
    static constexpr int kSlots = 22;
    static constexpr int kMainSlot = 0;
    static constexpr int kFavouritesSlot = 21;
    static constexpr int kButtons = 10;
    static constexpr int kMaxPage = 4;
    static constexpr std::size_t kButtonChars = 11;
    static constexpr const char* kPageFile = "c:\\FILES\\B&K\\FJ40Config.mxf";

    struct CPage {
        int number = 0;
        std::array<std::string, kButtons> buttons;
    };
    struct CDevice {
        int slot = 0;
        std::string name;
        std::vector<CPage> pages;
        CPage* Page(int number);
    };
    using CTable = std::array<std::unique_ptr<CDevice>, kSlots>;

    explicit CBKCK12Keypad(CSystemComponentDef* def);

    void OnComponentInit() override;
    int TabletPageType() override { return 3102; }

    // Reads the page file; nonzero on success (a file that cannot be opened or read leaves the
    // table as it was).
    int ReadConfiguration();
    // Scans a page file's bytes into the table; every marker, jump and text is bounded by the end.
    static void ScanPageFile(const std::uint8_t* bytes, std::size_t length, CTable& table, int& favourites,
                             CTraceProducer& tracer);

    std::string DeviceTitle(int slot) const;
    int PageCount(int slot) const;
    std::string ButtonText(int slot, int page, int button) const;
    void SetCurrentDevice(int device);
    int CurrentDevice() const { return m_nCurrentDevice; }
    int FavouritesDevice() const { return m_nFavourites; }
    // The keypad message inside the unit's "M" set, then the "I" set that sends it.
    std::array<std::unique_ptr<CBKDIPMessage>, 2> BuildButtonMessages(int groups, int device, int page, int command) const;

private:
    CTable m_table;
    int m_nCurrentDevice = -1;
    int m_nFavourites = -1;
};
