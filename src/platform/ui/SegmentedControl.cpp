#include "SegmentedControl.h"

#include "Fonts.h"

#include <QHBoxLayout>
#include <QPushButton>

SegmentedControl::SegmentedControl(const QStringList &titles, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = new QPushButton(titles[i], this);
        button->setCheckable(true);
        button->setFont(Fonts::systemFont(13));
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QPushButton::clicked, this, [this, i] {
            const bool changed = i != m_selected;
            setSelectedSegmentIndex(i);
            if (changed)
                emit valueChanged(i);
        });
        row->addWidget(button);
        m_segments.append(button);
    }
    restyle();
}

int SegmentedControl::numberOfSegments() const
{
    return int(m_segments.size());
}

int SegmentedControl::selectedSegmentIndex() const
{
    return m_selected;
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    if (index < 0 || index >= m_segments.size())
        return;
    m_selected = index;
    restyle();
}

QString SegmentedControl::titleForSegment(int index) const
{
    return index >= 0 && index < m_segments.size() ? m_segments[index]->text() : QString();
}

void SegmentedControl::setTitleForSegment(const QString &title, int index)
{
    if (index < 0 || index >= m_segments.size())
        return;
    m_segments[index]->setText(title);
    m_segments[index]->setAccessibleName(title);
}

void SegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    restyle();
}

QPushButton *SegmentedControl::segment(int index) const
{
    return m_segments.value(index, nullptr);
}

void SegmentedControl::restyle()
{
    const QString tint = m_tint.name();
    for (int i = 0; i < m_segments.size(); ++i) {
        const bool on = i == m_selected;
        m_segments[i]->setChecked(on);
        QString radius;
        if (i == 0)
            radius = QStringLiteral("border-top-left-radius: 4px; border-bottom-left-radius: 4px;");
        if (i == m_segments.size() - 1)
            radius += QStringLiteral("border-top-right-radius: 4px; border-bottom-right-radius: 4px;");
        m_segments[i]->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; %2 background: %3; color: %4; }")
                                         .arg(tint, radius, on ? tint : QStringLiteral("white"),
                                              on ? QStringLiteral("white") : tint));
    }
}
