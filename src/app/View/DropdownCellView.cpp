/*
 * Builds and places the labels and hairline of one row. loadSubviews makes the views from the
 * public fields and measures the subtitle and tag texts; layoutContent then places everything from
 * those kept widths. A resize runs layoutContent alone, so the fields must be filled before
 * loadSubviews, and a later change to a text does not reach its label.
 */
#include "DropdownCellView.h"

#include "RuleView.h"

#include "StringSize.h"

#include "ui/Fonts.h"
#include "ui/Screen.h"

#include <QLabel>

#include <cmath>

namespace {

QLabel *makeLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(text, parent);
    // Text that looks like markup is shown as it stands.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name())); // kept inside a row of a table
    // A child added to a parent that is already visible stays hidden until shown.
    label->show();
    return label;
}

int pt(qreal v)
{
    // Halves round away from zero: 12.5 becomes 13.
    return int(std::lround(v));
}

} // namespace

DropdownCellView::DropdownCellView(const QRect &frame, QWidget *parent) : BaseCustomView(frame, parent) {}

void DropdownCellView::loadSubviews()
{
    const QColor light(184, 184, 203);
    m_bottomLine = new RuleView(QRectF(0, height() - 0.5, width(), 0.5), QColor(220, 220, 220), this);
    m_bottomLine->show();

    m_titleLabel = makeLabel(this, title, Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15),
                             QColor(158, 158, 174));
    m_subTitleLabel = makeLabel(this, subTitle, Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 13), light);
    m_subTitleLabel->setAlignment(Qt::AlignCenter);
    m_tagLabel = makeLabel(this, tagText, Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12), light);
    m_tagLabel->setAlignment(Qt::AlignCenter);
    // This replaces the sheet makeLabel set, so the text colour has to be given again.
    m_tagLabel->setStyleSheet(QStringLiteral("QLabel { border: 1px solid rgb(233, 233, 233); border-radius: 4px; "
                                             "color: rgb(184, 184, 203); }"));

    const qreal line = Screen::scaled(22);
    // The subtitle may take the width less 122, and at least 1 on a very narrow row; the tag below
    // is measured with practically no limit.
    m_subTitleWidth = StringSize::textSizeWithFont(subTitle, m_subTitleLabel->font(),
                                                   QSizeF(std::max<qreal>(1, width() - 20 - 76 - 26), 22))
                          .width();
    m_tagWidth = StringSize::textSizeWithFont(tagText, m_tagLabel->font(), QSizeF(1e6, line)).width();
    layoutContent();
}

void DropdownCellView::layoutContent()
{
    // A resize can come before loadSubviews, when there is nothing to place yet.
    if (!m_titleLabel)
        return;
    const qreal line = Screen::scaled(22);
    m_bottomLine->setFrame(QRectF(0, height() - 0.5, width(), 0.5)); // a hairline
    m_titleLabel->setGeometry(pt(startX), 12, std::max(0, width() - 10 - pt(startX)), pt(line));
    const int subTop = m_titleLabel->geometry().bottom() + 1 + pt(Screen::scaled(12));
    m_subTitleLabel->setGeometry(pt(startX), subTop, pt(m_subTitleWidth + 12), pt(line));
    // The tag follows the subtitle's measured width. With startX 20, a subtitle 80 wide and a
    // scale of 1, the subtitle spans 20 to 112 and the tag starts at 138, both at y 46.
    m_tagLabel->setGeometry(m_subTitleLabel->geometry().right() + 1 + 26, subTop, pt(m_tagWidth + 12), pt(line));
}

QWidget *DropdownCellView::bottomLine() const
{
    return m_bottomLine;
}

QLabel *DropdownCellView::titleLabel() const
{
    return m_titleLabel;
}

QLabel *DropdownCellView::subTitleLabel() const
{
    return m_subTitleLabel;
}

QLabel *DropdownCellView::tagLabel() const
{
    return m_tagLabel;
}

void DropdownCellView::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    layoutContent();
}
