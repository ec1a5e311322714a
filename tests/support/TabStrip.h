#pragma once

#include "View/SwitchView.h"

#include <QTest>

// Tapping a tab of a tab strip as a person does: a press and a release over the middle of its share.
namespace TabStrip {

// False when the strip is gone or has no such tab.
inline bool tap(SwitchView *strip, int index)
{
    if (!strip || index < 0 || index >= strip->tabCount())
        return false;
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(index).center());
    return true;
}

} // namespace TabStrip
