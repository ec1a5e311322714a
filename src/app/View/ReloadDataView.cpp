/*
 * Shows a message, an image above it and a reload button below it, and passes a press of the
 * button on to the delegate. The parts are made in loadSubviews(), not in the constructor; until
 * then the view only stores its text. After that, a new text or a resize runs relayout(), which
 * centres the message by its wrapped height and hangs the other two from it.
 */
#include "ReloadDataView.h"

#include "ReloadDataViewDelegate.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/Screen.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>

namespace {

constexpr int kSideInset = 30;
constexpr qreal kLineSpacing = 6;
constexpr int kMaxLines = 2;
const QColor kMessageColour(188, 188, 188);
const QColor kBlue(0, 175, 240);

// A centred plain-text label with extra space between lines and a line limit; screen readers read
// its text as with any label.
class SpacedLabel : public QLabel
{
public:
    explicit SpacedLabel(QWidget *parent)
        : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setFont(Fonts::systemFont(17));
    }

    int heightForWidth(int width) const override
    {
        // Measures with the same lines() that paintEvent() draws, so the height fits what is
        // painted. Two lines with a font height of 20 need 2 * 20 + 6 = 46.
        const int n = lines(width).size();
        // Without this, no lines would give a height of minus one line gap.
        if (n == 0)
            return 0;
        const QFontMetricsF fm(font());
        return qCeil(n * fm.height() + (n - 1) * kLineSpacing);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(kMessageColour);
        p.setFont(font());
        const QFontMetricsF fm(font());
        qreal y = 0;
        for (const QString &line : lines(width())) {
            p.drawText(QRectF(0, y, width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, line);
            y += fm.height() + kLineSpacing;
        }
    }

private:
    QStringList lines(int width) const
    {
        QStringList out;
        if (text().isEmpty() || width <= 0)
            return out;
        QTextLayout layout(text(), font());
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // The line has no extent until its width is set, so this must come before textLength()
            // is read.
            line.setLineWidth(width);
            if (out.size() == kMaxLines - 1) {
                // The last allowed line takes the rest, shortened with an ellipsis.
                const QString rest = text().mid(line.textStart());
                // simplified() turns line breaks in the rest into spaces, and the ellipsis appears
                // only when the rest is too wide.
                out.append(QFontMetrics(font()).elidedText(rest.simplified(), Qt::ElideRight, width));
                break;
            }
            out.append(text().mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        return out;
    }
};

} // namespace

ReloadDataView::ReloadDataView(QWidget *parent)
    : BaseCustomView(parent)
{
    setObjectName(QStringLiteral("ReloadDataView"));
}

QString ReloadDataView::alertText() const { return m_alertText; }

void ReloadDataView::setAlertText(const QString &text)
{
    m_alertText = text;
    // The cast holds because loadSubviews() is the one place that sets m_label, and it stores a
    // SpacedLabel. Before that the text waits in m_alertText.
    if (auto *l = static_cast<QLabel *>(m_label)) {
        l->setText(text);
        // A new text may wrap to another number of lines, which moves the image and the button
        // too.
        relayout();
    }
}

ReloadDataViewDelegate *ReloadDataView::delegate() const { return m_delegate; }
// The delegate is not owned or deleted here; it must outlive its use by this view or be reset to
// null.
void ReloadDataView::setDelegate(ReloadDataViewDelegate *delegate) { m_delegate = delegate; }
QWidget *ReloadDataView::messageLabel() const { return m_label; }
QLabel *ReloadDataView::imageView() const { return m_image; }
QPushButton *ReloadDataView::reloadButton() const { return m_button; }

void ReloadDataView::loadSubviews()
{
    // A second call keeps the existing parts, so neither they nor the click connection are
    // doubled.
    if (m_label)
        return;
    auto *label = new SpacedLabel(this);
    label->setText(m_alertText);
    m_label = label;

    m_image = new QLabel(this);
    m_image->setPixmap(Images::named(QStringLiteral("wifi")));
    m_image->setAccessibleName(QStringLiteral("网络"));

    // The button's title is a fixed text of this view.
    m_button = new QPushButton(QStringLiteral("重新加载"), this);
    m_button->setAccessibleName(m_button->text());
    m_button->setFont(Fonts::systemFont(16));
    m_button->setCursor(Qt::PointingHandCursor);
    // The one arg() call fills both %1 places, so text and border share the blue.
    m_button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %1;"
                                           " border-radius: 5px; } QPushButton:pressed { background: #e6f7fe; }")
                                .arg(kBlue.name()));
    connect(m_button, &QPushButton::clicked, this, &ReloadDataView::gotoReloadData);
    relayout();
}

void ReloadDataView::gotoReloadData()
{
    if (m_delegate)
        m_delegate->reloadCurrentViewData();
}

void ReloadDataView::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    relayout();
}

void ReloadDataView::relayout()
{
    // A resize can come before loadSubviews(); the label stands for all three parts, which are
    // made together.
    if (!m_label)
        return;
    // Centred, with gaps of 23.5 and 53.5 scaled: placed between pixels where they fall there.
    const int labelWidth = qMax(0, width() - 2 * kSideInset);
    const int labelHeight = m_label->heightForWidth(labelWidth);
    // The message alone is centred, not the whole group: in a height of 600 a label of 46 starts
    // at 277.
    const qreal labelTop = (height() - labelHeight) / 2.0;
    ExactPlacement::placeDrawingAt(m_label, QRectF(kSideInset, labelTop, labelWidth, labelHeight));

    // The size in points, not pixels, so a high-density image is not laid out too large.
    const QSizeF imageSize = m_image->pixmap().deviceIndependentSize();
    const qreal imageBottom = labelTop - Screen::scaledCapped(23.5);
    ExactPlacement::placeDrawingAt(m_image, QRectF((width() - imageSize.width()) / 2, imageBottom - imageSize.height(),
                                                   imageSize.width(), imageSize.height()));

    const qreal buttonTop = labelTop + labelHeight + Screen::scaledCapped(53.5);
    ExactPlacement::placeDrawingAt(m_button, QRectF((width() - 150) / 2.0, buttonTop, 150, 50));
}
