#pragma once

// The wizard host, told by the score distribution step that its last scene has ended.
class FAnalyzeScoreViewControllerlDelegate
{
public:
    virtual ~FAnalyzeScoreViewControllerlDelegate() = default;
    virtual void didFinishAnalyzeScore() = 0;
};
