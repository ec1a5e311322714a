/*
 * Lays out a one-line name field above a remarks box at fixed positions and hands their text back
 * to the rest of the program. The formName and remarks members must be filled before initUI runs,
 * because the inputs take their first text from them there. While the person types, text signals
 * refit the name's font and switch the remarks' hint on or off. clickSubmit checks the name,
 * stores both texts in the members, posts them as one notification and then leaves the page.
 */
#include "EditFormViewController.h"

#include "Service/FormRecord.h"
#include "View/Form/PlacedLabel.h"
#include "View/HairlineBorder.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

const QColor kInputEdge(220, 220, 220);

// A caption 17.5 from the left, 44 high, its text centred in that height.
PlacedLabel *caption(const QString &key, QWidget *parent, qreal top, qreal width)
{
    auto *label = new PlacedLabel(parent);
    label->setFont(Fonts::systemFont(18));
    label->setTextColor(QColor(57, 57, 74));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setPlainText(Strings::localized(key));
    label->setFrame(QRectF(17.5, top, width - 35, 44));
    return label;
}

} // namespace

EditFormViewController::EditFormViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("form_edit_title")));
}

// Blanks at both ends are ignored for the test only: three spaces count as empty, " a " does not,
// and the name itself is left as it was.
bool EditFormViewController::isEmptyName(const QString &name)
{
    return name.trimmed().isEmpty();
}

// Exactly 12 units still pass and 13 do not. A character stored as a surrogate pair counts twice,
// so six such emoji already fill the limit.
bool EditFormViewController::isTooLongName(const QString &name)
{
    return name.size() > kMaxNameLength;
}

QString EditFormViewController::cutName(const QString &name)
{
    if (name.size() <= kMaxNameLength)
        return name;
    // The return above leaves at least 13 units here, so reading index 12 stays in range. With 11
    // letters and one emoji, units 11 and 12 are the two halves of the pair: end drops to 11 and
    // the whole emoji is left out.
    int end = kMaxNameLength;
    if (name.at(end - 1).isHighSurrogate() && name.at(end).isLowSurrogate())
        --end; // keep the pair whole by leaving it out
    return name.left(end);
}

void EditFormViewController::fitNameToField()
{
    // The room left of the clear button, past the 17-point inset.
    const qreal room = m_nameTextField->width() - 17 - kClearButtonRoom;
    const QString name = m_nameTextField->text();
    // Each call measures again from the largest size, so a name that was shrunk grows back once it
    // is shortened. In a field 375 wide the room is 328, and the loop stops at the first size that
    // fits or at 9.
    int size = kNameFontSize;
    while (size > kNameMinimumFontSize && QFontMetricsF(Fonts::systemFont(size)).horizontalAdvance(name) > room)
        --size;
    if (m_nameTextField->font().pixelSize() != size)
        m_nameTextField->setFont(Fonts::systemFont(size));
}

void EditFormViewController::initUI()
{
    navigationItem()->setTitle(title());
    m_saveItem = new BarButtonItem(Strings::localized(QStringLiteral("action_save")));
    connect(m_saveItem, &QPushButton::clicked, this, [this] { clickSubmit(); });
    navigationItem()->setRightBarButtonItem(m_saveItem);

    QWidget *root = view();
    ViewBackground::fill(root, QColor(246, 246, 246));
    root->installEventFilter(this);
    // The wider of the two is taken, so the inputs span the screen even if the view is still
    // narrower at this moment.
    const int width = qMax(root->width(), Screen::width());

    caption(QStringLiteral("form_name"), root, 0, width);

    auto *nameField = new TextField(root);
    nameField->setCaretColor(QColor(0, 175, 240));
    m_nameTextField = nameField;
    m_nameTextField->setGeometry(0, 44, width, 44);
    m_nameTextField->setFont(Fonts::systemFont(kNameFontSize));
    m_nameTextField->setPlaceholderText(Strings::localized(QStringLiteral("form_name")));
    m_nameTextField->setAccessibleName(Strings::localized(QStringLiteral("form_name")));
    nameField->setClearButtonWhileEditing();
    // The text 17 in: the line edit keeps 2 of its own before its text margin.
    m_nameTextField->setTextMargins(15, 0, 0, 0);
    m_nameTextField->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; border: none; padding: 0;"
                                                  " selection-background-color: rgb(0,175,240); }"));
    // The inputs' edges one device pixel wide: a style sheet would draw half a point as a whole one.
    new HairlineBorder(m_nameTextField, kInputEdge);
    // Return moves on to the remarks and does not submit; saving is left to the bar item.
    connect(m_nameTextField, &QLineEdit::returnPressed, this, [this] { m_remarkTextView->setFocus(); });
    // A long name shrinks to fit the field, down to a size still easily read; past that it scrolls.
    connect(m_nameTextField, &QLineEdit::textChanged, this, [this] { fitNameToField(); });

    caption(QStringLiteral("form_edit_remark"), root, 88, width);

    auto *remarkView = new TextView(root);
    remarkView->setCaretColor(QColor(0, 175, 240));
    m_remarkTextView = remarkView;
    m_remarkTextView->setGeometry(0, 88 + 44 + 8, width, Screen::width() < 375 ? 100 : 135);
    m_remarkTextView->setFont(Fonts::systemFont(13));
    m_remarkTextView->setAccessibleName(Strings::localized(QStringLiteral("form_edit_remark")));
    // Tab moves the focus on instead of putting a tab character into the remarks.
    m_remarkTextView->setTabChangesFocus(true);
    // The text inset 15 at the top, left and right and 10 at the bottom.
    m_remarkTextView->document()->setDocumentMargin(0);
    m_remarkTextView->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; border: none;"
                                                   " padding: 15px 15px 10px 15px; }"));
    new HairlineBorder(m_remarkTextView, kInputEdge);
    connect(m_remarkTextView, &QPlainTextEdit::textChanged, this, [this] { updatePlaceholder(); });

    m_placeholder = new QLabel(Strings::localized(QStringLiteral("form_edit_remark")), m_remarkTextView);
    m_placeholder->setGeometry(20, 15, width - 40, 16);
    m_placeholder->setFont(Fonts::systemFont(13));
    m_placeholder->setStyleSheet(QStringLiteral("color: rgb(202,200,212); background: transparent;"));
    // The hint lies on top of the text box, so it has to let presses through for a click on it to
    // place the caret.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Filled after the signals are connected, so a long incoming name is fitted at once. It is not
    // cut: a name over 12 units shows whole and is refused at Save until shortened.
    if (!isEmptyName(formName))
        m_nameTextField->setText(formName);
    if (!remarks.isEmpty())
        m_remarkTextView->setPlainText(remarks);
    updatePlaceholder();
}

void EditFormViewController::updatePlaceholder()
{
    // The text signal is connected before the label is made, hence the check for null.
    if (m_placeholder)
        m_placeholder->setText(m_remarkTextView->toPlainText().isEmpty() ? Strings::localized(QStringLiteral("form_edit_remark"))
                                                                        : QString());
}

void EditFormViewController::gotoReleaseKeyboard()
{
    if (m_nameTextField)
        m_nameTextField->clearFocus();
    if (m_remarkTextView)
        m_remarkTextView->clearFocus();
}

bool EditFormViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::MouseButtonPress)
        gotoReleaseKeyboard(); // a touch beside the inputs ends editing
    return BaseViewController::eventFilter(watched, event);
}

void EditFormViewController::clickSubmit()
{
    gotoReleaseKeyboard();
    const QString name = m_nameTextField->text();
    if (isEmptyName(name)) {
        ProgressHUD::showError(Strings::localized(QStringLiteral("form_alert_name_is_null")));
        return;
    }
    if (isTooLongName(name)) {
        ProgressHUD::showError(Strings::localized(QStringLiteral("form_alert_name_is_too_long")));
        return;
    }
    // The text is kept as typed, outer blanks included, and those blanks count: 12 letters and a
    // trailing space were refused above. A refusal leaves both members unchanged and the page
    // open.
    formName = name;
    remarks = m_remarkTextView->toPlainText();
    // Receivers read the list by position, name first and remarks second.
    NotificationCenter::defaultCenter().post(FormRecord::kNotificationUpdateFormInfo, QVariantList{formName, remarks});
    gotoBack();
}
