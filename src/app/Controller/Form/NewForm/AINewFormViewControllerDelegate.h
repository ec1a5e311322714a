#pragma once

#include <QString>

// The presenter of the smart form wizard; every operation is optional.
class AINewFormViewControllerDelegate
{
public:
    virtual ~AINewFormViewControllerDelegate() = default;
    virtual void openHome() {}
    virtual void openDetailFormVC(const QString &formId, const QString &remarks)
    {
        Q_UNUSED(formId)
        Q_UNUSED(remarks)
    }
    virtual void newFormLoseJumpBack(const QString &message) { Q_UNUSED(message) }
};
