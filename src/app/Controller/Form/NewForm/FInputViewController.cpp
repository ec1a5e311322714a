#include "FInputViewController.h"

#include "FInputViewControllerlDelegate.h"
#include "Util/ToolsUtil.h"
#include "View/ScoreTextField.h"
#include "foundation/Strings.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollArea>

namespace {
constexpr int kReturnWidth = 80;
constexpr int kReturnHeight = 44;
} // namespace

FInputViewController::FInputViewController(QObject *parent)
    : InputViewController(parent)
{
}

void FInputViewController::setDelegate(FInputViewControllerlDelegate *delegate)
{
    m_delegate = delegate;
}

void FInputViewController::initUI()
{
    InputViewController::initUI();
    setTitle(QString());
    view()->installEventFilter(this);
    if (m_returnLabel) // a stored province without data offered it while the page was filled in
        layoutReturnLink();
}

QColor FInputViewController::pageColor() const
{
    // The wizard's pages are white.
    return Qt::white;
}

QPushButton *FInputViewController::makeReturnLink()
{
    // Made when first offered: most visits never need it, and its sheet cost every open its polish.
    if (m_returnLabel)
        return m_returnLabel;
    m_returnLabel = new QPushButton(Strings::localized(QStringLiteral("score_return_back")), view());
    m_returnLabel->setAccessibleName(m_returnLabel->text());
    m_returnLabel->setFont(Fonts::systemFont(14));
    m_returnLabel->setFlat(true);
    m_returnLabel->setCursor(Qt::PointingHandCursor);
    m_returnLabel->setStyleSheet(QStringLiteral("QPushButton { color: rgb(202, 200, 212); border: none; "
                                                "background: transparent; }"));
    connect(m_returnLabel, &QPushButton::clicked, this, [this] { returnBack(); });
    layoutReturnLink();
    return m_returnLabel;
}

bool FInputViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutReturnLink();
    return InputViewController::eventFilter(watched, event);
}

void FInputViewController::layoutReturnLink()
{
    if (!m_returnLabel)
        return;
    const QWidget *root = view();
    // Centred across the step: from a half point on a screen of odd width, its words drawn there.
    ExactPlacement::placeDrawingAt(m_returnLabel, QRectF((root->width() - kReturnWidth) / 2.0, root->height() - kReturnHeight,
                                                         kReturnWidth, kReturnHeight));
    m_returnLabel->raise();
}

void FInputViewController::viewWillAppear(bool animated)
{
    InputViewController::viewWillAppear(animated);
    if (scoreTextField()->text().isEmpty())
        scoreTextField()->setFocus();
}

void FInputViewController::viewDidAppear(bool animated)
{
    InputViewController::viewDidAppear(animated);
    if (!m_pendingRefusal.isEmpty()) {
        showHudInfo(m_pendingRefusal);
        m_pendingRefusal.clear();
    }
}

void FInputViewController::returnBack()
{
    if (FInputViewControllerlDelegate *d = delegate())
        d->returnBack();
}

void FInputViewController::placementStored()
{
    if (FInputViewControllerlDelegate *d = delegate())
        d->didFinishInputScore();
}

void FInputViewController::placementFailed(const std::optional<QJsonObject> &answer)
{
    ++m_requestTime;
    // No answer means the server could not be reached: the student may be offline for a while.
    if (m_requestTime > 1 || !answer)
        showReturnLink();
}

void FInputViewController::provinceRefused()
{
    // Found while the page is filled in (a stored province): said once the page shows. A located one
    // is said at once by score entry.
    if (!isViewInWindow())
        m_pendingRefusal = Strings::localizedFormat(
            QStringLiteral("home_alert_province_no_data"),
            {ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString()});
    showReturnLink();
}

void FInputViewController::showReturnLink()
{
    makeReturnLink()->show();
    m_returnLabel->raise();
}
