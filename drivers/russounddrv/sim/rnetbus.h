// Simulated devices: an RNET bus (19200 8N1) with Russound zone controllers, tuners and a
// peripheral, from their side of the line. Messages are F0, address, type, paths, body, a 7-bit
// checksum and F7, with every byte above 7F after the start sent as F1 and its complement.
// Controllers (by id, controller number - 1) keep zones (power, source, volume 0-50, bass and
// treble 0-20, loudness) that events and set-data messages change and requests read back;
// all-zone information waits for an acknowledgement. Tuners (on zone 7D, by id) take keypad keys
// and a number keyed in after key 23, and show it as a display text. The bus can split what it
// sends, put noise before it, or fall silent.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

class RNETBus : public WireDevice {
public:
    using Bytes = std::vector<std::uint8_t>;
    struct Zone {
        int power = 0;
        int source = 0;
        int volume = 20;
        int bass = 10;
        int treble = 10;
        int loudness = 0;
        int partyMode = 0;
        std::vector<int> keys;      // keypad keys and transport keys the zone got
        std::string keypadText;     // the last text shown on its keypads
    };
    struct Tuner {
        std::vector<int> keys;
        int on = 0;
        std::string band = "FM";
        std::string entry;          // the digits keyed in since key 23
        bool entering = false;
    };

    explicit RNETBus(int controllers = 1, int zones = 6);

    std::map<int, std::vector<Zone>> controllers;
    std::map<int, Tuner> tuners;
    // Every message the bus took, unescaped (start to end byte), and those with a bad checksum.
    std::vector<Bytes> messages;
    int badChecksums = 0;
    int acknowledgements = 0;
    // Bytes the bus took and put on the line; answers still to go.
    std::size_t bytesIn = 0;
    std::size_t bytesOut = 0;
    bool Pending() const { return !m_later.empty(); }
    // Answers go in two pieces, one turn of the line apart; noise goes before each answer.
    bool split = false;
    std::string noise;
    // The bus answers requests (set false: it takes messages and says nothing).
    bool answering = true;
    // Source selects the controllers miss, as while they power a zone up.
    int missSelects = 0;

    Zone& ZoneAt(int controller, int zone) { return controllers.at(controller).at(static_cast<std::size_t>(zone)); }
    int Count(std::uint8_t type) const;

    // A message as it goes on the line, from its bytes after F0 up to the last body byte.
    static std::string Frame(const Bytes& unescaped);
    // Messages the devices send on their own.
    static std::string TunerText(int tunerId, int field, const std::string& text);
    static std::string PeripheralText(int rnetId, int field, const std::string& text, int dataLength = -1);
    static std::string StatusVolume(int controller, int zone, int level);
    static std::string StatusSource(int controller, int zone, int source);
    static std::string KeypadKey(int controller, int zone, int key);
    static std::string SourceKeypadKey(int controller, int zone, int keypad, int x);
    static std::string MenuChange(int controller, int zone, int layout);
    static std::string MenuText(int controller, int zone, int row, int layout, const std::string& text);
    std::string AllZone(int controller, int zone, int logicalId);
    // A controller's reply to a zone value request (item 01 volume, 02 source, 06 power).
    static std::string ZoneValue(int controller, int zone, int item, int value, int keypad = 0x70);

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

private:
    std::string Take(const Bytes& message);
    std::string Request(const Bytes& m);
    void Event(const Bytes& m);
    void SetData(const Bytes& m);
    void TunerKey(int id, int key);
    std::string Out(const std::string& bytes);

    std::string m_pending;
    std::deque<std::string> m_later;
};

}  // namespace qmtest
