#include "SelectGuide1View.h"

#include "foundation/Strings.h"
#include "ui/Images.h"
#include "ui/Screen.h"
#include "ui/StatusBar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

SelectGuide1View::SelectGuide1View(const QRect &frame, QWidget *parent) : BaseCustomView(frame, parent)
{
    setObjectName(QStringLiteral("selectGuide"));
    setFocusPolicy(Qt::StrongFocus);
    initUI();
}

void SelectGuide1View::initUI()
{
    const double s = Screen::width() / 320.0;
    const int firstHeight = int(std::round(s * 128));
    m_first = new QLabel(this);
    m_first->setObjectName(QStringLiteral("selectGuideFirst"));
    m_first->setProperty("tag", kFirstPictureTag);
    m_first->setScaledContents(true);
    m_first->setPixmap(Images::named(QStringLiteral("挑选页引导1@2x")));
    m_first->setGeometry(0, height() - 49 - firstHeight, width(), firstHeight);
    m_second = new QLabel(this);
    m_second->setObjectName(QStringLiteral("selectGuideSecond"));
    m_second->setProperty("tag", kSecondPictureTag);
    m_second->setScaledContents(true);
    m_second->setPixmap(Images::named(QStringLiteral("挑选页引导2@2x")));
    m_second->setGeometry(0, StatusBar::kHeight + 44, 299, 158);
    m_second->hide();
    for (QLabel *picture : {m_first, m_second})
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The whole guide is the tap target; this button gives it a name and a keyboard stop.
    auto *next = new QPushButton(this);
    next->setObjectName(QStringLiteral("selectGuideNext"));
    next->setFlat(true);
    next->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    next->setAccessibleName(Strings::localized(QStringLiteral("select_guide")));
    next->setGeometry(rect());
    next->lower();
    connect(next, &QPushButton::clicked, this, &SelectGuide1View::click);
}

void SelectGuide1View::click()
{
    if (!m_first->isHidden()) {
        m_first->hide();
        m_second->show();
        return;
    }
    hide();
    removeFromSuperview();
    deleteLater();
}

void SelectGuide1View::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, qRound(255 * 0.6)));
}

void SelectGuide1View::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        click();
}

void SelectGuide1View::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Escape) {
        click();
        return;
    }
    BaseCustomView::keyPressEvent(event);
}
