#pragma once

// Equipment a thermostat drives, as the core knows it: whether it heats and whether it cools.
class CHVACUnit {
public:
    constexpr CHVACUnit(bool heat, bool cool) : m_bHeat(heat), m_bCool(cool) {}
    int HasHeat() const { return m_bHeat ? 1 : 0; }
    int HasCool() const { return m_bCool ? 1 : 0; }

private:
    bool m_bHeat;
    bool m_bCool;
};
