/*
 * Lays out and paints a table row of three texts in columns measured from the screen's width. The
 * setters keep the texts, rebuild the accessible name through updateName and ask for a repaint;
 * the name is also shortened when it is set, so painting needs no measuring. Each column starts
 * from the right edge of the one before it, so a change to nameRect moves all three.
 */
#include "InfoTableViewCell.h"

#include "ui/Fonts.h"
#include "ui/Screen.h"

#include <QPainter>

namespace {

const QColor kInfoCellText(30, 30, 30);
const QColor kInfoCellBlue(0, 170, 240);
// The right column keeps a label's default colour.
const QColor kInfoCellDefault(Qt::black);

// Half and a quarter of the screen's width: on an odd width they fall between points.
qreal infoCellNameWidth()
{
    // A screen 375 wide gives 167.5.
    return Screen::width() / 2.0 - 20;
}

} // namespace

InfoTableViewCell::InfoTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    loadSubviews();
}

void InfoTableViewCell::loadSubviews()
{
    // Nothing to build: the texts are painted.
}

QRectF InfoTableViewCell::nameRect() const
{
    return QRectF(20, 0, infoCellNameWidth(), 55);
}

QRectF InfoTableViewCell::centerRect() const
{
    // QRectF's right() is x plus width, so this leaves a gap of one point: on a screen 375 wide
    // the name ends at 187.5 and this column starts at 188.5.
    return QRectF(nameRect().right() + 1, 0, Screen::width() / 4.0, 55);
}

QRectF InfoTableViewCell::rightRect() const
{
    return QRectF(centerRect().right() + 1, 0, Screen::width() / 4.0, 55);
}

void InfoTableViewCell::setNameText(const QString &text)
{
    m_nameText = text;
    // Up to three lines: what does not fit is cut with an ellipsis.
    const QFontMetrics fm(Fonts::systemFont(12));
    const int lineWidth = qMax(1, int(nameRect().width()));
    QString shown = text;
    // The tall box lets the wrapped text take its full height. Beyond three line spacings the text
    // is cut to three line widths less two average characters, which allows for room lost where
    // lines break: with lines of 167 that is 501 less the two characters.
    if (fm.boundingRect(QRect(0, 0, lineWidth, 10000), Qt::TextWordWrap, text).height() > 3 * fm.lineSpacing())
        shown = fm.elidedText(text, Qt::ElideRight, lineWidth * 3 - fm.averageCharWidth() * 2);
    m_shownName = shown;
    updateName();
}

void InfoTableViewCell::setCenterText(const QString &text)
{
    m_centerText = text;
    updateName();
}

void InfoTableViewCell::setRightText(const QString &text)
{
    m_rightText = text;
    updateName();
}

void InfoTableViewCell::setRightAlignment(Qt::Alignment alignment)
{
    // Vertical flags are dropped because paintEvent adds its own vertical centring.
    m_rightAlignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void InfoTableViewCell::updateName()
{
    // Built from the full name, not the shortened one, so a screen reader still gets what the
    // ellipsis hides. Empty texts leave no stray comma.
    QStringList parts;
    for (const QString &t : {m_nameText, m_centerText, m_rightText})
        if (!t.isEmpty())
            parts << t;
    setAccessibleName(parts.join(QStringLiteral("，")));
    update();
}

void InfoTableViewCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    QPainter p(this);
    p.setFont(Fonts::systemFont(12));
    p.setPen(kInfoCellText);
    p.drawText(nameRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_shownName);
    p.setPen(kInfoCellBlue);
    p.drawText(centerRect(), Qt::AlignHCenter | Qt::AlignVCenter, m_centerText);
    p.setPen(kInfoCellDefault);
    p.drawText(rightRect(), m_rightAlignment | Qt::AlignVCenter, m_rightText);
    p.fillRect(QRectF(20, 54.5, width() - 20, 0.5), QColor(240, 240, 240));
}
