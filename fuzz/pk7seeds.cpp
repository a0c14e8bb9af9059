// The handheld remote's datagrams for the frame target, as its simulator sends them: the
// answers to the controller's streams, a stream of its own opened and its messages, keep-alives,
// and frames cut over datagrams or sharing one.
#include <string>

#include "drivers/pk7drv/sim/pk7remotesimulator.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

namespace {

using Sim = qmtest::PK7RemoteSimulator;

std::string Le32(std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Le16(std::uint16_t v) { return std::string{char(v), char(v >> 8)}; }
// The target's first byte: which reader takes the file.
std::string Reader(int reader) { return std::string(1, static_cast<char>(reader)); }
// A stored file string as the buffered file writes 8-bit text: its byte count, then the bytes.
std::string FileString(const std::string& text) { return Le32(static_cast<std::uint32_t>(text.size())) + text; }
// A record's 8-bit string: its byte count, then the bytes padded to a whole word.
std::string RecordString(const std::string& text) { return FileString(text) + std::string((4 - text.size() % 4) % 4, '\0'); }

std::string Frame(std::uint8_t stream, std::uint8_t sequence, const std::vector<std::uint8_t>& payload = {}) {
    return Sim::Encode({stream, sequence, payload});
}

}  // namespace

void WritePK7Seeds(const std::filesystem::path& root) {
    WriteSeed(root, "pk7drv_frames", "answers", LengthLedPieces({Frame(0, 2), Frame(0, 3), Frame(5, 1), Frame(0, 0), Frame(5, 2)}));
    WriteSeed(root, "pk7drv_frames", "inbound",
              LengthLedPieces({Frame(0x80, 0), Frame(0x80, 1, {6, 0, 21}), Frame(0x80, 1, {6, 0, 21}) + Frame(0x80, 2, {7, 0, 21}),
                               "$\x7E", Frame(0x80, 3, {9, 0, 5, 2, 0x1B, 0x24, 0x7E}).substr(1)}));
    WriteSeed(root, "pk7drv_frames", "cut", Chunked("$$" + Frame(0x81, 0) + "junk" + Frame(0x81, 1, std::vector<std::uint8_t>(600, 0x24)), 200));
    // A picture's record and a font's (two glyphs), then a font pack's record.
    const std::string picture = FileString("PLAY") + Le32(8) + Le32(0) + Le32(48) + Le32(32) + Le32(0) + "PIXELS!!";
    const std::string font = FileString("16") + Le32(4) + Le32(8) + Le32(0) + Le32(0) + Le32(2) + Le16('A') + Le16(' ') + Le16(5) +
                             Le16(3) + "BITS";
    // The music records: a list's status, its row count with letter counts (one cut short), a
    // service level with a skipped pair and three entries, and its first row's two answers.
    const auto record = [](int selector, const std::string& fields) { return std::string(1, static_cast<char>(selector)) + fields; };
    std::string letters;
    for (int i = 0; i < 27; ++i) letters += Le32(1);
    const std::string level = Le32(0) + Le32(1) + Le32(3) + RecordString("x") + Le32(3) + Le32(10) + Le32(0x401) + RecordString("Folder") +
                              Le32(11) + Le32(6) + RecordString("Song") + Le32(12) + Le32(9) + RecordString("Hidden");
    const std::string lists =
        LengthLedPieces({record(0, Le32(50) + RecordString("Half")), record(1, Le32(27) + letters), record(1, Le32(3) + Le32(2)),
                         record(7, level), record(13, Le32(1) + Le32(2) + Le32(3) + RecordString("Row	By")), record(14, RecordString("Only"))});
    // The remote's lists and the keypads' take the same records.
    WriteSeed(root, "pk7drv_musicrecords", "lists", lists);
    WriteSeed(root, "korbixdrv_musicrecords", "lists", lists);
    WriteSeed(root, "pk7drv_resources", "withdata", Reader(0) + picture + font);
    WriteSeed(root, "pk7drv_resources", "withoutdata", Reader(1) + picture + font);
    WriteSeed(root, "pk7drv_resources", "fontpack", Reader(2) + Le32(2) + Le16('A') + Le16(5) + Le16(' ') + Le16(3) + Le32(4) + "BITS");
    WriteSeed(root, "pk7drv_resources", "manifest",
              Reader(3) + Le32(1) + Le32(2) + Le32(48) + Le32(32) + Le32(100) + Le32(0) + FileString("PLAY") + FileString("C:\\PLAY.PNG"));
    const std::string manifest = Le32(1) + Le32(3) + Le32(0) + Le32(0) + Le32(100) + Le32(0) + FileString("") + FileString("C:\\FONTS.PAK");
    WriteSeed(root, "pk7drv_resources", "resourcefile", Reader(4) + Le32(369) + manifest + std::string(16, '\x5A') + Le32(2) + picture + font);
    WriteSeed(root, "pk7drv_resources", "resourcefileheaders", Reader(5) + Le32(369) + manifest + std::string(16, '\x5A') + Le32(2) + picture + font);
    WriteSeed(root, "pk7drv_resources", "fontpackfile",
              Reader(6) + Le32(2) + Le32(16) + Le32(0) + Le32(1) + Le16('A') + Le16(5) + Le32(4) + "BITS" + Le32(20) + Le32(4) + Le32(0) + Le32(0));
    // The neighbour table the server looks remotes' hardware addresses up in: a complete entry, an
    // incomplete one (zeros) and lines that are not entries.
    WriteSeed(root, "arptable", "table",
              "IP address       HW type     Flags       HW address            Mask     Device\n"
              "127.0.0.2        0x1         0x2         00:11:22:33:44:55     *        lo\n"
              "192.168.1.9      0x1         0x0         00:00:00:00:00:00     *        eth0\n"
              "fe80::1          0x1         0x2         00:11:22:33:44:5\n"
              "10.0.0.1 0x1 0x2 00:11:22:33:44:55:66 * eth0\n");
    // The remote's messages, whole and cut short: power and wake (with a firmware version), touches,
    // a key held and let go, a keep-alive, requests of each kind and an unknown one, drawing
    // reports, status, hash checks and link measurement.
    Sim::Digest digest{};
    digest.fill(0x5A);
    const std::vector<std::vector<std::uint8_t>> messages = {
        Sim::Bare(Sim::kPowerUp), Sim::WakeUp(0x01020304), Sim::Touch(Sim::kTouchDown, 31000, 31000), Sim::Touch(Sim::kTouchUp, 0, 0),
        Sim::Button(Sim::kButtonDown, 52), Sim::Button(Sim::kButtonDown, 50), Sim::Bare(Sim::kButtonKeepAlive),
        Sim::Button(Sim::kButtonUp, 50), Sim::Button(Sim::kButtonDown, 61), Sim::Button(Sim::kButtonUp, 61),
        Sim::Ask(5, Sim::kConfigHash), Sim::Ask(6, Sim::kResourceBlock, digest), Sim::Ask(7, Sim::kFirmware), {9, 0, 8, 9},
        Sim::DrawingShown(3), Sim::Status(0, 80), Sim::Status(2, 70), Sim::HashCheck(digest), Sim::Bare(Sim::kMeasureStart),
        Sim::Bare(Sim::kMeasureStop), Sim::Bare(Sim::kSleep), {42}};
    std::string whole, cut;
    for (const auto& message : messages) {
        whole += static_cast<char>(message.size()) + std::string(message.begin(), message.end());
        const std::size_t half = message.size() / 2;
        cut += static_cast<char>(half) + std::string(message.begin(), message.begin() + static_cast<std::ptrdiff_t>(half));
    }
    WriteSeed(root, "pk7drv_messages", "whole", whole);
    WriteSeed(root, "pk7drv_messages", "cut", cut);
    WriteSeed(root, "pk7drv_frames", "damaged",
              LengthLedPieces({Sim::Encode({0x80, 1, {1, 2}}, true), std::string("$\x80\x01\xFF\xFF", 5), std::string("$\x80\x01\x20\x00", 5)}));
}
