#pragma once

#include <QString>

// The wizard host, told by its industry and job step which job was chosen, or that no job list came.
class FSelectTradeViewControllerlDelegate
{
public:
    virtual ~FSelectTradeViewControllerlDelegate() = default;
    virtual void didFinishSelectTrade(const QString &trade, const QString &zhineng) = 0;
    virtual void loadJobDataListLose() = 0;
};
