/*
 * Shows text with tappable links as a row of plain labels and flat buttons. Markup, font and
 * alignment changes rebuild the whole row, while colour changes only restyle the existing pieces.
 * A tapped button emits linkTapped with the address from its href.
 */
#include "LinkTextView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

LinkTextView::LinkTextView(QWidget *parent)
    : QWidget(parent)
    , m_font(font())
{
    // With no margins and no spacing the pieces join up as one line of text.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void LinkTextView::setMarkup(const QString &markup)
{
    m_markup = markup;
    rebuild();
}

// Each piece gets the font when it is created, so a new font needs a rebuild.
void LinkTextView::setFont(const QFont &font)
{
    m_font = font;
    rebuild();
}

void LinkTextView::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyColours();
}

void LinkTextView::setLinkColor(const QColor &color)
{
    m_linkColor = color;
    applyColours();
}

void LinkTextView::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    rebuild();
}

QList<QPushButton *> LinkTextView::linkButtons() const
{
    return m_links;
}

// Replaces each link by its words and keeps the rest. The pattern is the same as in rebuild, and
// the two must stay alike for the accessible name to match what is shown.
QString LinkTextView::plainText() const
{
    static const QRegularExpression link(QStringLiteral("<a\\s+href=\"([^\"]*)\"\\s*>(.*?)</a>"));
    QString text = m_markup;
    text.replace(link, QStringLiteral("\\2"));
    return text;
}

// Pointers from an earlier linkButtons call are no longer valid after this, since all pieces are
// replaced.
void LinkTextView::rebuild()
{
    auto *layout = static_cast<QHBoxLayout *>(this->layout());
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Deleting a layout item leaves its widget alive, so the widget goes separately, and
        // later, because a rebuild can be started from the click of one of these buttons.
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_labels.clear();
    m_links.clear();

    const auto addText = [this, layout](const QString &text) {
        if (text.isEmpty())
            return;
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setFont(m_font);
        layout->addWidget(label);
        m_labels.append(label);
    };

    // The stretches do the aligning: right puts one in front, left one behind, centre one on both
    // sides.
    if (m_alignment & (Qt::AlignHCenter | Qt::AlignRight))
        layout->addStretch(1);
    // The lazy match ends a link at its first closing tag, so two links do not merge. A tag with
    // attributes besides href does not match and is shown as written.
    static const QRegularExpression link(QStringLiteral("<a\\s+href=\"([^\"]*)\"\\s*>(.*?)</a>"));
    int at = 0;
    for (auto it = link.globalMatch(m_markup); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        addText(m_markup.mid(at, m.capturedStart() - at));
        auto *button = new QPushButton(m.captured(2), this);
        button->setFlat(true);
        // As tall as the line, so its words are centred on the line as the plain words are (a
        // button of its own height would be centred to a whole point).
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        button->setFont(m_font);
        button->setCursor(Qt::PointingHandCursor);
        button->setAccessibleName(m.captured(2));
        // Copied into the lambda, because the match is gone by the time of a click.
        const QString address = m.captured(1);
        connect(button, &QPushButton::clicked, this, [this, address] { emit linkTapped(address); });
        layout->addWidget(button);
        m_links.append(button);
        at = m.capturedEnd();
    }
    // The text after the last link, or the whole markup when it has no link.
    addText(m_markup.mid(at));
    if (m_alignment & (Qt::AlignHCenter | Qt::AlignLeft))
        layout->addStretch(1);
    setAccessibleName(plainText());
    applyColours();
}

namespace {
QString css(const QColor &c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}
} // namespace

// Must run after each rebuild too, as new pieces start without a colour. The alpha is passed as 0
// to 255.
void LinkTextView::applyColours()
{
    for (QLabel *label : m_labels)
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css(m_textColor)));
    for (QPushButton *button : m_links)
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; "
                                             "padding: 0; }")
                                  .arg(css(m_linkColor)));
}
