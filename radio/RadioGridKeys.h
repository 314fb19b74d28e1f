// Row numbers typed on the numeric keypad in the radio browser's grid, and the keypad's plus and minus
// steps. Rows count from 1; a row is valid when it is 1..rowCount.
#pragma once

#include <QString>

namespace qv {

class TRowNumberEntry {
public:
    // A keypad digit; the row to select and play, or 0.
    int Digit(int digit, bool ctrl, bool alt, int rowCount);
    // Any other key (modifier presses included) starts the entry anew.
    void Clear();

private:
    QString stKey1, stKey2;
    int ColCtrl = 0;
};

// The keypad step: 1, 10 with Ctrl, 100 with Alt (Alt wins).
int KeypadStep(bool ctrl, bool alt);
// The row keypad minus goes to from current, or 0 for none.
int KeypadMinusRow(int current, int step);
// The row keypad plus goes to from current (the last row when the step passes it); 0 without rows.
int KeypadPlusRow(int current, int step, int rowCount);

}  // namespace qv
