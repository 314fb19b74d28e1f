/*
 * Turns keypad presses into row numbers, with 0 meaning that there is no row to go to. A plain
 * digit is a row by itself, while Ctrl collects two digits and Alt three over successive calls,
 * sharing stKey1 and the counter ColCtrl.
 */
#include "radio/RadioGridKeys.h"

namespace qv {

namespace {
int ValidRow(const QString& digits, int rowCount) {
    // toInt gives 0 for text it cannot convert, so such text is refused like row 0.
    const int row = digits.toInt();
    return row > 0 && row <= rowCount ? row : 0;
}
}  // namespace

int TRowNumberEntry::Digit(int digit, bool ctrl, bool alt, int rowCount) {
    const QString d = QString::number(digit);
    if (alt) {
        ++ColCtrl;
        if (ColCtrl == 1) {
            stKey1 = d;
        } else if (ColCtrl == 2) {
            stKey2 = d;
        } else if (ColCtrl == 3) {
            // Leading zeros are allowed: 0, 4, 2 with 50 rows gives row 42.
            const int row = ValidRow(stKey1 + stKey2 + d, rowCount);
            if (row > 0) {
                stKey1.clear();
                ColCtrl = 0;
            }
            return row;
        } else {
            Clear();
        }
        return 0;
    }
    if (ctrl) {
        ++ColCtrl;
        if (ColCtrl != 2) {
            stKey1 = d;
            return 0;
        }
        const int row = ValidRow(stKey1 + d, rowCount);
        if (row > 0) {
            stKey1.clear();
            ColCtrl = 0;
        }
        return row;
    }
    return digit > 0 && digit <= rowCount ? digit : 0;
}

void TRowNumberEntry::Clear() {
    stKey1.clear();
    stKey2.clear();
    ColCtrl = 0;
}

int KeypadStep(bool ctrl, bool alt) {
    if (alt)
        return 100;
    return ctrl ? 10 : 1;
}

int KeypadMinusRow(int current, int step) {
    if (current > step)
        return current - step;
    // With step 10, row 15 goes to 5 and row 8 to 1.
    return current > 1 ? 1 : 0;
}

int KeypadPlusRow(int current, int step, int rowCount) {
    if (rowCount < 1)
        return 0;
    return current + step <= rowCount ? current + step : rowCount;
}

}  // namespace qv
