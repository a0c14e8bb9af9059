#pragma once
#include <memory>
#include <vector>

#include "varkel/io/iopoint.h"
#include "varkel/house/systemcomponent.h"

class CQMMSG;

// A component with output or input points (triggers, sense inputs).
class CIOController : public CSystemComponent {
public:
    explicit CIOController(CSystemComponentDef* def) : CSystemComponent(def) {}

    // Adds a point; the controller owns it. Its index is its place in the list.
    CIOPoint* AddNewIO(const CQMString& name, int deviceId);
    int NPoints() const { return static_cast<int>(m_points.size()); }
    CIOPoint* Point(int i) const;
    CIOPoint* IOByDeviceID(int deviceId) const;

    // The option word: its bits are the core's; drivers set the values their type needs.
    int OptionWord() const { return m_nOptionWord; }
    void SetOptionWord(int word) { m_nOptionWord = word; }
    // The configuration choice (the value of the controller's drop list).
    int ConfigValue() const { return m_nConfigValue; }
    void SetConfigDropList(int value) override { m_nConfigValue = value; }
    // The configuration client's record of the controller: its configuration choice.
    virtual void SetConfig(CQMMSG* msg);

    // The option word and the configuration choice (from kVersionConfig on), then the points'
    // names, device ids and indexes, after the component data.
    static constexpr int kVersionConfig = 363;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

private:
    std::vector<std::unique_ptr<CIOPoint>> m_points;
    int m_nOptionWord = 0;
    int m_nConfigValue = 0;
};

class COutputController : public CIOController {
public:
    explicit COutputController(CSystemComponentDef* def) : CIOController(def) {}
    // Sets one output point on the device; nonzero when it was sent.
    virtual int SetOutput(CIOPoint*, int) { return 0; }
    // Whether the point takes a level (0-100) rather than on and off.
    virtual int IsVariableOutput(CIOPoint*) { return 0; }
    // A transport key of the core's key numbers that the controller's device acts on.
    virtual int ProcessTransportKey(int) { return 0; }
};

class CInputController : public CIOController {
public:
    explicit CInputController(CSystemComponentDef* def) : CIOController(def) {}
};
