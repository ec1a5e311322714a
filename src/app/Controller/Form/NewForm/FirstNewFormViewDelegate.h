#pragma once

// The owner of the wizard's intro panel: asked to open the wizard when the person starts.
class FirstNewFormViewDelegate
{
public:
    virtual ~FirstNewFormViewDelegate() = default;
    virtual void gotoNewForm() = 0;
};
