#pragma once

#include <QFont>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>

class KeptTextLine;
class QValidator;

// A one-line text field that asks before every change a person makes (typing, pasting, cutting,
// deleting, input-method text, dropping): the range of the current text to be replaced and the
// replacement text. A refused change leaves text and cursor as they were and emits nothing.
// Changes made in code (setText, clear) are not asked about. Undo and redo are switched off, as
// they would bring back text that was never asked about. Do not install a QValidator of your own:
// the field uses that slot for the check.
class RefusableTextField : public QLineEdit
{
    Q_OBJECT

public:
    struct Range
    {
        int location = 0; // in UTF-16 units of the current text
        int length = 0;
    };
    using ShouldChangeCharacters = std::function<bool(const Range &range, const QString &replacement)>;

    explicit RefusableTextField(QWidget *parent = nullptr);
    ~RefusableTextField() override;

    // The owner's check; without one (and without a subclass override) every change is accepted.
    void setShouldChangeCharacters(ShouldChangeCharacters hook);

    // A view shown inside the field's left edge (an icon); the field keeps it and places it in
    // leftViewRect(). The text area is set by the owner with setTextMargins.
    void setLeftView(QWidget *view);
    QWidget *leftView() const;

    // The check itself, called for every change a person makes. Subclasses may override it; the
    // default asks the hook. While it runs, text() already shows the proposed text; the text the
    // range refers to is textBeforeChange().
    virtual bool shouldChangeCharacters(const Range &range, const QString &replacement);
    QString textBeforeChange() const;

    // How many times the placeholder has been laid out for drawing: once per text, font and width.
    int placeholderLayouts() const;

protected:
    // Where the left view sits; default: a square as high as the field at (0, 0).
    virtual QRect leftViewRect() const;

    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
#if QT_CONFIG(draganddrop)
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
#endif
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class RefusableTextFieldValidator;
    bool allowsEdit(const QString &proposed);
    void rememberSelection();
    bool showsOnlyPlaceholder() const;
    void paintPlaceholderAlone();

    ShouldChangeCharacters m_hook;
    QPointer<QWidget> m_leftView;
    QValidator *m_validator = nullptr;
    QString m_acceptedText;
    int m_editStartHint = 0;
    // The placeholder as drawn last: elided to the width it had, shaped once (see paintEvent).
    std::unique_ptr<KeptTextLine> m_placeholderLine;
    QString m_elidedFrom;
    QFont m_elidedFont;
    int m_elidedWidth = -1;
    int m_placeholderHeight = 0;
    QString m_elidedPlaceholder;
    int m_placeholderLayouts = 0;
    bool m_dragOver = false;
};
