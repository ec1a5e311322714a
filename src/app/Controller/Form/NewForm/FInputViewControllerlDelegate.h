#pragma once

// The wizard host, told by its score step that the score was placed, or that the student left.
class FInputViewControllerlDelegate
{
public:
    virtual ~FInputViewControllerlDelegate() = default;
    virtual void didFinishInputScore() = 0;
    virtual void returnBack() = 0;
};
