#pragma once
#include <functional>
#include <string>
#include <string_view>

// One message for the B&K DIP link, "(address,command,body;)" as it goes out, with the pacing the
// link gives it and the key by which a later message of the same kind replaces it unsent. The
// queue that holds it owns it.
class CBKDIPMessage {
public:
    static constexpr std::size_t kMaxText = 256;
    static constexpr int kNoKey = -2;

    // The text as given (cut to 256 characters).
    explicit CBKDIPMessage(std::string_view text);
    // The text with the unit address (0..9) written as one digit over its second character.
    CBKDIPMessage(int address, std::string_view text);

    const std::string& Text() const { return m_text; }
    int Length() const { return static_cast<int>(m_text.size()); }

    int m_nKey = kNoKey;
    int m_nReplyTimeout = 0;  // how long the link waits for a reply after sending it (0: none)
    int m_nGap = 0;           // how long the link keeps quiet after sending it

private:
    std::string m_text;
};

// Text helpers for DIP message bodies.
namespace bkdip {

// Two uppercase hex digits of a value 0..255 ("0A", "FF"); empty for any other value.
std::string Hex2(int value);
// Writes Hex2(value) over the text at the position, when it fits.
void PutHex2(std::string& text, std::size_t position, int value);
// At most 10 characters as hexadecimal; a character that is no hex digit counts as 0 in its place.
int ReadHex(std::string_view text);

// One "key=value" item at a position: the key (at most 4 hex characters before "="), the value
// (at most 4 hex characters up to "," or the end; -1 when it is a quoted text, which goes to the
// text buffer), and where reading stopped (after the "," that ends the item). Without "=" the
// item is reported and ok is false.
struct CDIPItem {
    bool ok = false;
    int key = 0;
    int value = -1;
    std::size_t next = 0;
};
CDIPItem ParseDIPItem(std::string_view text, std::size_t position, std::string* quoted = nullptr);

// A body's group (up to its first ",") and its items after that ",".
struct CBody {
    std::string_view group;
    std::string_view items;
};
CBody SplitBody(std::string_view body);

// Every item of a list in turn, with its quoted text; an item without "=" is reported and ends
// the list.
void ForEachItem(std::string_view items, const std::function<void(const CDIPItem&, const std::string&)>& take);

// A zone's parameters, "Pzz=FF," and the items: the zone number and the items, or ok false when
// the body does not start so.
struct CZoneParameters {
    bool ok = false;
    int zone = -1;
    std::string_view items;
};
CZoneParameters ParseZoneParameters(std::string_view body);

// The text with the zone id over every "zz" and the value over every "xx", as two hex digits.
std::string Fill(std::string_view text, int zoneId, int value = 0);

// The replacement key of a zone's volume, bass or treble command: one kind does not drop
// another's queued command.
enum KeyKind { kVolumeKey, kBassKey, kTrebleKey };
inline int ZoneKey(int zoneId, KeyKind kind) { return zoneId * 4 + kind; }

}  // namespace bkdip
