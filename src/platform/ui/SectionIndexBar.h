#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

class QAbstractButton;

// The strip of section index titles at the right edge of a list ("A" .. "Z", "#"): pressing a title,
// or dragging over the strip, selects it. Titles sit centred in the strip, each at most 16 high.
//
// Accessibility: every title is a button of its own, named from the string table ("索引 A"), whose
// press action selects it, so screen readers and UI automation reach each letter. Keyboard: the strip
// is one stop for Tab; the arrow keys (and Home, End) move to a title and select it, Space or Enter
// selects the current one again; the strip's own name says which title is current.
class SectionIndexBar : public QWidget
{
    Q_OBJECT

public:
    explicit SectionIndexBar(QWidget *parent = nullptr);
    ~SectionIndexBar() override;

    void setTitles(const QStringList &titles);
    QStringList titles() const;

    void setTextColor(const QColor &color);
    QColor textColor() const;

    // Index of the title at a point of the strip (-1 when none: no titles, or beside them).
    int indexAt(const QPoint &pos) const;
    QRect rectForIndex(int index) const;
    QAbstractButton *buttonForIndex(int index) const;
    // The title the keyboard is on (-1 without titles).
    int currentIndex() const;

    QSize sizeHint() const override;

signals:
    void indexSelected(int index, const QString &title);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void layoutTitles();
    void restyle();
    void select(int index);
    void updateSpokenName();
    qreal titleHeight() const;
    qreal titlesTop() const;

    QStringList m_titles;
    QList<QAbstractButton *> m_buttons;
    QColor m_textColor{0, 122, 255};
    int m_draggingIndex = -1;
    int m_current = -1;
};
