#pragma once
#include <vector>

// A growable list of integer points for quarter circles and corner outlines. An index outside
// the list is reported; reading one then gives 0 and writing one changes nothing.
class CPointList {
public:
    CPointList() = default;
    virtual ~CPointList() { RemoveAll(); }

    int GetX(int i) const;
    int GetY(int i) const;
    void SetX(int i, int value);
    void SetY(int i, int value);
    void Add(int px, int py);
    // Before the first point whose y is smaller: a list built this way stays in falling y order.
    void InsertByY(int px, int py);
    void RemoveAt(int i);
    // Every point equal to the one before it.
    void RemoveDuplicates();
    void RemoveLast();
    void RemoveAll();

    std::vector<int> x;
    std::vector<int> y;
    int count = 0;

private:
    bool Check(int i, int line) const;
    void Grow();
};
