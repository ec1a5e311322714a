#pragma once

#include <QString>

// The wizard host, told by the job analysis step which priority was chosen ("sch" or "major") and
// when its loading animation may end.
class FAnalyzeJobViewControllerlDelegate
{
public:
    virtual ~FAnalyzeJobViewControllerlDelegate() = default;
    virtual void goToNewFormWithPriority(const QString &priority) = 0;
    virtual void couldEndLoading() = 0;
};
