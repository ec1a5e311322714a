#include "UIButtonWithRichLabel.h"

#include "ui/Fonts.h"
#include "ui/RichTextLabel.h"
#include "ui/Screen.h"

#include <QPainter>

namespace {

QString plainOf(const QString &markup)
{
    return RichTextLabel::parse(markup, QFont(), QColor()).string().simplified();
}

} // namespace

UIButtonWithRichLabel::UIButtonWithRichLabel(QWidget *parent) : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void UIButtonWithRichLabel::loadSubviews()
{
    loadRichLabel();
}

void UIButtonWithRichLabel::loadRichLabel()
{
    if (!m_richLabel) {
        m_richLabel = new RichTextLabel(this);
        m_richLabel->setObjectName(QStringLiteral("richLabel"));
        m_richLabel->setAlignment(Qt::AlignCenter);
        m_richLabel->setBaseFont(Fonts::systemFont(15));
        // Before its markup: the title is read once, in its colour.
        if (m_titleColor)
            m_richLabel->setBaseTextColor(*m_titleColor);
        m_richLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setRichText(richTitle);
    placeLabel();
}

void UIButtonWithRichLabel::setRichText(const QString &markup)
{
    richTitle = markup;
    if (!m_richLabel) {
        setAccessibleName(plainOf(markup));
        return;
    }
    // The name read out from the label's own reading of the markup: parsed once, not twice.
    m_richLabel->setMarkup(markup);
    setAccessibleName(m_richLabel->attributedText().string().simplified());
}

void UIButtonWithRichLabel::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    // The label reads its markup again in the new colour.
    if (m_richLabel)
        m_richLabel->setBaseTextColor(color);
}

void UIButtonWithRichLabel::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    placeLabel();
}

void UIButtonWithRichLabel::paintEvent(QPaintEvent *)
{
    // Only the label draws; a focus ring shows where the keyboard is.
    if (hasFocus()) {
        QPainter p(this);
        p.setPen(QPen(QColor(0, 170, 240, 120), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void UIButtonWithRichLabel::placeLabel()
{
    if (!m_richLabel)
        return;
    const int w = int(Screen::width() / 3);
    const int h = 44;
    m_richLabel->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}
