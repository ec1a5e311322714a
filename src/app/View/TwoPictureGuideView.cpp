/*
 * Shows a hint made of two picture labels over a transparent button, and moves it on through a
 * single method, click(). Releases on the view, the button's clicks and the handled keys all end
 * there. The stage is read from whether the first label is hidden, so no counter has to be kept in
 * step. The second call schedules the view's deletion, so a pointer to it must not be used after
 * that.
 */
#include "TwoPictureGuideView.h"

#include "foundation/Strings.h"
#include "ui/Images.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

TwoPictureGuideView::TwoPictureGuideView(const QRect &frame, const QString &name, const QString &buttonNameKey,
                                         const Picture &first, const Picture &second, QWidget *parent)
    : BaseCustomView(frame, parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    const auto picture = [this, &name](const Picture &p, int tag, const QString &suffix) {
        auto *label = new QLabel(this);
        label->setObjectName(name + suffix);
        label->setProperty("tag", tag);
        label->setScaledContents(true);
        label->setPixmap(Images::named(p.image));
        if (!p.nameKey.isEmpty())
            label->setAccessibleName(Strings::localized(p.nameKey));
        // Mouse events fall through the pictures, so a tap on one still reaches the button lying
        // beneath them.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    m_first = picture(first, kFirstPictureTag, QStringLiteral("First"));
    m_second = picture(second, kSecondPictureTag, QStringLiteral("Second"));
    m_second->hide();

    // The whole hint is the tap target; this button gives it a name and a keyboard stop.
    auto *next = new QPushButton(this);
    next->setObjectName(name + QStringLiteral("Next"));
    next->setFlat(true);
    next->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    next->setAccessibleName(Strings::localized(buttonNameKey));
    next->setGeometry(rect());
    next->lower();
    connect(next, &QPushButton::clicked, this, &TwoPictureGuideView::click);
}

void TwoPictureGuideView::click()
{
    // isHidden() reads the label's own flag; isVisible() would also be false while the view itself
    // is not shown, and the first call would then skip the second picture.
    if (!m_first->isHidden()) {
        m_first->hide();
        m_second->show();
        return;
    }
    hide();
    removeFromSuperview();
    // Deletion waits for the event loop because this may run inside the button's clicked signal or
    // one of the view's own event handlers.
    deleteLater();
}

void TwoPictureGuideView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(255 * 0.6)));
}

void TwoPictureGuideView::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged outside the view before its release does nothing.
    if (rect().contains(event->position().toPoint()))
        click();
}

void TwoPictureGuideView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Escape) {
        click();
        return;
    }
    BaseCustomView::keyPressEvent(event);
}
