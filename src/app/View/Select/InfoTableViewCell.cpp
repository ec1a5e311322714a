#include "InfoTableViewCell.h"

#include "ui/Fonts.h"
#include "ui/PlainLabel.h"
#include "ui/Screen.h"

#include <QLabel>
#include <QPainter>

namespace {

QLabel *makeLabel(QWidget *parent, const QString &name, const QColor &color, Qt::Alignment alignment)
{
    QLabel *label = PlainLabel::create(parent, QString(), Fonts::systemFont(12), color);
    label->setObjectName(name);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

InfoTableViewCell::InfoTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    loadSubviews();
}

void InfoTableViewCell::loadSubviews()
{
    if (m_nameLabel)
        return;
    m_nameLabel = makeLabel(this, QStringLiteral("nameLabel"), QColor(30, 30, 30), Qt::AlignLeft);
    m_nameLabel->setWordWrap(true);
    m_centerLabel = makeLabel(this, QStringLiteral("centerLabel"), QColor(0, 170, 240), Qt::AlignHCenter);
    m_rightLabel = makeLabel(this, QStringLiteral("rightLabel"), QColor(30, 30, 30), Qt::AlignLeft);
    layoutLabels();
}

void InfoTableViewCell::setNameText(const QString &text)
{
    m_nameText = text;
    // Up to three lines: what does not fit is cut with an ellipsis.
    const QFontMetrics fm(m_nameLabel->font());
    const int lineWidth = qMax(1, m_nameLabel->width());
    QString shown = text;
    if (fm.boundingRect(QRect(0, 0, lineWidth, 10000), Qt::TextWordWrap, text).height() > 3 * fm.lineSpacing())
        shown = fm.elidedText(text, Qt::ElideRight, lineWidth * 3 - fm.averageCharWidth() * 2);
    m_nameLabel->setText(shown);
    updateName();
}

void InfoTableViewCell::setCenterText(const QString &text)
{
    m_centerText = text;
    m_centerLabel->setText(text);
    updateName();
}

void InfoTableViewCell::setRightText(const QString &text)
{
    m_rightText = text;
    m_rightLabel->setText(text);
    updateName();
}

void InfoTableViewCell::updateName()
{
    QStringList parts;
    for (const QString &t : {m_nameText, m_centerText, m_rightText})
        if (!t.isEmpty())
            parts << t;
    setAccessibleName(parts.join(QStringLiteral("，")));
}

void InfoTableViewCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    layoutLabels();
}

void InfoTableViewCell::layoutLabels()
{
    if (!m_nameLabel)
        return;
    const int w = Screen::width();
    const int nameWidth = w / 2 - 20;
    m_nameLabel->setGeometry(20, 0, nameWidth, 55);
    m_centerLabel->setGeometry(20 + nameWidth + 1, 0, w / 4, 55);
    m_rightLabel->setGeometry(m_centerLabel->geometry().right() + 2, 0, w / 4, 55);
}

void InfoTableViewCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    QPainter p(this);
    p.fillRect(QRectF(20, 54.5, width() - 20, 0.5), QColor(240, 240, 240));
}
