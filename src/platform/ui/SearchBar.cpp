#include "SearchBar.h"

#include "Fonts.h"
#include "AccessibleTraits.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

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
    AccessibleTraits::enableClearButton(m_field);
    m_field->setMinimumHeight(28);
    row->addWidget(m_field, 1);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("searchCancel"));
    m_cancel->setFlat(true);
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

void SearchBar::applyTint()
{
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(238, 238, 238); border: none; border-radius: 4px;"
                                          " padding: 0 6px; selection-background-color: %1; }")
                               .arg(m_tint.name()));
    m_cancel->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }")
                                .arg(m_tint.name()));
}
