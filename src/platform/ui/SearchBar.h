#pragma once

#include "PaintedItems.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class PaintedItemInput;
class QLineEdit;

// A search field with an optional cancel button, as a navigation bar's title view or on its own.
// The keyboard's search key (Return) asks for a search; typing reports every change of the text.
// The bar paints the field's rounded grey ground and the cancel title in the tint itself: the cancel
// button is no widget of its own. Screen readers still meet it as a button after the field, named by
// its title, whose press action cancels; the pointer presses it as it pressed the button, and the
// keyboard reaches it after the field (Space, Enter and Return press it).
class SearchBar : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    explicit SearchBar(QWidget *parent = nullptr);
    // Tinted from the start: the field is styled once, not once in the default tint and again in this
    // one.
    explicit SearchBar(const QColor &tint, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void setPlaceholder(const QString &placeholder);
    void setTintColor(const QColor &color);
    void setCancelButtonTitle(const QString &title);
    void setShowsCancelButton(bool shows);

    QLineEdit *textField() const { return m_field; }
    QString cancelButtonTitle() const { return m_cancelTitle; }
    bool showsCancelButton() const { return m_showsCancel; }
    // Where the cancel title is drawn and taken taps, in the bar (empty while it is not shown).
    QRect cancelRect() const;
    // Whether the keyboard is on the cancel button.
    bool cancelHasKeyboard() const;

    // As wide as it is let be (a navigation bar gives it the room between its items), one bar high.
    QSize sizeHint() const override;

    void becomeFirstResponder();
    void resignFirstResponder();

    // PaintedItemSource: the cancel button while it is shown, after the field.
    int paintedItemCount() const override { return m_showsCancel ? 1 : 0; }
    QRect paintedItemRect(int) const override { return cancelRect(); }
    QString paintedItemName(int) const override { return m_cancelTitle; }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::Button; }
    int paintedItemFocus() const override;
    QStringList paintedItemActions(int) const override;
    void doPaintedItemAction(int index, const QString &action) override;
    int paintedItemWidgetsBefore(int) const override { return 1; }

signals:
    void textDidChange(const QString &text);
    void searchButtonClicked();
    void cancelButtonClicked();

protected:
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTint();
    // The field and the cancel title placed in the bar; after the title or its showing changed, the
    // bar's height hint is asked again as well.
    void layoutParts();
    void partsChanged();
    int fieldHeight() const;
    QSize cancelSize() const;
    // The cancel button comes after the field in the keyboard's order.
    void keepTabOrder();

    QLineEdit *m_field = nullptr;
    PaintedItemInput *m_input = nullptr;
    QColor m_tint;
    QFont m_cancelFont;
    QString m_cancelTitle;
    bool m_showsCancel = false;
    QRect m_cancelRect;
    mutable QSize m_cancelSize;
    mutable int m_hintHeight = -1;
    mutable int m_fieldHeight = -1;
};
