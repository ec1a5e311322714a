#pragma once

#include <QVariantMap>

#include <functional>

// The host of the first-run wizard overlay (the score home): it turns the overlay's submissions into
// requests and shows what follows. A completion passed along is called with the answer's "data" when
// the request succeeded and not at all otherwise; an empty completion means none was given.
class HomeMaskViewDelegate
{
public:
    using DataCompletion = std::function<void(const QVariantMap &data)>;

    virtual ~HomeMaskViewDelegate() = default;

    // The province button of the first step was tapped: open the province picker ("home").
    virtual void gotoSelectLocationFromMaskView() = 0;
    // The first step was submitted (province and track are in the settings).
    virtual void gotoSubmitEducationBasicInfo(DataCompletion completion) = 0;
    // A score was submitted (score, grade rank and grade size are in the settings).
    virtual void gotoSubmitLastScoreInfo(DataCompletion completion) = 0;
    // The wizard run ended (shares saved or skipped) and the overlay is going away.
    virtual void gotoShowGuide() = 0;
    // The school-level shares were stored: count, send and show what they lead to.
    virtual void gotoSaveUserConfig() = 0;
    virtual void gotoAnalysisScore() = 0;
};
