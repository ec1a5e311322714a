#include "RefusableTextField.h"

#include "KeptTextLine.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>

namespace {

// A placeholder's measures for one text and font (its line's height, width -1) or one text, font and
// width (its elision): the same for every field that shows it, so a field made again at each open of
// its screen takes them from here instead of laying its placeholder out twice more. Kept for the life
// of the process, as the other kept measures are: no font is released after the font cache.
struct PlaceholderMeasure
{
    QString text;
    QFont font;
    int dpi = 0;
    int width = -1;
    int height = 0;
    QString elided;
};

PlaceholderMeasure &placeholderMeasure(const QString &text, const QFont &font, int dpi, int width,
                                       const std::function<void(PlaceholderMeasure &)> &measure)
{
    static auto *kept = new QList<PlaceholderMeasure>;
    for (PlaceholderMeasure &m : *kept)
        if (m.width == width && m.dpi == dpi && m.text == text && m.font == font)
            return m;
    // A few placeholders per screen: a bound keeps a stream of changing texts from growing it.
    constexpr int kMostKept = 64;
    if (kept->size() >= kMostKept)
        kept->removeFirst();
    kept->append({text, font, dpi, width, 0, QString()});
    measure(kept->last());
    return kept->last();
}

} // namespace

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

int RefusableTextField::placeholderLayouts() const
{
    return m_placeholderLayouts;
}

bool RefusableTextField::showsOnlyPlaceholder() const
{
    // Empty, without focus (no cursor, no input-method text) and no drop hovering over it (which shows
    // a cursor), left to right, with no side widgets or actions to make room for.
    return text().isEmpty() && !hasFocus() && !m_dragOver && !placeholderText().isEmpty()
        && !placeholderText().isRightToLeft() && layoutDirection() == Qt::LeftToRight
        && !(alignment() & Qt::AlignRight) && !isClearButtonEnabled() && actions().isEmpty();
}

void RefusableTextField::paintEvent(QPaintEvent *event)
{
    // An empty field shows its ground and its placeholder. The line edit lays the placeholder out
    // three times at each paint (its height, its elision, its drawing); it is drawn here from a line
    // kept until the placeholder, the font or the width change, on the same pixels.
    if (showsOnlyPlaceholder())
        paintPlaceholderAlone();
    else
        QLineEdit::paintEvent(event);
}

void RefusableTextField::paintPlaceholderAlone()
{
    // As the line edit paints itself while empty: its panel, then the placeholder in its line rect
    // (2 in from the contents, placed by the vertical alignment), clipped to the
    // contents. The empty text it would then draw shows nothing.
    constexpr int kHorizontalMargin = 2; // the line edit's own margins around its line
    constexpr int kVerticalMargin = 1;
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    p.setClipRect(r);

    // The line is as high as the font, or as the placeholder's own bounds where they are higher (a
    // fallback font's glyphs): measured once per placeholder and font.
    const QFontMetrics fm = fontMetrics();
    const QString placeholder = placeholderText();
    const bool newText = !m_placeholderLine || m_elidedFrom != placeholder || m_elidedFont != font();
    if (newText)
        m_placeholderHeight = placeholderMeasure(placeholder, font(), logicalDpiY(), -1, [&fm](PlaceholderMeasure &m) {
                                  m.height = std::max(fm.boundingRect(m.text).height(), fm.height());
                              }).height;
    const int lineHeight = m_placeholderHeight;
    const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    int top = r.y() + (r.height() - lineHeight + 1) / 2;
    switch (align & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom:
        top = r.y() + r.height() - lineHeight - kVerticalMargin;
        break;
    case Qt::AlignTop:
        top = r.y() + kVerticalMargin;
        break;
    default:
        break;
    }
    const QRect lineRect(r.x() + kHorizontalMargin, top, r.width() - 2 * kHorizontalMargin, lineHeight);

    if (newText || m_elidedWidth != lineRect.width()) {
        m_elidedFrom = placeholder;
        m_elidedFont = font();
        m_elidedWidth = lineRect.width();
        m_elidedPlaceholder = placeholderMeasure(placeholder, font(), logicalDpiY(), lineRect.width(), [&fm](PlaceholderMeasure &m) {
                                  m.elided = fm.elidedText(m.text, Qt::ElideRight, m.width);
                              }).elided;
        m_placeholderLine = std::make_unique<KeptTextLine>();
        ++m_placeholderLayouts;
    }
    p.setPen(palette().placeholderText().color());
    p.setLayoutDirection(Qt::LeftToRight);
    m_placeholderLine->draw(p, lineRect, align, m_elidedPlaceholder);
}

#if QT_CONFIG(draganddrop)
void RefusableTextField::dragEnterEvent(QDragEnterEvent *event)
{
    m_dragOver = true;
    QLineEdit::dragEnterEvent(event);
}

void RefusableTextField::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_dragOver = false;
    QLineEdit::dragLeaveEvent(event);
}

void RefusableTextField::dropEvent(QDropEvent *event)
{
    m_dragOver = false;
    QLineEdit::dropEvent(event);
}
#endif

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
