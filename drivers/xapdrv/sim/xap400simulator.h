#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A ClearOne XAP400 mixer at device id 70 on a pseudo-terminal (38400 baud, 8N1), as the
// computer meets it: command lines "#70 <command> <values>" ended by CR LF (a lone LF ends one
// too), each answered with the state it asked for or set, in the same form:
//   "#70 GAIN 1 I"        "#70 GAIN 1 I -20 A"  (channel 1's input gain in dB; letters I input,
//                                                 M microphone, O output)
//   "#70 GAIN 1 I -5 A"   sets it, cut to -65..20, and answers as above
//   "#70 MUTE 1 O"        "#70 MUTE 1 O 0"
//   "#70 MUTE 1 O 1"      sets it (0 off, 1 on, 2 toggles) and answers
//   "#70 TE 1 1"          the telephone interface of channel 1 on (0 off); "#70 TE 1" asks
//   "#70 DIAL 1 5"        dials one key (0-9, *, #) on channel 1's line
// Lines to another device id, unknown commands and bad values get no answer. Gains start at 0 dB,
// mutes and lines off. State is read and changed under Lock().
class XAP400Simulator : public WireDevice {
public:
    static constexpr int kDeviceId = 70;

    XAP400Simulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    // Not under Lock(): raw bytes from the mixer's side, at once.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    // Not under Lock(): a mixer that does not answer still takes every line.
    void SetAnswering(bool on) { m_wire.SetAnswering(on); }
    // Not under Lock(): a line of the remote control, the mixer's own front panel and what else
    // shares its line ("gain 1 I -20", "mute 1 O 1", "foreign" a line of mixer 71, "noise");
    // false when it is not taken.
    bool Remote(const std::string& line);

    // Under Lock():
    int Gain(int channel, char letter) const;
    int Mute(int channel, char letter) const;
    int PhoneLine(int channel) const;
    // The keys dialled on a channel's line, in order.
    std::string Dialled(int channel) const;
    // Every line taken, without its line end.
    const std::vector<std::string>& Lines() const { return m_lines; }
    int Count(const std::string& line) const;

    std::string Receive(const std::string& bytes) override;

private:
    using Control = std::pair<int, char>;
    std::string Answer(const std::string& line);
    std::string GainCommand(const std::vector<std::string>& values);
    std::string MuteCommand(const std::vector<std::string>& values);
    std::string PhoneCommand(const std::vector<std::string>& values);
    std::string DialCommand(const std::vector<std::string>& values);

    std::map<Control, int> m_gains;
    std::map<Control, int> m_mutes;
    std::map<int, int> m_phoneLines;
    std::map<int, std::string> m_dialled;
    std::string m_pending;
    std::vector<std::string> m_lines;
    DeviceWire m_wire;
};

}  // namespace qmtest
