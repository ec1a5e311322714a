/*
 * Builds and runs the wizard page where the score, the rank and the grade size are typed. Typing
 * goes through textChanged(), which only switches the action button; leaving a field goes through
 * eventFilter() to the overlay, and applyEndOfEditingRules() holds the checks for a finished
 * entry. runAction() applies those checks once more to the three fields, stores the texts, clears
 * the fields and has the delegate submit. The page, the views and the editing marks live in
 * HomeMaskView, so this object works on the overlay's state and has to find its fields by tag.
 */
#include "HomeMaskScoreStep.h"

#include "HomeMaskLayout.h"
#include "HomeMaskSettings.h"
#include "HomeMaskStyle.h"
#include "HomeMaskView.h"
#include "HomeMaskViewDelegate.h"
#include "Util/ToolsUtil.h"
#include "View/CustomUITextField.h"
#include "View/MeterPointerView.h"
#include "foundation/Dispatch.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/AlertController.h"
#include "ui/Animations.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/RefusableTextField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using Style = HomeMaskStyle;
using Stored = HomeMaskSettings;

// The overlay is also the parent, so Qt deletes the step along with it.
HomeMaskScoreStep::HomeMaskScoreStep(HomeMaskView &view) : QObject(&view), m_view(view) {}

// Builds the page on the first call. Later calls show the same page again, with whatever its
// fields hold, and leave the action button's title as it is.
void HomeMaskScoreStep::load()
{
    m_view.m_skipButton->show();
    m_view.hideStepsBut(3);
    if (m_view.m_step3View) {
        m_view.m_step3View->show();
        return;
    }
    m_view.setActionTitle(QStringLiteral("action_next"));
    m_view.m_step3View = m_view.newPage();
    QWidget *page = m_view.m_step3View;

    auto *dial = new QLabel(page);
    m_view.tag(dial, HomeMaskView::TagDial);
    dial->setScaledContents(true);
    // The dial is tagged before this call because setDialImage finds it by its tag.
    setDialImage(QStringLiteral("Table gray@2x"));

    m_view.m_pointer = new MeterPointerView(page);
    m_view.tag(m_view.m_pointer, HomeMaskView::TagPointer);

    QLabel *zero = m_view.makeLabel(page, QStringLiteral("0") + Style::text("score"), 12, Style::kGreyText);
    zero->setObjectName(QStringLiteral("zeroLabel"));
    QLabel *maxLabel = m_view.makeLabel(page, Stored::storedMaxScoreText(), 12, Style::kGreyText);
    m_view.tag(maxLabel, HomeMaskView::TagMaxLabel);
    maxLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Beside the maximum label, 4.5 under the dial: the picture is painted at that half point.
    m_view.m_maxScoreButton = Style::clearButton(page, QString(), Style::kGreyText);
    m_view.m_maxScoreButton->setObjectName(QStringLiteral("maxScoreButton"));
    QIcon ask;
    ask.addPixmap(Images::named(QStringLiteral("ask_gray")), QIcon::Normal);
    ask.addPixmap(Images::named(QStringLiteral("ask_blue")), QIcon::Active);
    m_view.m_maxScoreButton->setIcon(ask);
    m_view.m_maxScoreButton->setIconSize(QSize(15, 15));
    m_view.m_maxScoreButton->setAccessibleName(Style::text("home_mask_change_max_score_button"));
    connect(m_view.m_maxScoreButton, &QPushButton::clicked, this, [this] { clickChangeMaxScore(); });

    // A disc 57 across with a hairline rim on the pointer's ring, centred on the dial's foot (a half
    // point): it paints its face and rim there.
    auto *disc = new CustomUITextField(page);
    disc->setRimColor(Style::kBlue);
    // Half of the field's 57 points, 28.5, makes the square a full circle.
    disc->setCornerRadius(HomeMaskLayout::kScoreFieldSize / 2);
    disc->setTextMargins(0, 0, 0, 0);
    QLineEdit *score = makeNumberField(disc, HomeMaskView::TagScoreField, QStringLiteral("home_mask_type_score"));
    score->setAlignment(Qt::AlignCenter);
    // The rank and grade size fields paint their white faces and blue rims where they are placed (their
    // tops and heights fall on half points).
    auto framedField = [] (QWidget *parent) {
        auto *field = new CustomUITextField(parent);
        field->setRimColor(Style::kBlue);
        field->setCornerRadius(2);
        return field;
    };
    QLineEdit *rank = makeNumberField(framedField(page), HomeMaskView::TagRankField,
                                      QStringLiteral("home_mask_grade_ranking_placeholder"));
    QLineEdit *size = makeNumberField(framedField(page), HomeMaskView::TagGradeSizeField,
                                      QStringLiteral("home_mask_grade_student_count_placeholder"));
    const QList<QPair<QLineEdit *, QString>> framed{{rank, QStringLiteral("home_mask_grade_ranking")},
                                                    {size, QStringLiteral("home_mask_grade_student_count")}};
    for (const auto &[field, key] : framed) {
        QLabel *label = m_view.makeLabel(field, Strings::localized(key), 12, Style::kDarkText);
        label->setObjectName(QStringLiteral("fieldLabel"));
        label->setAlignment(Qt::AlignCenter);
        // The caption is laid out 70 wide at the field's left edge, so typed text starts to the
        // right of it. Change this together with the width in HomeMaskLayout::layoutStep3.
        field->setTextMargins(70, 0, 0, 0);
        field->setAccessibleName(Strings::localized(key));
    }
    score->setAccessibleName(Style::text("home_mask_type_score"));
    m_view.chainTabOrder({score, rank, size, m_view.m_maxScoreButton});
    // Laid out only now that the views exist with their tags and names: layoutStep3 places nothing
    // while one of them is missing.
    m_view.layoutSubviews();
    page->show();
}

// Gives the three number fields their shared behaviour: the digit check, the focus filter and the
// signals. The field is returned as a plain QLineEdit, so anything specific to its own class has
// to be set before it is passed in.
QLineEdit *HomeMaskScoreStep::makeNumberField(RefusableTextField *field, int fieldTag, const QString &placeholderKey)
{
    m_view.tag(field, fieldTag);
    field->setFont(Fonts::systemFont(10));
    field->setPlaceholderText(Strings::localized(placeholderKey));
    // The number pad types digits only.
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    // The hint above only steers an on-screen keyboard, so typed and pasted text is checked here.
    // A replacement is taken or refused whole: "12a" is refused, and an empty one, which is a
    // deletion, passes.
    field->setShouldChangeCharacters([](const RefusableTextField::Range &, const QString &replacement) {
        return std::all_of(replacement.cbegin(), replacement.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    });
    field->installEventFilter(this);
    // textEdited, unlike textChanged, is not sent for setText(), so a clamped score or a filled-in
    // grade size does not come back through here.
    connect(field, &QLineEdit::textEdited, this, [this] { textChanged(); });
    connect(field, &QLineEdit::returnPressed, this, [this, field] { m_view.textFieldShouldReturn(field); });
    return field;
}

// Translates Qt's focus events into begin and end of editing. Qt reports a lost focus when it is
// already gone, so a refusal cannot stop the move; it is remembered in m_keepsEditing and the
// focus is fetched back afterwards. The event itself is always passed on, so the field still
// handles its own focus change.
bool HomeMaskScoreStep::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (field && m_view.m_step3View && m_view.m_step3View->isAncestorOf(field)) {
        if (event->type() == QEvent::FocusIn) {
            // The field that refused has its focus back, which completes the return; the mark must
            // go, or the next field to lose focus would skip its checks.
            if (m_view.m_keepsEditing == field)
                m_view.m_keepsEditing = nullptr;
            m_view.textFieldDidBeginEditing(field);
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // The window losing its activation (an alert on top, another window, the window closing)
            // is not the person leaving the field: the field edits on when the window comes back.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return QObject::eventFilter(watched, event);
            if (m_view.m_keepsEditing && m_view.m_keepsEditing != field) {
                // Focus is on its way back to a field that refused to let go: this field only passes it on.
                m_view.textFieldDidEndEditing(field);
                return QObject::eventFilter(watched, event);
            }
            // Focus is not fetched back when the end is forced, the overlay is hidden or an alert
            // is up; pulling it back would work against each of these.
            const bool refusable = !m_view.m_forcedEndEditing && m_view.isVisible() && !AlertController::current();
            // The question comes first in the condition, so it is asked even when its refusal will
            // not be honoured.
            if (!m_view.textFieldShouldEndEditing(field) && refusable) {
                // The phone keeps the keyboard on a field that may not stop editing; here the focus
                // has moved already, so it is brought back.
                m_view.m_keepsEditing = field;
                QPointer<QLineEdit> keep(field);
                QPointer<HomeMaskView> self(&m_view);
                // Queued, so that the running focus change finishes first. Say field A refuses
                // while focus goes to field B: this call focuses A, B's loss passes through the
                // branch above without checks, and A's gain clears the mark. If A cannot take
                // focus any more, the mark is cleared here. Both pointers are guarded because the
                // overlay or the field may be gone by then.
                Dispatch::mainAsync([self, keep] {
                    if (self && keep && keep->isVisible() && !AlertController::current())
                        keep->setFocus(Qt::OtherFocusReason);
                    else if (self)
                        self->m_keepsEditing = nullptr;
                });
            } else {
                m_view.textFieldDidEndEditing(field);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// An entry is null when its tag has no line edit, as before the page is built, so callers test all
// three before using them.
std::tuple<QLineEdit *, QLineEdit *, QLineEdit *> HomeMaskScoreStep::scoreFields() const
{
    return {qobject_cast<QLineEdit *>(m_view.viewWithTag(HomeMaskView::TagScoreField)),
            qobject_cast<QLineEdit *>(m_view.viewWithTag(HomeMaskView::TagRankField)),
            qobject_cast<QLineEdit *>(m_view.viewWithTag(HomeMaskView::TagGradeSizeField))};
}

bool HomeMaskScoreStep::fieldHoldsText(const QLineEdit *field)
{
    return field && !ToolsUtil::checkIsNull(field->text());
}

// Applies the rules for a finished entry. A score is clamped to the maximum and shown on the dial;
// for the other two fields the grade size must not be below the rank. False comes only from that
// second rule and leaves the action button as it was.
bool HomeMaskScoreStep::applyEndOfEditingRules(QLineEdit *field)
{
    const auto [score, rank, size] = scoreFields();
    if (!score || !rank || !size)
        return true;
    if (field == score) {
        qint64 s = NumberText::intValue(score->text());
        const qint64 m = Stored::storedMaxScore();
        // With a maximum of 750 a typed 800 becomes 750, in the field as well, and the person is
        // told. Without a positive maximum the score is left as typed.
        if (m > 0 && s > m) {
            s = m;
            score->setText(Stored::storedMaxScoreText());
            m_view.showHUD(Style::text("home_mask_alert_cannot_great_than_max_score"));
        }
        setDialImage(s < 1 ? QStringLiteral("Table gray") : QStringLiteral("Table yellow"));
        // A maximum of 0 or less has no scale: the pointer rests at 0.
        turnPointer(m > 0 ? double(qBound<qint64>(0, s, m)) / double(m) * M_PI : 0.0);
    } else if (fieldHoldsText(size) && NumberText::intValue(size->text()) < NumberText::intValue(rank->text())) {
        // An empty grade size does not get here, so the rank can be finished first. Equal numbers
        // pass too: rank 30 among 30 is the last place.
        m_view.showHUD(Style::text("home_mask_alert_grade_data_error"));
        return false;
    }
    // A disabled grade size counts as given, since prepareDirectScoreEntry has filled it from the
    // settings.
    m_view.handleActionButtonState(m_view.m_actionButton, fieldHoldsText(score) && fieldHoldsText(rank)
                                                       && (!size->isEnabled() || fieldHoldsText(size)));
    return true;
}

// Runs on every edit and changes nothing but the button, because a half-typed number must not be
// clamped or complained about.
void HomeMaskScoreStep::textChanged()
{
    const auto [score, rank, size] = scoreFields();
    if (!score || !rank || !size)
        return;
    const bool sizeGiven = !size->isEnabled() || fieldHoldsText(size);
    // Unlike the check at the end of editing, this one also compares the numbers for the button:
    // with rank 120 and a score given, it stays off while the size reads "3" or "30" and comes on
    // at "300".
    m_view.handleActionButtonState(m_view.m_actionButton, fieldHoldsText(score) && fieldHoldsText(rank) && sizeGiven
                                                       && NumberText::intValue(size->text()) >= NumberText::intValue(rank->text()));
}

// Puts the cursor into the score field after a delay. By then the overlay may be gone or the page
// hidden, so both are checked when the delay is over and not now.
void HomeMaskScoreStep::prepareInput()
{
    QPointer<HomeMaskView> self(&m_view);
    StepClock::after(HomeMaskView::kPrepareInputMs, this, [self] {
        if (!self)
            return;
        // A person who has already chosen one of the step's fields keeps it.
        const QWidget *focused = QApplication::focusWidget();
        if (focused && self->m_step3View && self->m_step3View->isAncestorOf(focused))
            return;
        if (QWidget *score = self->viewWithTag(HomeMaskView::TagScoreField); score && score->isVisible())
            score->setFocus(Qt::OtherFocusReason);
    });
}

// Sets the page up for entering a new score directly. The page has to be built before, as the
// fields and the dial are found by tag.
void HomeMaskScoreStep::prepareDirectScoreEntry()
{
    prepareInput();
    const QVariant storedSize = Stored::userValue(QStringLiteral("user_grade_count"));
    // Disabling the field has effects elsewhere: the rules treat it as given, and runAction does
    // not store its text again. Without a stored size the field stays open and is asked for like
    // the others.
    if (auto *size = qobject_cast<CustomUITextField *>(m_view.viewWithTag(HomeMaskView::TagGradeSizeField)); size && !ToolsUtil::checkIsNull(storedSize)) {
        // The grade size is asked once: afterwards it shows, frameless and fixed.
        size->setEnabled(false);
        size->setText(storedSize.toString());
        size->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }").arg(Style::rgb(Style::kDarkText)));
        size->setRimColor(QColor());
    }
    // Clearing the fields in runAction does not run the score rule, so the dial and the pointer of
    // the previous score are set back here.
    setDialImage(QStringLiteral("Table gray"));
    turnPointer(0);
}

void HomeMaskScoreStep::setDialImage(const QString &name)
{
    m_view.m_dialImageName = name;
    if (auto *dial = qobject_cast<QLabel *>(m_view.viewWithTag(HomeMaskView::TagDial)))
        dial->setPixmap(Images::named(name));
}

// Takes radians from 0 at the left end of the scale to pi at the maximum.
void HomeMaskScoreStep::turnPointer(qreal angle)
{
    // The target is recorded at once, while the pointer's own rotation gets there only at the end
    // of the animation.
    m_view.m_pointerTarget = angle;
    if (!m_view.m_pointer)
        return;
    QPointer<MeterPointerView> pointer(m_view.m_pointer);
    const qreal from = pointer->rotation();
    // A new turn replaces a running one from where the pointer stands.
    Animations::run(pointer, QStringLiteral("rotationAnimation"), HomeMaskView::kTurnMs,
                    [pointer, from, angle](qreal t) {
                        // From pi to pi / 2, t = 0.5 gives 3 * pi / 4.
                        if (pointer)
                            pointer->setRotation(from + (angle - from) * t);
                    },
                    {}, QEasingCurve::InOutQuad);
}

// Uses the tagged fields without a null check, so it may be called only after scoreFields() was
// found complete. It reads the texts from the fields and therefore has to run before they are
// cleared. Without gradeSize the stored count is left alone.
void HomeMaskScoreStep::storeScoreInputs(bool gradeSize)
{
    QVariantMap values{{QStringLiteral("user_last_score"), m_view.viewWithTag(HomeMaskView::TagScoreField)->property("text")},
                       {QStringLiteral("user_grade_ranking"), m_view.viewWithTag(HomeMaskView::TagRankField)->property("text")}};
    if (gradeSize)
        values.insert(QStringLiteral("user_grade_count"), m_view.viewWithTag(HomeMaskView::TagGradeSizeField)->property("text"));
    Stored::storeUserValues(values);
}

// Checks, stores and submits the entry. False means that a field is missing or the grade size is
// below the rank, and nothing has been stored or sent; the score may have been clamped all the
// same.
bool HomeMaskScoreStep::runAction()
{
    const auto [score, rank, size] = scoreFields();
    if (!score || !rank || !size)
        return false;
    // The fields give up editing first, so a score still being typed is clamped before it is stored;
    // a grade size below the rank stops the submission.
    for (QLineEdit *field : {score, rank, size})
        if (!applyEndOfEditingRules(field))
            return false;
    // Editing ends only after the rules have passed, so a refused submission leaves the person in
    // the field.
    m_view.endEditing();

    if (m_view.m_isDirectAddScore) {
        // An enabled size field means the count was typed just now; a disabled one shows the
        // stored value already.
        storeScoreInputs(size->isEnabled());
        score->clear();
        rank->clear();
        if (HomeMaskViewDelegate *host = m_view.delegate())
            host->gotoSubmitLastScoreInfo({});
        const QVariant noRatio = Stored::userValue(Stored::kNoBkRatioKey);
        // A missing value is treated like "true": both go on to step 5, any other value loads no
        // further page here.
        if (ToolsUtil::checkIsNull(noRatio) || noRatio.toString() == QStringLiteral("true")) {
            m_view.m_infoLine->setText(Style::text("home_mask_type_info3"));
            m_view.loadStep5();
            // A page built later lies above its older siblings, so the button is raised to stay
            // visible and clickable.
            m_view.m_actionButton->raise();
        }
        return true;
    }

    storeScoreInputs(true);
    // The title takes the score from the field, so it has to be set before the fields are cleared.
    m_view.setHeaderTitle(Strings::format(QStringLiteral("%@%@%@%@"), {Stored::currentLocation(), Stored::trackName(), score->text(), Style::text("score")}));
    m_view.setInfoLine(QString(), false);
    m_view.setActionTitle(QStringLiteral("action_next"));
    score->clear();
    rank->clear();
    size->clear();
    QPointer<HomeMaskView> self(&m_view);
    if (HomeMaskViewDelegate *host = m_view.delegate())
        host->gotoSubmitLastScoreInfo([self](const QVariantMap &data) {
            // The answer may come late, so the overlay is looked up again when the queued call
            // runs, and step 4 is loaded only if it still exists.
            Dispatch::mainAsync([self, data] {
                if (!self)
                    return;
                self->loadStep4(data);
                self->m_actionButton->raise();
            });
        });
    // True says that the entry was accepted, not that the server has answered; step 4 follows with
    // the answer.
    return true;
}

void HomeMaskScoreStep::clickChangeMaxScore()
{
    // Editing ends before the alert exists, so the field's rules are applied now; once an alert is
    // up, eventFilter no longer fetches focus back.
    m_view.endEditing();
    auto *alert = AlertController::alert(
        Strings::localizedFormat(QStringLiteral("home_mask_change_max_score"), {Stored::storedMaxScoreText()}), QString());
    alert->addTextField([](QLineEdit *field) {
        field->setPlaceholderText(Style::text("home_mask_type_max_score"));
        field->setAccessibleName(Style::text("home_mask_type_max_score"));
        field->setInputMethodHints(Qt::ImhDigitsOnly);
    });
    QPointer<HomeMaskView> self(&m_view);
    QPointer<AlertController> ref(alert);
    // The two actions report 0 for cancel and 1 for sure, and alertView acts on 1 alone. The
    // guarded pointers cover an overlay or alert that is gone when a button is pressed.
    alert->addAction(Style::text("action_cancel"), AlertController::ActionStyle::Cancel, [self, ref] {
        if (self)
            self->alertView(ref, 0);
    });
    alert->addAction(Style::text("action_sure"), AlertController::ActionStyle::Default, [self, ref] {
        if (self)
            self->alertView(ref, 1);
    });
    alert->show(&m_view);
}

void HomeMaskScoreStep::alertView(AlertController *alert, int buttonIndex)
{
    if (buttonIndex != 1 || !alert || alert->textFields().isEmpty())
        return;
    const QString entry = alert->textFields().first()->text();
    // Digits only, parsed with an overflow check, within what an exam's full mark can be; anything
    // else keeps the stored maximum (a maximum of 0 would put every score at 0 and divide by it).
    bool ok = false;
    // ok stays false for text that is not a number and for one too large for an int, such as
    // "99999999999", so both are refused below along with values outside the range. The two bounds
    // themselves are accepted.
    const int value = ToolsUtil::checkIsNumber(entry) ? entry.toInt(&ok) : 0;
    if (!ok || value < HomeMaskView::kLowestMaxScore || value > HomeMaskView::kHighestMaxScore) {
        m_view.showHUD(Style::text("home_mask_alert_max_score_range"));
        return;
    }
    // Written from the number and not from the entry, so leading zeros disappear: "0750" is stored
    // as "750".
    const QString stored = QString::number(value);
    Stored::storeUserValues({{Stored::kMaxScoreKey, stored}});
    // A score already in its field is not compared with the new maximum here;
    // applyEndOfEditingRules does that, at the latest when the action runs.
    if (auto *label = qobject_cast<QLabel *>(m_view.viewWithTag(HomeMaskView::TagMaxLabel)))
        label->setText(stored);
}
