#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A Tapko SIM-KNX module in transparent mode on a pseudo-terminal at 9600 baud, 8N1, as the
// computer meets it: it takes command lines ended by CR CR and answers each with one line ended by
// LF CR (or blank LF CR). "dr" answers a line holding "gui", "dsg" the state flags, "dvg" the
// version; "dts" is taken silently. "trs (a)" answers "tei (source a $class) value" from the
// module's group table, or "trn" for an address it does not hold (or nothing, when told);
// "tds (a $class) value" stores the value and confirms with "tdc" (or "trc", or nothing). A
// command it does not know answers "!error $0215 ". Error lines keep the blank after their code
// and end in blank LF CR, so that the blank survives the line end. Telegrams seen on the bus go out at any time as
// "tdi" lines. State is read and changed under Lock().
class TapkoSimulator : public WireDevice {
public:
    enum class Confirm { kTdc, kTrc, kNone };
    enum class UnknownRead { kTrn, kSilent };

    struct GroupValue {
        int lengthClass = 0;
        std::string value;  // "$01", "$0C $33"
    };

    TapkoSimulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    // A module that takes every command and answers none.
    void SetAnswering(bool on) { m_wire.SetAnswering(on); }

    // Not under Lock(): a telegram seen on the bus, sent at once as
    // "tdi (source address $class) value"; raw bytes as they are (noise, cut lines).
    bool BusTelegram(const std::string& source, const std::string& address, const GroupValue& value);
    // A bus device's object changed (a switch pressed, a room temperature measured): the group
    // table takes the value and the module reports the telegram.
    bool ChangeBusValue(const std::string& source, const std::string& address, const GroupValue& value);
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }

    // Under Lock():
    void SetTransparent(bool on) { m_bTransparent = on; }
    void SetConfirm(Confirm confirm) { m_confirm = confirm; }
    void SetUnknownRead(UnknownRead answer) { m_unknownRead = answer; }
    // Lines end in blank LF CR instead of LF CR.
    void SetBlankLineEnds(bool on) { m_bBlankEnds = on; }
    // The next command is refused with "!error $code ".
    void FailNextCommand(int code) { m_nNextError = code; }
    void SetGroupValue(const std::string& address, const GroupValue& value) { m_groups[address] = value; }
    const std::map<std::string, GroupValue>& Groups() const { return m_groups; }
    // The command lines taken, without their CR CR, in order.
    const std::vector<std::string>& Commands() const { return m_commands; }
    int Count(const std::string& command) const;
    // The settings of the last "dts" ("%010111"), empty before one.
    const std::string& Settings() const { return m_settings; }

    std::string Receive(const std::string& bytes) override;

private:
    std::string Answer(const std::string& command);
    std::string Read(const std::string& parameter);
    std::string Write(const std::string& parameter, const std::string& value);
    std::string End(const std::string& line) const;

    std::string m_pending;
    std::vector<std::string> m_commands;
    std::map<std::string, GroupValue> m_groups;
    std::string m_settings;
    bool m_bTransparent = true;
    bool m_bBlankEnds = false;
    Confirm m_confirm = Confirm::kTdc;
    UnknownRead m_unknownRead = UnknownRead::kTrn;
    int m_nNextError = 0;
    DeviceWire m_wire;
};

}  // namespace qmtest
