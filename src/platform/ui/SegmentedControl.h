#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QPushButton;

// A row of equal segments of which one is chosen, drawn in a tint colour. A press on another segment
// chooses it and emits valueChanged; choosing by code emits nothing. Each segment is a button, so
// keyboards and screen readers reach it.
class SegmentedControl : public QWidget
{
    Q_OBJECT

public:
    SegmentedControl(const QStringList &titles, QWidget *parent = nullptr);

    int numberOfSegments() const;
    int selectedSegmentIndex() const;
    void setSelectedSegmentIndex(int index);
    QString titleForSegment(int index) const;
    void setTitleForSegment(const QString &title, int index);
    void setTintColor(const QColor &color);
    QPushButton *segment(int index) const;

signals:
    void valueChanged(int index);

private:
    void restyle();

    QList<QPushButton *> m_segments;
    int m_selected = 0;
    QColor m_tint = QColor(0, 122, 255);
};
