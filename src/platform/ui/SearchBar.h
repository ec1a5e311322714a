#pragma once

#include <QColor>
#include <QWidget>

class QLineEdit;
class QPushButton;

// A search field with an optional cancel button, as a navigation bar's title view or on its own.
// The keyboard's search key (Return) asks for a search; typing reports every change of the text.
// The bar paints the field's rounded grey ground itself; the cancel button is its title in the tint.
class SearchBar : public QWidget
{
    Q_OBJECT

public:
    explicit SearchBar(QWidget *parent = nullptr);
    // Tinted from the start: its field and button are styled once, not once in the default tint and
    // again in this one.
    explicit SearchBar(const QColor &tint, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void setPlaceholder(const QString &placeholder);
    void setTintColor(const QColor &color);
    void setCancelButtonTitle(const QString &title);
    void setShowsCancelButton(bool shows);

    QLineEdit *textField() const { return m_field; }
    QPushButton *cancelButton() const { return m_cancel; }

    // As wide as it is let be (a navigation bar gives it the room between its items), one bar high.
    QSize sizeHint() const override;

    void becomeFirstResponder();
    void resignFirstResponder();

signals:
    void textDidChange(const QString &text);
    void searchButtonClicked();
    void cancelButtonClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTint();

    QLineEdit *m_field = nullptr;
    QPushButton *m_cancel = nullptr;
    QColor m_tint;
};
