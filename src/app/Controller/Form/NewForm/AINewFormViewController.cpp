/*
 * Runs the wizard as a chain of reports: a step tells this class it is done, and the handler
 * builds the next step, places it off screen and gives both to replaceController, which slides the
 * new one in. The step pointers double as guards, so a repeated report finds its next step already
 * made and does nothing. Two server requests run beside the animations, and flags on both sides
 * let whichever half finishes last move the wizard on. Opening the editor or giving up sets
 * m_ended, after which late answers and delayed calls are dropped.
 */
#include "AINewFormViewController.h"

#include "AINewFormViewControllerDelegate.h"
#include "FAnalyzeJobViewController.h"
#include "FAnalyzeScoreViewController.h"
#include "FInputViewController.h"
#include "FSelectTradeViewController.h"
#include "FirstAnalyzeViewController.h"
#include "FirstNewFormView.h"
#include "NewFormStyle.h"
#include "StepProgressTitle.h"
#include "View/Form/PlacedLabel.h"
#include "Network/BaseNetworkUtil.h"
#include "Network/FormNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/Logger.h"
#include "foundation/StepClock.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ViewAlpha.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>

using namespace NewFormStyle;

namespace {
constexpr int kIntroFadeMs = 300;
constexpr int kReplaceMs = 200;
// Counted from the moment the gathering step shows its success result, so that it can be seen
// before the score distribution slides over it.
constexpr int kDistributionDelayMs = 500;
const QColor kBarBackground(248, 248, 248);

// A copy of a heading label: text, font, colour and frame (its exact frame when it lies between
// pixels, moved by what separates the two parents).
QLabel *copyOfLabel(const QLabel *source, QWidget *parent)
{
    // Tested first because a PlacedLabel is a QLabel too: the plain branch below would take over
    // its rounded geometry and lose the half point.
    if (const auto *placed = qobject_cast<const PlacedLabel *>(source)) {
        auto *copy = new PlacedLabel(parent);
        copy->setFont(placed->font());
        copy->setTextColor(placed->textColor());
        copy->setAlignment(placed->alignment());
        copy->setPlainText(placed->text());
        // Both parents are measured in the new parent's window, which mapTo requires to be an
        // ancestor of each. A source parent at (0, 64) and a new one at (0, 60) give a shift of
        // (0, 4); parents with the same origin give none.
        const QPointF shift = source->parentWidget() ? QPointF(source->parentWidget()->mapTo(parent->window(), QPoint())
                                                               - parent->mapTo(parent->window(), QPoint()))
                                                     : QPointF();
        copy->setFrame(placed->frame().translated(shift));
        return copy;
    }
    auto *copy = new QLabel(parent);
    copy->setTextFormat(source->textFormat());
    copy->setText(source->text());
    copy->setFont(source->font());
    copy->setPalette(source->palette());
    copy->setAlignment(source->alignment());
    // Taken over without a shift, which fits because the host's view and the new step share their
    // origin once the slide has ended at (0, 0), and the copy is made only then.
    copy->setGeometry(source->geometry());
    return copy;
}
} // namespace

AINewFormViewController::AINewFormViewController(QObject *parent)
    : BaseViewController(parent)
{
}

AINewFormViewController::~AINewFormViewController() = default;

// Held weakly, so the presenter may go first; the ways out below test delegate() for null before
// they call it.
void AINewFormViewController::setDelegate(AINewFormViewControllerDelegate *delegate)
{
    m_delegate = delegate;
}

// Has to run before initNavigationBar, which passes these titles to the step indicator and joins
// them for its accessible name.
void AINewFormViewController::configureData()
{
    topTitle = {Strings::localized(QStringLiteral("nf_progress_score")),
                Strings::localized(QStringLiteral("nf_progress_job")),
                Strings::localized(QStringLiteral("nf_progress_analyze"))};
}

// Two starts: when isAppUpdated() holds, the score step stands there at once, with no intro and no
// back button; otherwise the intro comes first and gotoNewForm builds the bar and the score step
// later.
void AINewFormViewController::initUI()
{
    // The intro is placed by a plain geometry, not by a layout, so it follows the size of the
    // host's view only through this filter.
    view()->installEventFilter(this);
    if (ToolsUtil::isAppUpdated()) {
        initNavigationBar();
        initInputView();
        return;
    }
    setTitle(Strings::localized(QStringLiteral("nf_nav_main_title")));
    auto *back = new BarButtonItem(QStringLiteral("icon_back@2x"), Strings::localized(QStringLiteral("accessibility_back")));
    // The picture is inset by 15 on its left only, and so centred in room 15 wider on that side:
    // it stands 7.5 further left, while the face keeps its place.
    back->setImageOffset(QPointF(-7.5, 0));
    connect(back, &QAbstractButton::clicked, this, [this] { gotoBack(); });
    m_backButton = back;
    navigationItem()->setLeftBarButtonItem(back);

    m_firstShowView = new FirstNewFormView(view()->rect(), view());
    m_firstShowView->loadSubviews();
    m_firstShowView->setDelegate(this);
    m_firstShowView->show();
    m_firstShowView->raise();
}

// Keeps the intro as large as the host's view while it exists. The event is never swallowed: the
// base filter decides on the result.
bool AINewFormViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        if (m_firstShowView)
            m_firstShowView->setGeometry(view()->rect());
    }
    return BaseViewController::eventFilter(watched, event);
}

// Goes from the intro to the score step. m_inputVC is set on the way, so a second press during the
// 300 ms of the slide returns at once instead of building another step.
void AINewFormViewController::gotoNewForm()
{
    if (m_inputVC)
        return;
    m_backButton = nullptr; // the bar drops it as the steps' look comes
    initNavigationBar();
    // Made where the slide starts: shown at the left and then moved, it would mark both places for repaint.
    initInputView(QPoint(view()->width(), 0));
    QWidget *stepView = m_inputVC->view();
    // Guarded because the slide's end deletes the intro, which may by then have gone with its
    // parent view.
    QPointer<FirstNewFormView> intro(m_firstShowView);
    // The start button's focus goes to the step itself: passed along the focus chain as the intro
    // fades it would land in the score field with the stored score selected. (An empty field has
    // taken it already.)
    if (m_firstShowView->isAncestorOf(QApplication::focusWidget()))
        stepView->setFocus(Qt::OtherFocusReason);
    // Fade and slide last equally long, so the intro is fully transparent when the end of the
    // slide deletes it.
    ViewAlpha::fade(m_firstShowView, 0, kIntroFadeMs);
    Animations::animateFrame(stepView, QRect(QPoint(0, 0), stepView->size()), kIntroFadeMs, [this, intro] {
        if (intro)
            intro->deleteLater();
        // From here on the resize filter has no intro to follow.
        m_firstShowView = nullptr;
    });
}

// Changes the bar from the intro's look to the wizard's. Both starts come through here, with or
// without a navigation controller; without one the indicator is made in the host's view.
void AINewFormViewController::initNavigationBar()
{
    applyBarLook(true);
    // Made in the bar that shows it (never a window of its own, even for a moment): the bar then takes
    // it without moving it over from another parent.
    NavigationController *nav = navigationController();
    QWidget *home = nav ? static_cast<QWidget *>(nav->navigationBar()) : view();
    auto *title = new StepProgressTitle(topTitle, screenWidth(), home);
    title->hide();
    // Stored before setProgressImage is called, which looks the indicator up in this member and
    // does nothing while it is null.
    m_progressImageView = title;
    setProgressImage(QStringLiteral("volunteer_progress_one"));
    title->setAccessibleName(topTitle.join(QLatin1Char(' ')));
    {
        // The bar lays itself out once, with the steps' title in place, not again at each change on the way.
        const QSignalBlocker once(navigationItem());
        navigationItem()->setLeftBarButtonItem(nullptr);
        setTitle(QString());
    }
    // Kept outside the blocked scope: this is the change the bar hears of, and by then the left
    // button and the title text are already cleared.
    navigationItem()->setTitleView(title);
}

// The name is recorded only when an indicator took the picture, so progressImageName() stays empty
// as long as there is none.
void AINewFormViewController::setProgressImage(const QString &name)
{
    auto *title = qobject_cast<StepProgressTitle *>(m_progressImageView);
    if (!title)
        return;
    m_progressImageName = name;
    title->setStepPicture(name);
}

// The bar belongs to the navigation controller and is shared with screens pushed on it, such as
// the editor. True gives it the wizard's grey without a bottom line, false puts back white with
// the line.
void AINewFormViewController::applyBarLook(bool wizardLook)
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    NavigationBar *bar = nav->navigationBar();
    if (wizardLook) {
        bar->setBarTintColor(kBarBackground);
        bar->setShowsBottomLine(false);
    } else {
        bar->setBarTintColor(Qt::white);
        bar->setShowsBottomLine(true);
    }
}

// Names the child that appears and disappears along with the host. Steps already replaced stay
// owned by the host but are left out, and while only the intro shows the list is empty.
QList<ViewController *> AINewFormViewController::appearanceChildren() const
{
    if (m_currentVC && !m_firstShowView)
        return {m_currentVC.data()};
    if (m_currentVC) // the score step sliding in over the intro
        return {m_currentVC.data()};
    return {};
}

// Gives a step its view before it loads, so that it fills this one. Inputs the step reads while
// loading must be set before the call, as didFinishAnalyzeScore does with zhineng and analyzeData;
// the delegate can follow after it.
void AINewFormViewController::prepareStepView(BaseViewController *step, const QPoint &origin)
{
    // The step's view is made inside the host's view, never as a window of its own.
    auto *stepView = new QWidget(view());
    stepView->setGeometry(QRect(origin, stepSize()));
    step->setView(stepView);
    step->loadViewIfNeeded();
}

void AINewFormViewController::initInputView(const QPoint &origin)
{
    auto *step = new FInputViewController;
    prepareStepView(step, origin);
    step->setDelegate(this);
    addChildViewController(step);
    m_inputVC = step;
    // Set at once, not at the end of the slide as in replaceController, so appearanceChildren()
    // can report the step while the intro still fades.
    m_currentVC = step;
    step->view()->show();
    // After the intro the host has already appeared and would not pass that on again, so the step
    // is told by hand. Called from initUI, the host has yet to appear and its own appearance
    // reaches the step.
    if (hasAppeared()) {
        step->beginAppearanceTransition(true, true);
        step->endAppearanceTransition();
    }
}

void AINewFormViewController::layoutSteps()
{
    if (m_currentVC && m_currentVC->isViewLoaded())
        m_currentVC->view()->resize(stepSize());
}

// Slides newController's view from where prepareStepView put it to (0, 0), then makes it the
// current step and retires the old one. A heading of the two analysis steps travels separately: it
// is lifted into the host's view for the slide and copied into the new step at its end.
void AINewFormViewController::replaceController(BaseViewController *oldController, BaseViewController *newController)
{
    addChildViewController(newController);
    QWidget *newView = newController->view();
    // Reparenting hides a widget, so it is done only when needed and show() comes after it.
    if (newView->parentWidget() != view())
        newView->setParent(view());
    newView->show();
    // The score and trade steps fade out as the next one comes in from the right. The analysis
    // steps keep their opacity and are covered from below.
    const bool fadesOld = oldController == m_inputVC || oldController == m_selectTradeVC;
    if (fadesOld)
        ViewAlpha::fade(oldController->view(), 0, kReplaceMs);
    if (oldController == m_firstAnalyzeVC || oldController == m_analyzeScoreVC) {
        QLabel *heading = oldController == m_firstAnalyzeVC ? m_firstAnalyzeVC->firstAnimationLabel1()
                                                            : m_analyzeScoreVC->nextTitleLabel();
        if (heading) {
            // Measured before setParent, which moves the widget to (0, 0) of its new parent. A
            // heading at y 57.5 in a container 10 below the host's top gets a shift of 10 and
            // lands on 67.5, half point included.
            const QRect inHost(heading->mapTo(view(), QPoint(0, 0)), heading->size());
            const QPoint shift = inHost.topLeft() - heading->pos();
            heading->setParent(view());
            if (auto *placed = qobject_cast<PlacedLabel *>(heading))
                placed->setFrame(placed->frame().translated(shift)); // keeps its half point
            else
                heading->setGeometry(inHost);
            heading->show();
            // Above the incoming view, so the heading seems to stand still while the new step
            // passes under it.
            heading->raise();
            m_titleLabel = heading;
        }
    }
    // The slide's end can come after any of the three is destroyed, hence the guarded pointers
    // instead of the raw ones.
    QPointer<AINewFormViewController> self(this);
    QPointer<BaseViewController> oldOne(oldController);
    QPointer<BaseViewController> newOne(newController);
    Animations::animateFrame(newView, QRect(QPoint(0, 0), stepSize()), kReplaceMs, [self, oldOne, newOne] {
        if (!self || !newOne)
            return;
        if (oldOne == self->m_firstAnalyzeVC || oldOne == self->m_analyzeScoreVC) {
            if (self->m_titleLabel) {
                // The copy belongs to the new step's view, so the step can fade it with its own
                // scene and it goes away with that view.
                QLabel *copy = copyOfLabel(self->m_titleLabel, newOne->view());
                // Hidden at once, as deleteLater removes it only when control is back in the event
                // loop and both headings would show on the same spot until then.
                self->m_titleLabel->hide();
                self->m_titleLabel->deleteLater();
                self->m_titleLabel = copy;
                copy->show();
                copy->raise();
                // The step gets the heading only here, after its view has loaded, so code that
                // runs earlier must expect a null titleLabel.
                if (auto *score = qobject_cast<FAnalyzeScoreViewController *>(newOne))
                    score->titleLabel = copy;
                else if (auto *job = qobject_cast<FAnalyzeJobViewController *>(newOne))
                    job->titleLabel = copy;
            }
        }
        // Set before the appearance calls. The new step appears only now that it stands in place,
        // which is what starts the job step's scenes from its viewDidAppear. If the host has not
        // appeared, appearanceChildren() passes this on later.
        self->m_currentVC = newOne;
        if (self->hasAppeared()) {
            newOne->beginAppearanceTransition(true, true);
            newOne->endAppearanceTransition();
        }
        if (oldOne) {
            // A step that never appeared is not told that it disappears, which keeps the calls in
            // pairs.
            if (oldOne->hasAppeared()) {
                oldOne->beginAppearanceTransition(false, true);
                oldOne->endAppearanceTransition();
            }
            // The old step leaves the child list but must live on: the handlers test m_inputVC,
            // m_selectTradeVC and their like, and a deleted step would turn those guards null and
            // let a repeated report build a step twice.
            oldOne->removeFromParentViewController();
            oldOne->setParent(self); // the host keeps its steps for the rest of its life
            oldOne->view()->hide();
        }
    }, QEasingCurve::Linear);
}

// Needs the score step and no trade step yet, so reporting twice has no effect. The new view
// starts one screen width to the right.
void AINewFormViewController::didFinishInputScore()
{
    if (m_selectTradeVC || !m_inputVC)
        return;
    auto *step = new FSelectTradeViewController;
    prepareStepView(step, QPoint(screenWidth(), 0));
    step->setDelegate(this);
    m_selectTradeVC = step;
    setProgressImage(QStringLiteral("volunteer_progress_two"));
    replaceController(m_inputVC, step);
}

// Leaves before a form was asked for. The dismissal is animated only where the presenter was not
// told to open the home screen first.
void AINewFormViewController::returnBack()
{
    if (ToolsUtil::isAppUpdated()) {
        // On the first run leaving the wizard means going to the app: the presenter ends the first run.
        if (AINewFormViewControllerDelegate *d = delegate())
            d->openHome();
        dismissWizard(false);
        return;
    }
    dismissWizard(true);
}

// Starts the analysis request and the gathering step together, so that the animation covers the
// wait.
void AINewFormViewController::didFinishSelectTrade(const QString &trade, const QString &zhineng)
{
    if (m_firstAnalyzeVC || !m_selectTradeVC)
        return;
    // Both are stored before loadAnalyzeData, whose request takes the job from selectedZhinengId.
    selectedTrade = trade;
    selectedZhinengId = zhineng;
    loadAnalyzeData();
    auto *step = new FirstAnalyzeViewController;
    step->trade = selectedTrade;
    step->zhineng = selectedZhinengId;
    prepareStepView(step, QPoint(screenWidth(), 0));
    step->setDelegate(this);
    m_firstAnalyzeVC = step;
    setProgressImage(QStringLiteral("volunteer_progress_three"));
    replaceController(m_selectTradeVC, step);
}

// Gives up at once: the repeat that the analysis and form requests get does not apply to the
// step's own list.
void AINewFormViewController::loadJobDataListLose()
{
    newFormLoseJumpBack();
}

// Asks for the analysis of the stored score and the chosen job. A setting that is not stored
// leaves its field in the request info at its default.
void AINewFormViewController::loadAnalyzeData()
{
    BaseRequestInfo info;
    const QVariantMap user = ToolsUtil::getUserConfig();
    if (user.contains(QStringLiteral("user_wenli")))
        info.wenli = user.value(QStringLiteral("user_wenli")).toString();
    if (user.contains(QStringLiteral("user_last_score")))
        info.score = user.value(QStringLiteral("user_last_score")).toString();
    info.zhinengId = selectedZhinengId;
    // Tags the request. The repeat after a failure gets 2, so an answer still on its way with tag
    // 1 no longer matches and is ignored.
    const int generation = ++m_analyzeGeneration;
    QPointer<AINewFormViewController> self(this);
    FormNetworkUtil().getFormGeneralAnalyzeData(
        info,
        [self, generation](const QJsonObject &answer) {
            if (!self || generation != self->m_analyzeGeneration || self->m_ended)
                return;
            const QJsonValue data = answer.value(QStringLiteral("data"));
            // An answer without an object under "data" counts as a failure and uses up the same
            // single repeat as a lost connection.
            if (!data.isObject()) {
                self->loadAnalyzeDataLose();
                return;
            }
            self->analyzeData = data.toObject();
            self->isLoadAnalyzeDataSuccess = true;
            self->loadSecondAnalyzeAnimation();
        },
        [self, generation] {
            if (self && generation == self->m_analyzeGeneration && !self->m_ended)
                self->loadAnalyzeDataLose();
        });
}

// The first failure asks again. The second is only noted while the gathering animation still runs;
// loadSecondAnalyzeAnimation finds the flag when it ends and leaves then.
void AINewFormViewController::loadAnalyzeDataLose()
{
    if (!isSecondLoadAnalyzeData) {
        isSecondLoadAnalyzeData = true;
        loadAnalyzeData();
        return;
    }
    isLoadAnalyzeDataLose = true;
    if (isFinishFirstAnimation)
        newFormLoseJumpBack();
}

void AINewFormViewController::didFinishFirstAnalyze()
{
    isFinishFirstAnimation = true;
    loadSecondAnalyzeAnimation();
}

// The meeting point of answer and animation, called from both sides. If the animation still runs
// it returns, and didFinishFirstAnalyze calls again. If the animation is over but neither flag is
// set, the answer is still out and its arrival calls again.
void AINewFormViewController::loadSecondAnalyzeAnimation()
{
    if (!isFinishFirstAnimation)
        return;
    if (isLoadAnalyzeDataSuccess) {
        if (m_firstAnalyzeVC)
            m_firstAnalyzeVC->showLoadSuccessResult();
        QPointer<AINewFormViewController> self(this);
        StepClock::after(kDistributionDelayMs, this, [self] {
            if (self)
                self->showSecondAnalyze();
        });
    } else if (isLoadAnalyzeDataLose) {
        newFormLoseJumpBack();
    }
}

// Runs after a delay, so it checks again that the wizard has not ended and that the score step is
// not there yet. The step comes up from below the screen.
void AINewFormViewController::showSecondAnalyze()
{
    if (m_analyzeScoreVC || !m_firstAnalyzeVC || m_ended)
        return;
    auto *step = new FAnalyzeScoreViewController;
    step->analyzeData = analyzeData;
    prepareStepView(step, QPoint(0, screenHeight()));
    step->setDelegate(this);
    m_analyzeScoreVC = step;
    replaceController(m_firstAnalyzeVC, step);
}

// Hands the same analysis on to the last step, so no further request is needed for it.
void AINewFormViewController::didFinishAnalyzeScore()
{
    if (m_analyzeJobVC || !m_analyzeScoreVC)
        return;
    auto *step = new FAnalyzeJobViewController;
    step->zhineng = selectedZhinengId;
    step->analyzeData = analyzeData;
    prepareStepView(step, QPoint(0, screenHeight()));
    step->setDelegate(this);
    m_analyzeJobVC = step;
    replaceController(m_analyzeScoreVC, step);
}

void AINewFormViewController::goToNewFormWithPriority(const QString &chosen)
{
    createIntelligenceForm(chosen);
}

QVariantMap AINewFormViewController::formRequestBody() const
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QVariantMap app = ToolsUtil::getAppConfig();
    QVariantMap body;
    // A setting that is not stored is left out of the body rather than sent empty; a stored empty
    // text is still sent.
    auto put = [&body](const QString &field, const QVariant &value) {
        if (value.isValid() && !value.isNull())
            body.insert(field, value.toString());
    };
    put(QStringLiteral("loc_name"), app.value(QStringLiteral("current_location")));
    put(QStringLiteral("wl"), user.value(QStringLiteral("user_wenli")));
    put(QStringLiteral("score"), user.value(QStringLiteral("user_last_score")));
    put(QStringLiteral("zhineng_id"), selectedZhinengId);
    put(QStringLiteral("priority"), priority);
    if (ToolsUtil::isAppUpdated()) {
        // Computed from the body's own strings, so it matches what is sent even if put() left one
        // out, which then counts as empty.
        body.insert(QStringLiteral("check_sum"),
                    FormNetworkUtil::checkSum(body.value(QStringLiteral("wl")).toString(),
                                              body.value(QStringLiteral("score")).toString()));
    } else {
        put(QStringLiteral("token"), user.value(QStringLiteral("user_token")));
    }
    return body;
}

// Sends the form request. priority is stored first because formRequestBody reads it from the
// member, and any value but "sch" gets the major-first wording.
void AINewFormViewController::createIntelligenceForm(const QString &chosen)
{
    priority = chosen;
    priorityString = Strings::localized(priority == QStringLiteral("sch") ? QStringLiteral("nf_school_priority")
                                                                          : QStringLiteral("nf_major_priority"));
    const int generation = ++m_formGeneration;
    QPointer<AINewFormViewController> self(this);
    FormNetworkUtil().createIntelligenceForm(
        formRequestBody(),
        [self, generation](const QJsonObject &answer) {
            if (!self || generation != self->m_formGeneration || self->m_ended)
                return;
            const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
            // Going through a variant accepts the id as a JSON number as well as a text: 123 and
            // "123" both give "123".
            const QString id = answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("zyb_id")).toVariant().toString();
            // A success code without an id is refused too, as the editor could not be opened with
            // it.
            if (error.code != 0 || id.isEmpty()) {
                LOG_ERROR(QStringLiteral("smart form refused: %1").arg(error.message));
                self->loadFormDataLose();
                return;
            }
            self->formId = id;
            // If the loading animation is already over, the editor opens now; otherwise
            // couldEndLoading finds the flag and opens it.
            self->isLoadFormSuccess = true;
            if (self->isEndLoadingForm)
                self->gotoDetailForm();
        },
        [self, generation] {
            if (self && generation == self->m_formGeneration && !self->m_ended)
                self->loadFormDataLose();
        });
}

// Works like loadAnalyzeDataLose: one repeat with the stored priority, then the failure is noted
// and acted on once the loading animation has ended.
void AINewFormViewController::loadFormDataLose()
{
    if (!isSecondCreateForm) {
        isSecondCreateForm = true;
        createIntelligenceForm(priority);
        return;
    }
    isLoadFormLose = true;
    if (isEndLoadingForm)
        newFormLoseJumpBack();
}

// The last step's minimum wait is over. With neither flag set the request is still running, and
// its callback sees isEndLoadingForm and goes on from there.
void AINewFormViewController::couldEndLoading()
{
    isEndLoadingForm = true;
    if (isLoadFormSuccess)
        gotoDetailForm();
    else if (isLoadFormLose)
        newFormLoseJumpBack();
}

// Ends the wizard with a built form. m_ended comes first, so a second call neither counts the form
// again nor opens it twice.
void AINewFormViewController::gotoDetailForm()
{
    if (m_ended)
        return;
    m_ended = true;
    QVariantMap user = ToolsUtil::getUserConfig();
    // The count is kept as text: "4" becomes "5", and a missing or unreadable one reads as 0 and
    // becomes "1".
    const qint64 count = user.value(QStringLiteral("user_form_list_count")).toString().toLongLong();
    user.insert(QStringLiteral("user_form_list_count"), QString::number(count + 1));
    ToolsUtil::saveUserConfigToNSUserDefaults(user);

    const QString remarks = Strings::format(QStringLiteral("%@、%@"), {priorityString, selectedZhinengId});
    // Here the editor is pushed on the wizard's own navigation controller, so the wizard stays
    // beneath it as its delegate and is not dismissed.
    if (ToolsUtil::isAppUpdated()) {
        auto *detail = new FormDetailViewController;
        detail->setFormId(formId);
        detail->remarksAI = remarks;
        detail->delegate = this;
        if (NavigationController *nav = navigationController())
            nav->pushViewController(detail, true);
        return;
    }
    // The presenter opens the editor before the wizard goes, without animation.
    if (AINewFormViewControllerDelegate *d = delegate())
        d->openDetailFormVC(formId, remarks);
    dismissWizard(false);
}

void AINewFormViewController::clickDoneToReturnHome()
{
    if (AINewFormViewControllerDelegate *d = delegate())
        d->openHome();
    dismissWizard(false);
}

// The single exit for failures. Several paths can reach it, and m_ended lets the presenter hear of
// it once, and not at all after the editor has opened.
void AINewFormViewController::newFormLoseJumpBack()
{
    if (m_ended)
        return;
    m_ended = true;
    if (AINewFormViewControllerDelegate *d = delegate())
        d->newFormLoseJumpBack(Strings::localized(QStringLiteral("nf_network_error_title")));
    dismissWizard(false);
}

// The wizard is the root of a presented navigation controller, so that one has to be dismissed;
// the wizard dismisses itself only when it stands alone.
void AINewFormViewController::dismissWizard(bool animated)
{
    if (NavigationController *nav = navigationController())
        nav->dismissViewController(animated);
    else
        dismissViewController(animated);
}

// Brings the wizard's look back on a return, since viewWillDisappear took it away. The first
// appearance is skipped because initNavigationBar sets the look itself, and without an indicator
// the intro keeps the plain bar.
void AINewFormViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (isNotFirstAppear && m_progressImageView)
        applyBarLook(true);
}

// Raised here and not in viewWillAppear, which still has to read false on the first run.
void AINewFormViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    isNotFirstAppear = true;
}

// Gives the bar its ordinary look before the next screen on the same controller comes up.
void AINewFormViewController::viewWillDisappear(bool animated)
{
    applyBarLook(false);
    BaseViewController::viewWillDisappear(animated);
}
