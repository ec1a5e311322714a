#include "RefusableTextField.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

#include <algorithm>

// QLineEdit runs its validator on every edit a person makes, after the edit and before any signal,
// and takes the edit back when the validator answers Invalid. That one place sees typing, pasting,
// deleting, input-method text and drops alike, so the check is asked from here.
class RefusableTextFieldValidator : public QValidator
{
public:
    explicit RefusableTextFieldValidator(RefusableTextField *field) : QValidator(field), m_field(field) {}

    State validate(QString &input, int &) const override
    {
        return m_field->allowsEdit(input) ? Acceptable : Invalid;
    }

private:
    RefusableTextField *m_field;
};

RefusableTextField::RefusableTextField(QWidget *parent) : QLineEdit(parent)
{
    m_validator = new RefusableTextFieldValidator(this);
    setValidator(m_validator);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { m_acceptedText = text; });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { rememberSelection(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { rememberSelection(); });
}

RefusableTextField::~RefusableTextField() = default;

void RefusableTextField::setShouldChangeCharacters(ShouldChangeCharacters hook)
{
    m_hook = std::move(hook);
}

bool RefusableTextField::shouldChangeCharacters(const Range &range, const QString &replacement)
{
    return !m_hook || m_hook(range, replacement);
}

QString RefusableTextField::textBeforeChange() const
{
    return m_acceptedText;
}

void RefusableTextField::setLeftView(QWidget *view)
{
    if (m_leftView && m_leftView != view)
        m_leftView->deleteLater();
    m_leftView = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(leftViewRect());
        view->show();
    }
}

QWidget *RefusableTextField::leftView() const
{
    return m_leftView;
}

QRect RefusableTextField::leftViewRect() const
{
    return QRect(0, 0, height(), height());
}

void RefusableTextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    if (m_leftView)
        m_leftView->setGeometry(leftViewRect());
}

void RefusableTextField::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Undo || event == QKeySequence::Redo) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void RefusableTextField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-undo") || action->objectName() == QLatin1String("edit-redo"))
            menu->removeAction(action);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void RefusableTextField::rememberSelection()
{
    m_editStartHint = hasSelectedText() ? selectionStart() : cursorPosition();
}

bool RefusableTextField::allowsEdit(const QString &proposed)
{
    // Set in code (setText clears the edit history, so nothing is "modified"), or unchanged.
    if (!isModified() || proposed == m_acceptedText)
        return true;

    const QString &old = m_acceptedText;
    // The changed stretch: common head and tail; the head never reaches past where the edit began
    // (so typing "1" into "11" counts as an insert at the cursor, not at the end).
    int head = 0;
    const int shorter = static_cast<int>(std::min(old.size(), proposed.size()));
    while (head < shorter && old.at(head) == proposed.at(head))
        ++head;
    head = std::min(head, std::max(0, m_editStartHint));
    int tail = 0;
    while (tail < shorter - head && old.at(old.size() - 1 - tail) == proposed.at(proposed.size() - 1 - tail))
        ++tail;
    const Range range{head, static_cast<int>(old.size()) - head - tail};
    const QString replacement = proposed.mid(head, proposed.size() - head - tail);
    return shouldChangeCharacters(range, replacement);
}
