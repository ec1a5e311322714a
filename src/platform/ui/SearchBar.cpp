#include "SearchBar.h"

#include "Fonts.h"
#include "AccessibleTraits.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

const QColor kFieldGround(238, 238, 238);
constexpr qreal kFieldRadius = 4;
constexpr int kFieldPadding = 6;

// The cancel title alone, in the tint, as large as its text: no bevel pressed or not.
class CancelButton : public QPushButton
{
public:
    explicit CancelButton(QWidget *parent) : QPushButton(parent) { setFlat(true); }

    void setTint(const QColor &tint)
    {
        m_tint = tint;
        update();
    }

    // Measured once per title and font: the bar's layout asks for both hints at every pass.
    QSize sizeHint() const override
    {
        ensurePolished();
        const QString shown = text().isEmpty() ? QStringLiteral("XXXX") : text();
        if (shown != m_measuredText || font() != m_measuredFont) {
            m_measuredText = shown;
            m_measuredFont = font();
            m_measured = fontMetrics().size(Qt::TextShowMnemonic, shown);
        }
        return m_measured;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(m_tint);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }

private:
    QColor m_tint;
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable QSize m_measured;
};

} // namespace

SearchBar::SearchBar(QWidget *parent)
    : SearchBar(QColor(0, 122, 255), parent)
{
}

SearchBar::SearchBar(const QColor &tint, QWidget *parent)
    : QWidget(parent), m_tint(tint)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(8);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setFont(Fonts::systemFont(14));
    // The bar paints the field's rounded grey; the field draws only its text, inset as its padding.
    m_field->setFrame(false);
    m_field->setTextMargins(kFieldPadding, 0, kFieldPadding, 0);
    // The clear button is made with the first text: most opens of the bar show it empty until then.
    AccessibleTraits::enableClearButtonWithText(m_field);
    m_field->setMinimumHeight(28);
    row->addWidget(m_field, 1);
    m_cancel = new CancelButton(this);
    m_cancel->setObjectName(QStringLiteral("searchCancel"));
    m_cancel->setFont(Fonts::systemFont(15));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_cancel->hide();
    row->addWidget(m_cancel);
    applyTint();

    connect(m_field, &QLineEdit::textEdited, this, &SearchBar::textDidChange);
    connect(m_field, &QLineEdit::returnPressed, this, &SearchBar::searchButtonClicked);
    connect(m_cancel, &QPushButton::clicked, this, &SearchBar::cancelButtonClicked);
    setFocusProxy(m_field);
}

QString SearchBar::text() const
{
    return m_field->text();
}

void SearchBar::setText(const QString &text)
{
    m_field->setText(text);
}

void SearchBar::setPlaceholder(const QString &placeholder)
{
    m_field->setPlaceholderText(placeholder);
    m_field->setAccessibleName(placeholder);
}

void SearchBar::setTintColor(const QColor &color)
{
    m_tint = color;
    applyTint();
}

void SearchBar::setCancelButtonTitle(const QString &title)
{
    m_cancel->setText(title);
    m_cancel->setAccessibleName(title);
}

void SearchBar::setShowsCancelButton(bool shows)
{
    m_cancel->setVisible(shows);
}

QSize SearchBar::sizeHint() const
{
    return QSize(QWIDGETSIZE_MAX, QWidget::sizeHint().height());
}

void SearchBar::becomeFirstResponder()
{
    m_field->setFocus(Qt::OtherFocusReason);
}

void SearchBar::resignFirstResponder()
{
    m_field->clearFocus();
}

void SearchBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFieldGround);
    painter.drawRoundedRect(QRectF(m_field->geometry()), kFieldRadius, kFieldRadius);
}

void SearchBar::applyTint()
{
    // Palettes, not style sheets: a sheet sends the field and the button, and every polish, paint
    // and size hint of theirs, through the style-sheet machinery.
    QPalette field = m_field->palette();
    field.setColor(QPalette::Base, Qt::transparent);
    field.setColor(QPalette::Highlight, m_tint);
    m_field->setPalette(field);
    static_cast<CancelButton *>(m_cancel)->setTint(m_tint);
}
