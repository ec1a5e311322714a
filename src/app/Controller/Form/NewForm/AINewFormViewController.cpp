#include "AINewFormViewController.h"

#include "AINewFormViewControllerDelegate.h"
#include "Util/ToolsUtil.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/NavigationController.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AINewFormViewController::AINewFormViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(QStringLiteral("智能填报"));
}

AINewFormViewControllerDelegate *AINewFormViewController::delegate() const
{
    return m_delegateObject || !m_delegate ? m_delegate : nullptr;
}

void AINewFormViewController::setDelegate(AINewFormViewControllerDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
}

QPushButton *AINewFormViewController::doneButton() const
{
    return m_done;
}

void AINewFormViewController::initUI()
{
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(30, 40, 30, 40);
    auto *note = new QLabel(QStringLiteral("智能填报即将上线"), view());
    note->setFont(Fonts::systemFont(16));
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("color: rgb(102, 102, 118);"));
    column->addWidget(note);
    column->addStretch();
    m_done = new QPushButton(QStringLiteral("完成"), view());
    m_done->setAccessibleName(m_done->text());
    m_done->setFixedHeight(44);
    m_done->setFont(Fonts::systemFont(17));
    m_done->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgb(0, 175, 240); border: none;"
                                         " border-radius: 5px; }"));
    column->addWidget(m_done);
    connect(m_done, &QPushButton::clicked, this, [this] { leaveFormEditor(); });
}

void AINewFormViewController::leaveFormEditor(const QString &formId, const QString &remarks)
{
    if (AINewFormViewControllerDelegate *d = delegate()) {
        if (ToolsUtil::isAppUpdated())
            d->openHome();
        else
            d->openDetailFormVC(formId, remarks);
    }
    close();
}

void AINewFormViewController::loadFailed()
{
    if (++m_failures < 2)
        return;
    if (AINewFormViewControllerDelegate *d = delegate())
        d->newFormLoseJumpBack(Strings::localized(QStringLiteral("nf_network_error_title")));
    close();
}

void AINewFormViewController::close()
{
    if (NavigationController *nav = navigationController())
        nav->dismissViewController(false);
    else
        dismissViewController(false);
}
