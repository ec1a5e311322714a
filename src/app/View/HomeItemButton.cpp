/*
 * Draws a rounded tile from one kept pixmap and lays two text labels and a badge over it as child
 * widgets. Changes of look go through setFace, which empties the pixmap, and the next paint has
 * face() build it again. A changed text or badge places the children anew, and a changed text also
 * rebuilds the accessible name. A resize only places the children; face() finds the new size by
 * itself at the next paint.
 */
#include "HomeItemButton.h"

#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/Screen.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// The screen's width over 375: a width of 375 gives 1, 390 gives 1.04. The widget passed in plays
// no part.
qreal scale(const QWidget *)
{
    return Screen::width() / 375.0;
}

// The label lets the mouse through so that a press on the text reaches the button. It is shown
// explicitly because a child added to a parent already on screen stays hidden otherwise.
QLabel *makeLabel(QWidget *parent, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->show();
    return label;
}

} // namespace

HomeItemButton::HomeItemButton(QWidget *parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
}

QString HomeItemButton::mainTitle() const
{
    return m_mainTitleLabel ? m_mainTitleLabel->text() : QString();
}

// The first call makes the label, even for an empty title, and fixes its font size from the
// screen's width at that moment. Later calls with the same text stop early.
void HomeItemButton::setMainTitle(const QString &title)
{
    if (!m_mainTitleLabel)
        m_mainTitleLabel = makeLabel(this, Fonts::fontWithName(QStringLiteral("HelveticaNeue-Bold"), 30 * scale(this)));
    else if (m_mainTitleLabel->text() == title)
        return;
    m_mainTitleLabel->setText(title);
    layoutLabels();
    updateAccessibleName();
}

QString HomeItemButton::subTitle() const
{
    return m_subTitleLabel ? m_subTitleLabel->text() : QString();
}

void HomeItemButton::setSubTitle(const QString &title)
{
    if (!m_subTitleLabel)
        m_subTitleLabel = makeLabel(this, Fonts::fontWithName(QStringLiteral("HelveticaNeue-Medium"), 16 * scale(this)));
    else if (m_subTitleLabel->text() == title)
        return;
    m_subTitleLabel->setText(title);
    layoutLabels();
    updateAccessibleName();
}

bool HomeItemButton::shouldShowEditor() const
{
    // isHidden() reads the badge's own flag, so the answer holds before the tile itself is on
    // screen.
    return m_editorView && !m_editorView->isHidden();
}

void HomeItemButton::setShouldShowEditor(bool show)
{
    if (!m_editorView) {
        m_editorView = new QLabel(this);
        m_editorView->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_editorView->setScaledContents(true);
        m_editorView->setPixmap(Images::named(QStringLiteral("sdit_icon44x")));
    } else if (m_editorView->isHidden() != show) {
        // Differing values mean the badge already is as asked: one on show gives isHidden() false
        // against show true.
        return;
    }
    m_editorView->setVisible(show);
    layoutLabels();
}

void HomeItemButton::setBGColor(const QColor &color)
{
    setFace(color, false);
}

void HomeItemButton::setEmptyLook()
{
    setFace(Qt::white, true);
}

void HomeItemButton::setFace(const QColor &color, bool withImage)
{
    // A refresh sets every tile again; one that stays as it was is not repainted.
    if (m_color == color && m_hasImage == withImage)
        return;
    m_color = color;
    m_hasImage = withImage;
    // face() compares size and ratio but not colour or image, so without this the old look would
    // stay.
    m_face = QPixmap();
    update();
}

QColor HomeItemButton::bgColor() const
{
    return m_color;
}

bool HomeItemButton::hasImage() const
{
    return m_hasImage;
}

QLabel *HomeItemButton::mainTitleLabel() const
{
    return m_mainTitleLabel;
}

QLabel *HomeItemButton::subTitleLabel() const
{
    return m_subTitleLabel;
}

QLabel *HomeItemButton::editorView() const
{
    return m_editorView;
}

void HomeItemButton::setCaption(const QString &caption)
{
    m_caption = caption;
    updateAccessibleName();
}

void HomeItemButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPixmap &face = this->face();
    if (!face.isNull())
        p.drawPixmap(0, 0, face);
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 20, 20);
        p.setPen(QPen(QColor(0, 175, 240), 2));
        p.drawPath(path);
    }
}

const QPixmap &HomeItemButton::face()
{
    // The rounded face (colour, and the plus image when empty) is drawn once per look, size and screen;
    // a paint only copies it.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels.isEmpty())
        return m_face = QPixmap();
    // The ratio counts too: 100 points at ratio 2 and 200 points at ratio 1 both take 200 pixels.
    if (m_face.size() == pixels && m_face.devicePixelRatio() == ratio)
        return m_face;
    m_face = QPixmap(pixels);
    // Set before the painter starts, so that the drawing below is in points.
    m_face.setDevicePixelRatio(ratio);
    m_face.fill(Qt::transparent);
    QPainter p(&m_face);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 20, 20);
    p.setClipPath(path);
    p.fillRect(rect(), m_color);
    if (m_hasImage) {
        const QPixmap image = Images::named(QStringLiteral("add_icon112X"));
        if (!image.isNull()) {
            QPixmap scaled = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Without the ratio the image would be drawn that many times too large and be cut by
            // the clip.
            scaled.setDevicePixelRatio(ratio);
            p.drawPixmap(0, 0, scaled);
        }
    }
    return m_face;
}

void HomeItemButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    layoutLabels();
}

// Lengths are cut to whole points: at a scale of 1.04 the first label starts at int(20.8) = 20 and
// the badge is int(24.96) = 24 wide. Without a main title the subtitle takes its place at the top.
void HomeItemButton::layoutLabels()
{
    const qreal s = scale(this);
    int y = int(20 * s);
    if (m_mainTitleLabel) {
        const int h = m_mainTitleLabel->sizeHint().height();
        m_mainTitleLabel->setGeometry(0, y, width(), h);
        y += h + int(10 * s);
    }
    if (m_subTitleLabel)
        m_subTitleLabel->setGeometry(0, y, width(), m_subTitleLabel->sizeHint().height());
    if (m_editorView) {
        const int side = int(24 * s);
        m_editorView->setGeometry(width() - side, height() - side, side, side);
    }
}

void HomeItemButton::updateAccessibleName()
{
    QStringList parts{m_caption};
    if (!mainTitle().isEmpty())
        parts << mainTitle();
    if (!subTitle().isEmpty())
        parts << subTitle();
    // An empty caption would leave a space at the front of the name.
    parts.removeAll(QString());
    const QString name = parts.join(u' ');
    if (name != accessibleName())
        setAccessibleName(name);
}
