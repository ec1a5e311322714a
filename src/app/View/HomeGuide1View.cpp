#include "HomeGuide1View.h"

#include "foundation/Strings.h"
#include "ui/Images.h"
#include "ui/Screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
int k320(double k) { return qRound(Screen::width() * k / 320.0); }
} // namespace

HomeGuide1View::HomeGuide1View(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homeGuide"));
    setGeometry(frame);
    setFocusPolicy(Qt::StrongFocus);
    m_first = new QLabel(this);
    m_first->setProperty("tag", kFirstPictureTag);
    m_first->setScaledContents(true);
    m_first->setPixmap(Images::named(QStringLiteral("添加成绩提示@2x")));
    m_first->setGeometry(0, k320(78), width() - k320(25), k320(113));
    m_first->setAccessibleName(Strings::localized(QStringLiteral("home_guide_add_score")));
    m_second = new QLabel(this);
    m_second->setProperty("tag", kSecondPictureTag);
    m_second->setScaledContents(true);
    m_second->setPixmap(Images::named(QStringLiteral("滑动查看@2x")));
    m_second->setGeometry(0, k320(135), width(), k320(121));
    m_second->setAccessibleName(Strings::localized(QStringLiteral("home_guide_slide")));
    m_second->hide();
    for (QLabel *picture : {m_first, m_second})
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The whole overlay is the tap target; this button gives it a name and a keyboard stop.
    auto *next = new QPushButton(this);
    next->setObjectName(QStringLiteral("homeGuideNext"));
    next->setFlat(true);
    next->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    next->setAccessibleName(Strings::localized(QStringLiteral("home_guide_close")));
    next->setGeometry(rect());
    next->lower();
    connect(next, &QPushButton::clicked, this, &HomeGuide1View::click);
}

void HomeGuide1View::click()
{
    if (!m_first->isHidden()) {
        m_first->hide();
        m_second->show();
        return;
    }
    hide();
    deleteLater();
}

void HomeGuide1View::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(255 * 0.6)));
}

void HomeGuide1View::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        click();
}

void HomeGuide1View::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Escape) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}
