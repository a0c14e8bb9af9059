/*
 * Reads a keypad's device, page and button labels from a binary page file and builds the link
 * messages for its buttons. ReadConfiguration loads the file into memory, and ScanPageFile walks
 * it byte by byte, looking for short marker sequences. The scan carries a current device and a
 * current page along, so a label belongs to whatever device and page were announced before it. The
 * lookups then answer from the finished table by slot, page and button, all counted from 0, and
 * BuildButtonMessages needs the favourites slot that the scan found.
 */
#include "drivers/bkdrv/bkck12keypad.h"

#include <cstring>

#include "common/qmfile.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "bkck12keypad";
// The scan stops this many bytes before the end, so reads at small offsets from a marker, such as
// i + 4, stay inside the data.
constexpr std::size_t kMarkerSpan = 12;
constexpr std::size_t kPageNameJump = 12;
constexpr std::size_t kButtonJump = 48;
constexpr std::size_t kPageNameChars = 9;
constexpr std::size_t kVersionChars = 17;

// The text at a position up to its NUL, at most max characters, never past the end.
std::string TextAt(const std::uint8_t* bytes, std::size_t length, std::size_t at, std::size_t max) {
    std::string text;
    for (; at < length && text.size() < max && bytes[at] != 0; ++at) text += static_cast<char>(bytes[at]);
    return text;
}

bool Marker(const std::uint8_t* bytes, std::size_t length, std::size_t at, std::uint8_t a, std::uint8_t b,
            std::uint8_t c) {
    return at + 2 < length && bytes[at] == a && bytes[at + 1] == b && bytes[at + 2] == c;
}

}  // namespace

CBKCK12Keypad::CPage* CBKCK12Keypad::CDevice::Page(int number) {
    for (CPage& page : pages)
        if (page.number == number) return &page;
    return nullptr;
}

CBKCK12Keypad::CBKCK12Keypad(CSystemComponentDef* def) : CAudioKeypad(def), CTraceProducer(def->TypeName()) {}

void CBKCK12Keypad::OnComponentInit() { ReadConfiguration(); }

int CBKCK12Keypad::ReadConfiguration() {
    Trace("\nRead CK1.2 Keypad configuration file...");
    CQMFile file{CQMString(kPageFile)};
    if (!file.Open(CQMFile::kRead, 1, 0, 128)) {
        Trace("Failed to open CK1.2 Keypad configuration file.");
        return 0;
    }
    const int length = file.GetLength();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(length, 0)));
    // An empty file skips the read and counts as success, which leaves an empty table.
    const int read = length > 0 ? file.ReadBytes(bytes.data(), length) : 1;
    file.Close();
    if (length < 0 || !read) {
        Trace("Failed reading CK1.2 Keypad configuration file.");
        return 0;
    }
    // The scan fills a local table, and the failures above have already returned, so a file that
    // can't be read leaves the former labels in place.
    CTable table;
    int favourites = -1;
    ScanPageFile(bytes.data(), bytes.size(), table, favourites, *this);
    m_table = std::move(table);
    m_nFavourites = favourites;
    m_nCurrentDevice = 0;
    Trace("Succeeded reading CK1.2 Keypad configuration file.");
    return 1;
}

void CBKCK12Keypad::ScanPageFile(const std::uint8_t* bytes, std::size_t length, CTable& table, int& favourites,
                                 CTraceProducer& tracer) {
    for (auto& device : table) device.reset();
    CDevice* device = nullptr;
    CPage* page = nullptr;
    int pageNumber = -1;
    // A page of the current device, found or added.
    auto selectPage = [&](int k) {
        // The same page can be announced twice, by a tag and by its name; the second time changes
        // nothing. Pages before any accepted device are ignored.
        if (k < 0 || k > kMaxPage || k == pageNumber || !device) return;
        page = device->Page(k);
        if (!page) {
            tracer.Trace(" ** Page %d **", k + 1);
            device->pages.push_back(CPage{k, {}});
            // Adding a page can move the others in memory, so the pointer is taken afresh from the
            // vector.
            page = &device->pages.back();
        }
        pageNumber = k;
    };
    // The length is tested first because the subtraction is unsigned and would wrap to a huge
    // limit for a short file.
    for (std::size_t i = 0; length > kMarkerSpan && i < length - kMarkerSpan; ++i) {
        if (bytes[i] == 0x11 && (bytes[i + 1] == 0x11 || bytes[i + 1] == 0x10) && bytes[i + 2] == 0x70) {
            const int id = bytes[i + 4];
            tracer.Trace("*** New Device, ID %02xh ***", id);
            // All three are cleared before the id is checked, so labels after a rejected id don't
            // land in the previous device.
            page = nullptr;
            pageNumber = -1;
            device = nullptr;
            // Ids 20 and 21 are the main and favourites devices; the rest move up by one, so id 0
            // takes slot 1 and id 19 takes slot 20.
            const int slot = id == 20 ? kMainSlot : (id == 21 ? kFavouritesSlot : id + 1);
            if (id > 21) {
                AssertWrap(kSource, 605);
            } else {
                // A repeated id raises the assertion, and the later device replaces the earlier
                // one.
                if (table[slot]) AssertWrap(kSource, 609);
                table[slot] = std::make_unique<CDevice>();
                device = table[slot].get();
                device->slot = slot;
                if (slot == kFavouritesSlot) favourites = kFavouritesSlot;
                if (slot == kMainSlot) device->name = "MAIN";
                else if (slot == kFavouritesSlot) device->name = "FAV";
                else if (CDevice* main = table[kMainSlot].get()) {
                    // The main device's buttons name the other devices: slot 3 is button 2 of page
                    // 0, and slot 11 is button 0 of page 1. This works only if the main device and
                    // its labels come earlier in the file.
                    CPage* names = main->Page(slot <= 10 ? 0 : 1);
                    if (names) device->name = names->buttons[static_cast<std::size_t>(slot <= 10 ? slot - 1 : slot - 11)];
                } else {
                    AssertWrap(kSource, 640);
                }
                tracer.Trace(" %s", device->name.c_str());
                tracer.Trace(" device ID %d", slot);
            }
        }
        if (Marker(bytes, length, i, 0x12, 0x00, 0x70)) {
            const int k = bytes[i + 4];
            tracer.Trace("-Page Tag %d  %x", k + 1, static_cast<unsigned>(i));
            selectPage(k);
        }
        if (Marker(bytes, length, i, 0x16, 0x00, 0x70)) {
            i += kPageNameJump;
            if (i >= length) break;
            if (length - i >= 6 && std::memcmp(bytes + i, "Page", 4) == 0) {
                // The digit follows "Page" and one more character, so "Page 1" gives page 0.
                const int k = bytes[i + 5] - '1';
                const std::string name = TextAt(bytes, length, i, kPageNameChars);
                tracer.Trace("-%s  %x", name.c_str(), static_cast<unsigned>(i));
                i += name.size();
                if (i >= length) break;
                selectPage(k);
            }
        }
        if (Marker(bytes, length, i, 0x13, 0x00, 0x40) || Marker(bytes, length, i, 0x13, 0x00, 0x00)) {
            // The button number counts from 1; 0 marks no button and doesn't move the scan.
            const int n = i + 6 < length ? bytes[i + 6] : 0;
            if (n >= 1) {
                // The label starts 48 bytes after the marker. The jump can pass the end, and the
                // check after it also protects the unsigned length - i further down.
                i += kButtonJump;
                if (i >= length) break;
                // A number that is too high, or a label without a page, is skipped with nothing
                // stored.
                if (n <= kButtons && page) {
                    std::string& text = page->buttons[static_cast<std::size_t>(n - 1)];
                    text = TextAt(bytes, length, i, kButtonChars);
                    tracer.Trace(" .%d %s", n - 1, text.c_str());
                }
            }
        }
        if (length - i >= 7 && std::memcmp(bytes + i, "Version", 7) == 0)
            tracer.Trace("%s", TextAt(bytes, length, i, kVersionChars).c_str());
    }
}

std::string CBKCK12Keypad::DeviceTitle(int slot) const {
    // A slot out of range or without a device gives an empty title.
    return slot >= 0 && slot < kSlots && m_table[static_cast<std::size_t>(slot)] ? m_table[static_cast<std::size_t>(slot)]->name
                                                                                  : std::string();
}

int CBKCK12Keypad::PageCount(int slot) const {
    return slot >= 0 && slot < kSlots && m_table[static_cast<std::size_t>(slot)]
               ? static_cast<int>(m_table[static_cast<std::size_t>(slot)]->pages.size())
               : 0;
}

std::string CBKCK12Keypad::ButtonText(int slot, int page, int button) const {
    CDevice* device = slot >= 0 && slot < kSlots ? m_table[static_cast<std::size_t>(slot)].get() : nullptr;
    CPage* found = device ? device->Page(page) : nullptr;
    if (!found) {
        // A missing device or page raises the assertion and gives an empty text, as does a button
        // out of range below.
        AssertWrap(kSource, 251);
        return {};
    }
    if (button < 0 || button >= kButtons) {
        AssertWrap(kSource, 83);
        return {};
    }
    return found->buttons[static_cast<std::size_t>(button)];
}

void CBKCK12Keypad::SetCurrentDevice(int device) {
    // Numbers above 20 or beyond the table fall back to device 0.
    m_nCurrentDevice = device > 20 || device >= kSlots ? 0 : device;
}

std::array<std::unique_ptr<CBKDIPMessage>, 2> CBKCK12Keypad::BuildButtonMessages(int groups, int device, int page,
                                                                                int command) const {
    int group = 0;
    // Only the lowest of the six group bits is used: groups 6 gives group 2. With none set, group
    // stays 0.
    for (int bit = 0; bit < 6; ++bit)
        if (groups & (1 << bit)) {
            group = 1 << bit;
            break;
        }
    const bool favourites = m_nFavourites >= 0 && device == m_nFavourites;
    std::string deviceText = device == 0 ? "M" : (favourites ? "F" : "D" + std::to_string(device).substr(0, 4));
    int button = 0;
    // Command 5023 on page 1 gives 3 + 10 + 36 = 49 for an ordinary device and 3 + 10 + 1 = 14 for
    // favourites. Commands not matched here leave button 0.
    if (command >= 5020 && command <= 5029) button = (command - 5020) + 10 * page + (favourites ? 1 : 36);
    else if (command == 5034) button = 1;
    else if (command == 5035) button = 2;
    // The page counts from 0 in the table but from 1 in the message, so page 1 is written as P2.
    const std::string inner = "(FF,K," + deviceText + ",P" + std::to_string(page + 1) + ",B" + std::to_string(button) + ";)";
    const std::string zz = bkdip::Hex2(group);
    std::array<std::unique_ptr<CBKDIPMessage>, 2> messages;
    // The keypad command travels as quoted text in item 5, with the group in item 4. The numbers
    // 64 and F9 appear in both messages and have to be changed together.
    messages[0] = std::make_unique<CBKDIPMessage>("(00,S,M0=FA,0=64,1=F9,4=" + zz + ",5=\"" + inner + "\";)");
    messages[1] = std::make_unique<CBKDIPMessage>("(00,S,I,64=F9;)");
    return messages;
}
