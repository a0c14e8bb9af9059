#pragma once
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The Adcom GFR-700 receiver's side of its RS-232 line (9600 8N1). It takes 4-byte keys "{c1 c2}"
// and answers each with its CR-terminated report lines, then the ">" prompt that it is ready for
// the next key, after a settable delay (or never). Reports: "PWR=ON"/"PWR=OFF", "SOURCE=VID1" to
// "SOURCE=CD", "SOURCE=FM"/"SOURCE=AM", "MUTE=ON"/"MUTE=OFF" (zone 2's led by "RM2"),
// "FM_FREQ=" in 10 kHz and "AM_FREQ=" in kHz. The S query answers every report; the V query the
// version line. At power-up (Banner) it sends its "ADCOM " line. Bytes outside "{...}" are dropped.
class AdcomSimulator : public WireDevice {
public:
    struct Zone {
        bool on = false;
        std::string source = "CD";
        bool muted = false;
        int volumeSteps = 0;  // up keys less down keys
    };

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

    // Device state; under the wire's lock.
    std::array<Zone, 2> zones;
    bool fm = true;
    int fmFrequency = 10110;  // 10 kHz
    int amFrequency = 1010;   // kHz
    // Real time between a key's report lines and its prompt; negative: no prompt at all.
    int promptDelayMs = 0;

    // Every key taken, as its two code bytes, in order.
    std::vector<std::string> keys;
    int Count(const std::string& key) const;

    // Report lines, CR-terminated, for a test to send unasked.
    std::string PowerLine(int zone) const;
    std::string SourceLine(int zone) const;
    std::string MuteLine(int zone) const;
    std::string FrequencyLine() const;
    std::string StatusLines() const;
    static std::string Banner() { return "ADCOM GFR-700\r"; }

private:
    std::string Answer(char c1, char c2);
    std::string OnKey(char code);
    std::string Select(int zone, const std::string& source);

    std::string m_pending;
    std::string m_prompts;  // prompts waiting for their time
    std::chrono::steady_clock::time_point m_promptAt;
};

}  // namespace qmtest
