/*
 * Shows one centred text naming the page last asked for, or a plain title before any request. The
 * observer, initUI and each appearance go through showStatus, which rebuilds the text from
 * m_requestedPage and shouldLoadGuide; setting that flag alone changes nothing on screen until the
 * next such call.
 */
#include "SelectStandInViewController.h"

#include "foundation/Strings.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QVBoxLayout>

const QString SelectStandInViewController::kSelectSchool = QStringLiteral("Notification_Select_School");

SelectStandInViewController::SelectStandInViewController(QObject *parent) : BaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("home_select_standin_title")));
}

void SelectStandInViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    observe(kSelectSchool, [this](const QVariant &page) {
        m_requestedPage = page.toInt();
        showStatus();
    });
}

void SelectStandInViewController::initUI()
{
    m_status = new QLabel(view());
    m_status->setObjectName(QStringLiteral("selectStandInStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setFont(Fonts::systemFont(16));
    m_status->setStyleSheet(QStringLiteral("color:rgb(130,130,130);"));
    auto *layout = new QVBoxLayout(view());
    layout->addWidget(m_status);
    showStatus();
}

void SelectStandInViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    showStatus();
}

void SelectStandInViewController::showStatus()
{
    // A page can be asked for before initUI has made the label; the number is kept and initUI
    // shows it.
    if (!m_status)
        return;
    // Pages count from 0 but read from 1: page 0 is shown as 1.
    QString text = m_requestedPage >= 0
                       ? Strings::localizedFormat(QStringLiteral("home_select_standin_page"), {m_requestedPage + 1})
                       : Strings::localized(QStringLiteral("home_select_standin_title"));
    if (shouldLoadGuide)
        text += QLatin1Char('\n') + Strings::localized(QStringLiteral("home_select_standin_guide"));
    m_status->setText(text);
}
