#pragma once

// An object of the house known by the id the id server handed it: sub-devices, keypads.
class CIDObject {
public:
    CIDObject() = default;
    virtual ~CIDObject() = default;
    int ID() const { return m_nID; }
    void SetID(int id) { m_nID = id; }

private:
    int m_nID = 0;
};
