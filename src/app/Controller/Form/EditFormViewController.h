#pragma once

#include "Controller/BaseViewController.h"

class BarButtonItem;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Renames a form and edits its remarks. Save checks the name (not blank, at most 12 UTF-16 units),
// hands [name, remarks] back through "Notification_Update_Form_Info" and closes; the form editor
// stores and saves them. Leaving by the back arrow hands nothing back.
class EditFormViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit EditFormViewController(QObject *parent = nullptr);

    QString formName; // input; the accepted name after a submit
    QString remarks;  // input; the remarks after a submit

    static constexpr int kMaxNameLength = 12; // UTF-16 units
    // The name's size, and the least it shrinks to when it does not fit the field.
    static constexpr int kNameFontSize = 13;
    static constexpr int kNameMinimumFontSize = 9;

    // A name is empty when nothing but blanks is left (a name holding "null" is a real name).
    static bool isEmptyName(const QString &name);
    static bool isTooLongName(const QString &name);
    // The name cut to at most kMaxNameLength units, never inside a surrogate pair.
    static QString cutName(const QString &name);

    void initUI() override;
    void clickSubmit();
    void gotoReleaseKeyboard();

    QLineEdit *nameTextField() const { return m_nameTextField; }
    QPlainTextEdit *remarkTextView() const { return m_remarkTextView; }
    QLabel *contentPlaceholderLabel() const { return m_placeholder; }
    BarButtonItem *saveItem() const { return m_saveItem; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The clear button's width with its margins, which the name never runs under.
    static constexpr qreal kClearButtonRoom = 30;
    void fitNameToField();
    void updatePlaceholder();

    QLineEdit *m_nameTextField = nullptr;
    QPlainTextEdit *m_remarkTextView = nullptr;
    QLabel *m_placeholder = nullptr;
    BarButtonItem *m_saveItem = nullptr;
};
