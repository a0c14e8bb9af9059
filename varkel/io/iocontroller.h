#pragma once
#include <memory>
#include <vector>

#include "varkel/io/iopoint.h"
#include "varkel/house/systemcomponent.h"

// A component with output or input points (triggers, sense inputs).
class CIOController : public CSystemComponent {
public:
    explicit CIOController(CSystemComponentDef* def) : CSystemComponent(def) {}

    // Adds a point; the controller owns it. Its index is its place in the list.
    CIOPoint* AddNewIO(const CQMString& name, int deviceId);
    int NPoints() const { return static_cast<int>(m_points.size()); }
    CIOPoint* Point(int i) const;
    CIOPoint* IOByDeviceID(int deviceId) const;

    // The points' names, device ids and indexes after the component data.
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

private:
    std::vector<std::unique_ptr<CIOPoint>> m_points;
};

class COutputController : public CIOController {
public:
    explicit COutputController(CSystemComponentDef* def) : CIOController(def) {}
    // Sets one output point on the device; nonzero when it was sent.
    virtual int SetOutput(CIOPoint*, int) { return 0; }
};

class CInputController : public CIOController {
public:
    explicit CInputController(CSystemComponentDef* def) : CIOController(def) {}
};
