#pragma once
#include <string>

#include "drivers/avswitch/busswitch.h"
#include "varkel/audio/audiozone.h"

class CGefenInterface;

// An output of a Gefen matrix.
class CGefenHDMIZone : public CAudioZone {
public:
    using CAudioZone::CAudioZone;
};

// A Gefen HDMI matrix on its bus interface: it only routes video, one short command a route, and
// registers each route at once since the matrix reports nothing. Zone power, volume and mute are
// the core's and send nothing.
class CGefenMatrix : public CBusSwitch {
public:
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    void Install() override;
    // The core's name: the display name, for the Gefen's sources have no input names.
    CQMString SourceName(CAudioSource* source) override { return CAudioZoneCtlr::SourceName(source); }

    // The interface of the class the matrix expects, or null.
    virtual CGefenInterface* Link() const = 0;

protected:
    CGefenMatrix(CSystemComponentDef* def, int size);

    // The command that routes input to output (both from 1).
    virtual std::string RouteText(int output, int input) const = 0;

private:
    int m_nSize;
};

class CGEFEN_hdmi4x4 : public CGefenMatrix {
public:
    static constexpr int kTypes[] = {10125, 10126};
    explicit CGEFEN_hdmi4x4(CSystemComponentDef* def) : CGefenMatrix(def, 4) {}
    CGefenInterface* Link() const override;

protected:
    std::string RouteText(int output, int input) const override;
};

class CGEFEN_hdmi8x8 : public CGefenMatrix {
public:
    static constexpr int kType = 10127;
    explicit CGEFEN_hdmi8x8(CSystemComponentDef* def) : CGefenMatrix(def, 8) {}
    CGefenInterface* Link() const override;

protected:
    std::string RouteText(int output, int input) const override;
};
