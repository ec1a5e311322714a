#include "DrawnTexts.h"

#include "ui/AppWindow.h"
#include "ui/Fonts.h"
#include "ui/StatusBar.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QTransform>

#include <algorithm>
#include <climits>

namespace {

// A paint engine that keeps the texts drawn through it and drops everything else.
class TextKeepingEngine : public QPaintEngine
{
public:
    TextKeepingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<DrawnTexts::Text> texts;
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
        if (state.state() & QPaintEngine::DirtyPen)
            m_color = state.pen().color();
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        if (!item.text().trimmed().isEmpty())
            texts.append({m_transform.map(p), item.font(), m_color, item.text()});
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}

private:
    QTransform m_transform;
    QColor m_color;
};

// A device with the window's size and metrics, so that texts are laid out as on screen.
class TextKeepingDevice : public QPaintDevice
{
public:
    explicit TextKeepingDevice(const QWidget &like) : m_like(like) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<DrawnTexts::Text> texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_like.width();
        case PdmHeight: return m_like.height();
        case PdmWidthMM: return m_like.widthMM();
        case PdmHeightMM: return m_like.heightMM();
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: return m_like.logicalDpiX();
        case PdmDpiY: return m_like.logicalDpiY();
        case PdmPhysicalDpiX: return m_like.physicalDpiX();
        case PdmPhysicalDpiY: return m_like.physicalDpiY();
        case PdmDevicePixelRatio: return m_like.devicePixelRatio();
        case PdmDevicePixelRatioScaled: return int(m_like.devicePixelRatioF() * QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    const QWidget &m_like;
    mutable TextKeepingEngine m_engine;
};

} // namespace

QList<DrawnTexts::Text> DrawnTexts::ofWindow(AppWindow &window)
{
    TextKeepingDevice device(window);
    window.render(&device);
    QList<Text> texts = device.texts();
    if (StatusBar *bar = window.statusBar(); bar && bar->isVisible()) {
        const QString clock = bar->timeText();
        if (std::none_of(texts.cbegin(), texts.cend(), [&](const Text &t) { return t.text == clock; })) {
            // As StatusBar draws it: bold, 12, centred in the bar.
            const QFont font = Fonts::boldSystemFont(12);
            const QFontMetricsF metrics(font);
            const QPointF origin = bar->mapTo(&window, QPointF((bar->width() - metrics.horizontalAdvance(clock)) / 2,
                                                               (bar->height() - metrics.height()) / 2 + metrics.ascent()));
            texts.append({origin, font, bar->foregroundColor(), clock});
        }
    }
    return texts;
}
