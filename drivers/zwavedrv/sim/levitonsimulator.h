#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A Leviton Z-Wave serial interface on a pseudo-terminal at 9600 baud, 8N1, with a small mesh
// behind it, as the computer meets it: it takes ">" command lines ended by CR and answers with
// lines ended by CR LF. Node commands are acknowledged "<E000" and delivered "<X000" (or
// "<X001" / "<X002" for a node told so); a find ">?FI0,class,0,instance" answers "<F%03d" with
// that instance's node, or "<E10" past the last; ">N%d?NN" answers the node's name report; ">DE"
// answers "$". Switches and dimmers keep a level (0-99), scene controllers four buttons (scene
// and associated nodes, read with the SE45 and SE133 gets), WDTC-20 thermostats their mode,
// operating state, room temperature and set points, reported in Fahrenheit or Celsius. A silent
// node answers nothing at all. In selection mode a ">N" line of nodes alone ("5,7,9"; "," for
// none) and ">AP" lines (more nodes) select nodes, on which ">L%d,UP", ">ON,UP", ">OFF,UP",
// ">S%d,UP", ">BR", ">DI", ">ST" and ">UP" then act; a single-node command clears the selection.
// LF bytes are ignored. While held, answers are kept until released, so that they come after the
// computer stopped waiting. State is read and changed under Lock().
class LevitonSimulator : public LineDevice {
public:
    enum Kind { kSwitch = 16, kDimmer = 17, kController = 2, kThermostat = 8 };

    struct Button {
        int scene = 0;
        std::vector<int> members;
    };
    struct Node {
        Kind kind = kSwitch;
        std::string name;
        int level = 0;
        std::vector<Button> buttons;
        int mode = 1;
        int operating = 0;
        int roomTemp = 70;
        std::map<int, int> setpoints;  // by set-point type
        bool celsius = false;
        bool silent = false;
        char transport = '0';  // the "<X00" status it answers
        int scene = 0;         // the last scene it was set to
        bool shortReports = false;  // configuration reports without their last numbers
    };

    LevitonSimulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    void SetAnswering(bool on) { m_wire.SetAnswering(on); }

    // Not under Lock(): unsolicited reports and raw bytes.
    bool ButtonReport(int node, int button, int event);
    bool SceneReport(int node, int scene, int level);
    bool LevelReport(int node, int level);
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    void Hold(bool on);
    bool ReleaseHeld();

    // Under Lock():
    Node& AddNode(int number, Kind kind, const std::string& name);
    Node* NodeByNumber(int number);
    // Node-information requests ("?NN") and find queries, besides the node commands.
    const std::vector<std::string>& Commands() const { return Lines(); }
    const std::vector<int>& Selection() const { return m_selection; }
    int NLineFeeds() const { return m_nLineFeeds; }

    std::string Receive(const std::string& bytes) override;

protected:
    std::string Answer(const std::string& line) override;

private:
    std::string Find(int kind, int instance) const;
    std::string NodeCommand(int number, const std::string& rest);
    std::string ClassCommand(int number, Node& node, const std::vector<int>& numbers);
    // The selection lines and the commands that act on the selection; empty for other lines.
    std::string SelectionCommand(const std::string& line);

    std::map<int, Node> m_nodes;
    std::vector<int> m_selection;
    bool m_bHolding = false;
    int m_nLineFeeds = 0;
    std::string m_held;
    DeviceWire m_wire;
};

}  // namespace qmtest
