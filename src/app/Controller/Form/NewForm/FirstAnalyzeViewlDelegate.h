#pragma once

// The wizard host, told by the data-gathering step that its timed sequence has ended.
class FirstAnalyzeViewlDelegate
{
public:
    virtual ~FirstAnalyzeViewlDelegate() = default;
    virtual void didFinishFirstAnalyze() = 0;
};
