#pragma once
// A random play order: a permutation of the list indexes walked forward and backward with a cursor.
#include <QList>
#include <random>

class sfShuffle {
public:
    // seed 0 seeds from the clock.
    explicit sfShuffle(int Number, unsigned seed = 0);

    // Draws a new permutation for Range entries and puts the cursor on its first step.
    void Change(int Range);
    // Draws a new permutation of 0..Range-1.
    void Shape(int Range);
    // List index of the next / previous step; a new permutation when the run is used up or the size changed.
    int Next(int Range);
    int Prev(int Range);

    const QList<int>& VirtList() const { return FVirtList; }
    int LastRange() const { return FLastRange; }
    int ECurrent() const { return FECurrent; }

private:
    QList<int> FVirtList;  // FVirtList[k] is the list index played at step k; one extra element stays -1
    int FLastRange = 0;
    int FECurrent = -1;
    std::mt19937 FRandom;
};
