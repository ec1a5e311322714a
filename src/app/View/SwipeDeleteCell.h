#pragma once

#include "ui/TableViewCell.h"

#include <QFont>

class QPushButton;

// A list card with a red delete button behind its right end: a leftward swipe on the card reveals the
// button, a rightward one (or a tap on the swiped card) hides it, and a swipe is never taken for a
// tap that opens the row. The subclass lays out its card (shifted by deleteWidth() while the button
// shows) and says what a press on the button does.
class SwipeDeleteCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr int kDeleteWidth = 74;

    // The card was swiped aside (its delete button shows).
    bool isSwiped() const { return m_swiped; }
    virtual bool isShowingDelete() const { return m_swiped; }
    // Reveals (or hides) the delete button, as a swipe does.
    void setShowingDelete(bool show);

    // The delete button, made the first time it shows (null until then): most rows are never
    // swiped, and a styled button in every row cost its making and polish at each open.
    QPushButton *deleteButton() const { return m_delete; }
    bool isDeleteButtonShown() const;

protected:
    // A light grey row behind the card; the delete button titled by the text key.
    SwipeDeleteCell(const QString &reuseIdentifier, const QString &deleteKey, const QFont &deleteFont, QWidget *parent);

    virtual void layoutCard() = 0;
    // Places the delete button and shows or hides it; the button is made when it first shows.
    void placeDeleteButton(const QRect &geometry, bool shown);
    virtual void deletePressed() = 0;
    // Swipes count only while this holds (a cell in edit mode shows its button already).
    virtual bool swipesEnabled() const { return true; }

    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPushButton *m_delete = nullptr;
    QString m_deleteTitle;
    QFont m_deleteFont;
    bool m_swiped = false;
    bool m_tracking = false;
    QPointF m_pressAt;
};
