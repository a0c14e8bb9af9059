#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drivers/korbixdrv/sim/keypadflash.h"
#include "drivers/korbixdrv/sim/n47bamplifier.h"
#include "drivers/korbixdrv/sim/w3434fmatrix.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// A BQ2 bus converter on a pseudo-terminal (57600 8N1) as the controller meets it, with keypads
// on the bus behind it. Every frame is A4, then escaped (A4 as 1B 53, 1B as 1B 1B) the type, the
// count (bytes that follow, checksum included), the payload and a checksum making the 8-bit sum
// of type, count, payload and checksum 0.
//   from the controller   type 0 bus mode [mode 0 0]; type 5 token [dest sub payload...],
//                         answered by a command-done (type 2) each; type 8 with no payload enters
//                         the boot loader (A4 A4), where 'R' is answered 'R' 'a' and restarts it
//   to the controller     type 0 power-on report [a b c d] (or [] or nothing, as set); type 2
//                         command done; type 9 pause notice; type 8 bus messages of the keypads:
//                         [254, 128 + address, 0, code, ...]
// Keypads: the census token (254/127 [0 0]) has every keypad with an address report its screen
// (code 0: [254, 128 + a, 0, 0, configuration, width, 0, height]); a keypad without an address
// asks for one (code 6 from address 126, its 16 identity bytes from payload byte 7) when told to,
// takes the one the token 254/126 [0 9 0 1 n] gives it and then reports its screen; it draws
// what the tokens to its own sub-address 128 + n carry (Keypad::drawing), and its flash
// (keypadflash.h) answers the memory reads of tokens to 254/n, the command messages (type 1)
// whose first byte is n and the block writes (type 2, counted [n 0xE2 L0 L1 L2], then L raw
// bytes). A touch sends [254, 128 + n, 0, 3, touch x, touch y, screen x, screen y] (16 bits
// each, LSB first), its release [254, 128 + n, 0, 5]. In the boot loader (after type 8) 'E' is
// answered 'E' 'a'; 'P' and [0 P0 P1 P2] 'P', then 'c' before each of the P pages of 256
// bytes and 'a' after them; 'V' and the same four bytes 'V' and 'a' when the image's last two
// bytes are the CRC-16 of the rest; 'R' 'R' 'a', restarting with bootVersion once an image
// was verified. Behind it
// the N47B amplifier (n47bamplifier.h) takes the tokens to 255, the command messages (type 1,
// answered with replies of type 6) and the long write (type 2: A4, then escaped the type, the
// destination, the command, a length word (LSB first) counting the bytes after it, those bytes
// and the checksum). The W3434F matrix units (w3434fmatrix.h) take the tokens to 255 that are
// theirs and the command messages and long writes to destinations 0x53 to 0x62. State is read
// and changed under Lock().
class BQ2Simulator : public WireDevice {
public:
    struct Keypad {
        std::array<std::uint8_t, 16> identity{};
        int address = 0;  // 0: none yet
        int configuration = 3;
        int width = 220;
        int height = 176;
        // Drawing: the tokens to 254/128 + address carry packets of a header byte (bits 0-5 a
        // sequence number, 0x40 the last packet of a message, 0x80 a packet going on with the
        // command of the one before) and command bytes, which the keypad puts back together.
        std::vector<std::uint8_t> drawing;
        std::vector<std::vector<std::uint8_t>> messages;  // the command bytes of each whole message
        std::vector<std::uint8_t> headers;               // of every drawing packet, in order
        KeypadFlash flash;
        bool answersMemory = true;
    };
    struct Frame {
        std::uint8_t type = 0;
        std::vector<std::uint8_t> payload;  // without count and checksum
    };

    BQ2Simulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    // Not under Lock(): bytes at once from the converter's side.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    void PowerOn();
    void Pause();
    // A keypad without an address asks for one.
    void Announce(std::size_t keypad);
    // Not under Lock(): a touch of keypad N at a point of the touch surface (0 to 1000) and of
    // the screen (0xFFFF off it), and its release.
    void Touch(std::size_t keypad, int x, int y, int screenX, int screenY);
    void Release(std::size_t keypad);
    void SetAnswering(bool on) { m_wire.SetAnswering(on); }
    // Not under Lock(): the status and sense records of a chassis, as the amplifier sends them.
    void SendReport(int chassis);
    // Not under Lock(): a matrix unit's counter block after all its sub-tags changed.
    void SendMatrixChange(int unit);
    // Not under Lock(): a line of the remote control ("poweron", "pause", "announce 0",
    // "keypad", "silent", "answer", "report 0", "sense 0 5", "matrix 0", "audio 0 3 1"); false
    // when it is not taken.
    bool Remote(const std::string& line);

    // The frame of a message as the converter sends it.
    static std::string Encode(std::uint8_t type, const std::vector<std::uint8_t>& payload);

    // Under Lock():
    // The firmware version reported at power-on: none for an empty report, and no report at all
    // when reporting is off.
    std::optional<std::array<std::uint8_t, 4>> version{{1, 0, 2, 4}};
    bool reports = true;
    std::vector<Keypad> keypads;
    N47BAmplifier amplifier;
    W3434FMatrix matrix;
    std::vector<Frame> frames;  // every frame the controller sent, in order
    int reboots = 0;
    int Count(std::uint8_t type) const;
    // Taken from the controller without a frame (boot loader letters).
    std::string raw;
    // The boot loader's image as the pages brought it, and the version a verified one installs.
    std::vector<std::uint8_t> bootImage;
    std::array<std::uint8_t, 4> bootVersion{1, 0, 2, 5};
    Keypad* KeypadAt(int address);

    std::string Receive(const std::string& bytes) override;

private:
    std::string Answer(const Frame& frame);
    std::string Census();
    // A long write's frame from after its type byte; false while it is not all in.
    bool TakeLongWrite(std::size_t* at, Frame* frame);
    std::string Encoded(const std::vector<BusReply>& replies) const;
    std::string Report(const Keypad& keypad) const;
    std::string PowerOnReport() const;

    // The boot loader's bytes taken from m_pending; false while a command is not all in.
    bool BootLoader(std::string& out);
    // A keypad's block write from after its type byte; false while it is not all in.
    bool TakeBlockWrite(std::size_t* at, std::string& out);
    void SendFromKeypad(std::size_t keypad, std::vector<std::uint8_t> message);

    std::string m_pending;
    bool m_bBootLoader = false;
    bool m_bImageVerified = false;
    std::size_t m_nPagesDue = 0;
    DeviceWire m_wire;
};

}  // namespace qmtest
