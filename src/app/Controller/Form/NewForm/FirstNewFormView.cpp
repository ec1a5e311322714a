#include "FirstNewFormView.h"

#include "FirstNewFormViewDelegate.h"
#include "NewFormStyle.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/ExactPlacement.h"
#include "ui/Images.h"
#include "ui/KeptTextLine.h"
#include "ui/ViewRepaint.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <cmath>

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
    m_picture = Images::named(QStringLiteral("volunteer_background"));
    m_stepPicture = Images::named(QStringLiteral("volunteer_progress"));
    const auto plain = [](const char *key, qreal size, const QColor &color) {
        return Placed{AttributedString(Strings::localized(QLatin1String(key)), Fonts::systemFont(size), color), {}, true};
    };
    m_texts[Title] = plain("nf_main_title", w375(25), kBlue);
    m_texts[FirstLine] = plain("nf_subtitle_1", w375(14), kGrey);
    const QString figure = Strings::localized(QStringLiteral("nf_subtitle_data_count"));
    AttributedString runs(Strings::localizedFormat(QStringLiteral("nf_subtitle_2"), {figure}), Fonts::systemFont(w375(14)), kGrey);
    runs.setColor(kOrange, kHighlightStart, int(figure.size()));
    m_texts[SecondLine] = Placed{runs, {}, false};
    m_texts[FirstStepName] = plain("nf_progress_score", 12, kDark);
    m_texts[SecondStepName] = plain("nf_progress_job", 12, kDark);
    m_texts[ThirdStepName] = plain("nf_progress_analyze", 12, kDark);

    m_start = new StartButton(Strings::localized(QStringLiteral("nf_action_button_title")), this);
    m_start->setAccessibleName(m_start->text());
    m_start->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 16));
    m_start->setCursor(Qt::PointingHandCursor);
    connect(m_start, &QPushButton::clicked, this, [this] {
        if (FirstNewFormViewDelegate *d = delegate())
            d->gotoNewForm();
    });
    layoutSubviews();
    paintedItemsChanged(this);
}

void FirstNewFormView::setPicturesShownForTesting(bool shown)
{
    m_picturesShown = shown;
    update();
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
    m_pictureFrame = QRectF(0, 0, w375(375), w375(383));
    // Each text centred across the panel at its size: one line as drawn; the highlighted line in the
    // whole points it measures.
    const auto centredAt = [w](qreal top, const QSizeF &size) { return QRectF(QPointF((w - size.width()) / 2, top), size); };
    const auto lineSize = [this](Text which) { return m_texts[which].runs.sizeForWidth(0, 1); };
    const QSizeF titleSize = lineSize(Title);
    m_texts[Title].frame = centredAt(m_pictureFrame.center().y() - w375(24) - titleSize.height(), titleSize);
    m_texts[FirstLine].frame = centredAt(m_texts[Title].frame.bottom() + w375(24), lineSize(FirstLine));
    const QSizeF second = lineSize(SecondLine);
    m_texts[SecondLine].frame = centredAt(m_texts[FirstLine].frame.center().y() + w375(15),
                                          QSizeF(std::ceil(second.width()), std::ceil(second.height())));

    m_start->setGeometry(kButtonMargin, h - kButtonBottom - kButtonHeight, int(w) - 2 * kButtonMargin, kButtonHeight);
    m_stepFrame = centredAt(m_start->y() - kStepsAboveButton - m_stepPicture.deviceIndependentSize().height(),
                            m_stepPicture.deviceIndependentSize());
    const qreal anchors[3] = {m_stepFrame.left() + 5, m_stepFrame.center().x(), m_stepFrame.right() - 5};
    for (int i = 0; i < 3; ++i) {
        const Text name = Text(FirstStepName + i);
        const QSizeF size = lineSize(name);
        m_texts[name].frame = QRectF(QPointF(anchors[i] - size.width() / 2, m_stepFrame.bottom() + 14), size);
    }
    update();
}

void FirstNewFormView::paintEvent(QPaintEvent *)
{
    if (!m_start)
        return;
    QPainter p(this);
    if (m_picturesShown && !m_picture.isNull()) {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawPixmap(m_pictureFrame, m_picture, QRectF(m_picture.rect()));
        p.restore();
    }
    const auto drawText = [&p](const Placed &text) {
        p.setRenderHint(QPainter::Antialiasing, text.antialiased);
        text.runs.draw(&p, text.frame, Qt::AlignLeft | Qt::AlignVCenter, 1);
    };
    drawText(m_texts[Title]);
    drawText(m_texts[FirstLine]);
    drawText(m_texts[SecondLine]);
    // At its own size its pixels land on whole device pixels, at half points too: drawn unsmoothed.
    if (m_picturesShown && !m_stepPicture.isNull()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawPixmap(m_stepFrame, m_stepPicture, QRectF(m_stepPicture.rect()));
    }
    for (int i = FirstStepName; i <= ThirdStepName; ++i)
        drawText(m_texts[i]);
}

int FirstNewFormView::paintedItemCount() const
{
    return m_start ? TextCount : 0;
}

QRect FirstNewFormView::paintedItemRect(int index) const
{
    return index >= 0 && index < TextCount ? ExactPlacement::wholePoints(m_texts[index].frame) : QRect();
}

QString FirstNewFormView::paintedItemName(int index) const
{
    return index >= 0 && index < TextCount ? m_texts[index].runs.string() : QString();
}

QAccessible::Role FirstNewFormView::paintedItemRole(int) const
{
    return QAccessible::StaticText;
}
