// The zones of the simulated F.Series server: each keeps its transport state, times, shuffle and
// repeat, volume, play queue and position and the id of the song playing; it applies the command
// records the controller sends (transport, shuffle, repeat, jumps, list navigation, the file a
// firmware-2 server plays), logs them,
// and reports its state in the server's frames for its zone byte (0xF1 to 0xF4).
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace qmtest {

struct RequestZone {
    static constexpr int kStopped = 1;
    static constexpr int kPlaying = 2;
    static constexpr int kPaused = 3;

    int transport = kStopped;
    int elapsed = 0;
    int length = 0;
    bool shuffle = false;
    int repeat = 0;  // 0 off, 1 repeat, 2 continuous
    int volume = 0;
    std::vector<int> queue;  // media ids
    int position = 0;        // 1-based; 0 with an empty queue
    int songId = 0;
    // Where a jump ("0" 0x22, then "F" / "E") points before "0" 0x8D plays it.
    int cursor = 0;
    // The file a firmware-2 server was told to play ("M"), as the record names it.
    std::string file;
};

class RequestZones {
public:
    // A frame of the server: the bytes, then 0xFF 0xFB.
    static std::string Frame(const std::string& bytes);
    // "2" 0x11 code, the value as the byte or the little-endian int32, the zone byte.
    static std::string ByteReport(int code, int value, int zoneByte);
    static std::string IntReport(int code, int value, int zoneByte);
    // A text report: the three header bytes, the text and the zone byte.
    static std::string TextReport(const std::string& header, const std::string& text, int zoneByte);
    // "7" 0x01: the now-playing art path.
    static std::string ArtPathReport(const std::string& path, int zoneByte);
    // "6": power state and volume.
    static std::string PowerReport(int power, int volume, int zoneByte);

    // Takes the controller's bytes: every complete record is applied and logged; the frames the
    // zones answer with (their whole state, after each zone command) are given.
    std::string Take(const std::string& bytes);
    // Every record taken, in order, and those of one zone.
    std::vector<std::string> Log();
    std::vector<std::string> ZoneLog(int zoneByte);

    // The zone's state as the frames report it.
    std::string Report(int zoneByte);
    RequestZone Zone(int zoneByte);
    void SetZone(int zoneByte, const RequestZone& zone);
    // The queue orders of the web interface: tracks queued (played from the first at once when
    // play), and one removed (false when it was not queued).
    void Queue(int zone, const std::vector<int>& ids, bool play);
    bool Remove(int zone, int id);
    // The transport orders of a firmware-4 server's web interface: "stop", or "pause", which
    // pauses a playing zone and plays a paused one; false for another order or zone.
    bool Transport(int zone, const std::string& command);

    // A zone command is answered with a stop, as when the server stops on its own.
    std::atomic<bool> stopAfterCommand{false};
    // Zone commands are answered with the zone's report (off: silent).
    std::atomic<bool> reportAfterCommand{false};

private:
    RequestZone* At(int zoneByte);
    std::string ReportLocked(int zoneByte);
    void Apply(const std::string& record);

    std::mutex m_mutex;
    std::array<RequestZone, 4> m_zones;
    std::vector<std::string> m_log;
    std::string m_pending;
};

}  // namespace qmtest
