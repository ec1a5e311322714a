/*
 * Builds a table row from a plain-text name label and a small arrow, both placed once at fixed
 * points, and turns the arrow through an animation whose callback sets the rotation on each step.
 */
#include "MainCell.h"

#include "ExactImageView.h"

#include "ui/Animations.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/Images.h"

#include <QLabel>
#include <QVariantAnimation>

MainCell::MainCell(const QString &reuseIdentifier, QWidget *parent) : TableViewCell(reuseIdentifier, parent)
{
    m_nameLabel = new QLabel(this);
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setGeometry(52, 0, 200, 51);
    m_nameLabel->setFont(Fonts::systemFont(16));
    QPalette pal = m_nameLabel->palette();
    pal.setColor(QPalette::WindowText, QColor(57, 57, 74));
    m_nameLabel->setPalette(pal);
    m_nameLabel->setStyleSheet(QStringLiteral("color: rgb(57, 57, 74);")); // kept when the row takes the table's palette

    // 5.5 x 10 at x 36, centred at y 25.5; turned down it stays whole.
    auto *arrow = new ExactImageView(Images::named(QStringLiteral("right_grey")), this);
    arrow->setFrame(QRectF(36, 25.5 - 5, 5.5, 10));
    m_leftImageView = arrow;
}

MainCell *MainCell::initWithStyle(int style, const QString &reuseIdentifier)
{
    Q_UNUSED(style);
    return new MainCell(reuseIdentifier);
}

QLabel *MainCell::nameLabel() const
{
    return m_nameLabel;
}

ImageView *MainCell::leftImageView() const
{
    return m_leftImageView;
}

void MainCell::setCellSelectedState(bool open)
{
    // A turn still running is stopped first, so two animations never set the rotation at once. The
    // new one starts from the angle reached: closed again at 40 degrees, the arrow goes from 40 to
    // 0, still in 300 ms.
    if (m_turn)
        m_turn->stop();
    QPointer<ImageView> arrow(m_leftImageView);
    m_turn = Animations::animateValue(this, m_leftImageView->rotation(), open ? 90 : 0, 300, [arrow](qreal degrees) {
        if (arrow)
            arrow->setRotation(degrees);
    });
}
