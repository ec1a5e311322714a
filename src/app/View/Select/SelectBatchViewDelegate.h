#pragma once

#include <QString>

// Told of the batch chosen in a SelectBatchView.
class SelectBatchViewDelegate
{
public:
    virtual ~SelectBatchViewDelegate() = default;
    virtual void gotoSwitchBatch(const QString &batch) = 0;
};
