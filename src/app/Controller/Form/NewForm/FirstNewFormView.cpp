#include "FirstNewFormView.h"

#include "FirstNewFormViewDelegate.h"
#include "NewFormStyle.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/AttributedLabel.h"
#include "ui/Fonts.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "ui/ExactPlacement.h"
#include "ui/Images.h"
#include "ui/KeptTextLine.h"
#include "ui/ViewRepaint.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

using namespace NewFormStyle;

namespace {
constexpr int kButtonMargin = 15;
constexpr int kButtonHeight = 48;
constexpr int kButtonBottom = 50;
constexpr int kStepsAboveButton = 80;
constexpr int kHighlightStart = 4; // the format holds exactly four characters before its figure
constexpr qreal kStartRadius = 3;
constexpr qreal kStartFocusEdge = 2;
const QColor kStartFocus(0, 120, 180);

// The start button's face: blue with rounded corners, its title white in the middle, and a darker
// edge inside it while the keyboard is on it. Painted here rather than by a style sheet, which would
// put the button through the style-sheet machinery at its polish and every paint.
class StartButton : public QPushButton
{
public:
    StartButton(const QString &title, QWidget *parent) : QPushButton(title, parent) {}

protected:
    // Its face looks the same held: the press and the release repaint nothing at once.
    void mousePressEvent(QMouseEvent *event) override
    {
        ViewRepaint::pressWithoutRepaintAtOnce(this, ViewRepaint::HeldFace::Same,
                                               [this, event] { QPushButton::mousePressEvent(event); });
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        ViewRepaint::pressWithoutRepaintAtOnce(this, ViewRepaint::HeldFace::Same,
                                               [this, event] { QPushButton::mouseReleaseEvent(event); });
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF face(rect());
        QPainterPath shape;
        shape.addRoundedRect(face, kStartRadius, kStartRadius);
        p.fillPath(shape, kBlue);
        if (hasFocus()) {
            QPainterPath inner;
            inner.addRoundedRect(face.adjusted(kStartFocusEdge, kStartFocusEdge, -kStartFocusEdge, -kStartFocusEdge),
                                 kStartRadius - kStartFocusEdge, kStartRadius - kStartFocusEdge);
            p.fillPath(shape.subtracted(inner), kStartFocus);
        }
        p.setFont(font());
        p.setPen(Qt::white);
        // Mnemonics hidden only where there is one: a plain title is drawn the same without the flag,
        // from a line shaped once for the program rather than at every open.
        const int mnemonic = text().contains(QLatin1Char('&')) ? int(Qt::TextHideMnemonic) : 0;
        m_title.draw(p, rect(), Qt::AlignCenter | mnemonic, text());
    }

private:
    KeptTextLine m_title;
};
} // namespace

FirstNewFormView::FirstNewFormView(const QRect &frame, QWidget *parent)
    : BaseCustomView(frame, parent)
{
    setObjectName(QStringLiteral("FirstNewFormView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void FirstNewFormView::setDelegate(FirstNewFormViewDelegate *delegate)
{
    m_delegate = delegate;
}

QPushButton *FirstNewFormView::startButton() const
{
    return m_start;
}

void FirstNewFormView::loadSubviews()
{
    if (m_start)
        return;
    // Its places follow the picture's middle and the screen's scale: most fall between pixels, and
    // each is drawn there.
    m_picture = new ExactImageView(Images::named(QStringLiteral("volunteer_background")), this);
    AccessibleTraits::setDecorative(m_picture);
    m_title = placedLabel(Strings::localized(QStringLiteral("nf_main_title")), w375(25), kBlue, this);
    m_firstLine = placedLabel(Strings::localized(QStringLiteral("nf_subtitle_1")), w375(14), kGrey, this);

    const QString figure = Strings::localized(QStringLiteral("nf_subtitle_data_count"));
    const QString line = Strings::localizedFormat(QStringLiteral("nf_subtitle_2"), {figure});
    AttributedString runs(line, Fonts::systemFont(w375(14)), kGrey);
    runs.setColor(kOrange, kHighlightStart, int(figure.size()));
    m_secondLine = new AttributedLabel(this);
    m_secondLine->setAttributedText(runs);
    m_secondLine->setAccessibleName(line);
    m_secondLine->sizeToFit();

    m_stepPicture = new ExactImageView(Images::named(QStringLiteral("volunteer_progress")), this);
    AccessibleTraits::setDecorative(m_stepPicture); // the step names below it are read instead
    for (const char *key : {"nf_progress_score", "nf_progress_job", "nf_progress_analyze"})
        m_stepNames.append(placedLabel(Strings::localized(QLatin1String(key)), 12, kDark, this));

    m_start = new StartButton(Strings::localized(QStringLiteral("nf_action_button_title")), this);
    m_start->setAccessibleName(m_start->text());
    m_start->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 16));
    m_start->setCursor(Qt::PointingHandCursor);
    connect(m_start, &QPushButton::clicked, this, [this] {
        if (FirstNewFormViewDelegate *d = delegate())
            d->gotoNewForm();
    });
    layoutSubviews();
}

void FirstNewFormView::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    layoutSubviews();
}

void FirstNewFormView::layoutSubviews()
{
    if (!m_start)
        return;
    const qreal w = width();
    const int h = height();
    const QRectF picture(0, 0, w375(375), w375(383));
    m_picture->setFrame(picture);
    // Each text centred across the panel at its size.
    const auto centredAt = [w](qreal top, const QSizeF &size) { return QRectF(QPointF((w - size.width()) / 2, top), size); };
    const QSizeF titleSize = placedSize(m_title);
    const QRectF title = centredAt(picture.center().y() - w375(24) - titleSize.height(), titleSize);
    m_title->setFrame(title);
    const QRectF first = centredAt(title.bottom() + w375(24), placedSize(m_firstLine));
    m_firstLine->setFrame(first);
    ExactPlacement::place(m_secondLine, centredAt(first.center().y() + w375(15), m_secondLine->sizeHint()));

    m_start->setGeometry(kButtonMargin, h - kButtonBottom - kButtonHeight, int(w) - 2 * kButtonMargin, kButtonHeight);
    const QSizeF stepsSize = m_stepPicture->imageSize();
    const QRectF steps = centredAt(m_start->y() - kStepsAboveButton - stepsSize.height(), stepsSize);
    m_stepPicture->setOrigin(steps.topLeft());
    const qreal anchors[3] = {steps.left() + 5, steps.center().x(), steps.right() - 5};
    for (int i = 0; i < m_stepNames.size(); ++i) {
        PlacedLabel *name = m_stepNames.at(i);
        const QSizeF size = placedSize(name);
        name->setFrame(QRectF(QPointF(anchors[i] - size.width() / 2, steps.bottom() + 14), size));
    }
}
