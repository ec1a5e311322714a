#pragma once

// What a window drew, kept command by command as it was drawn, so that one plain widget can draw the
// same pixels again with nothing of the screen's own machinery: texts with their fonts, pictures as
// the decoded pixmaps and images they were, fills, lines, ellipses, paths, points and polygons, each
// with the transform, pen, brush, opacity, render hints and clip it was drawn with. Not a QPicture,
// which keeps pictures encoded and decodes them on every play.
//
//   DrawnRecording drawn = DrawnRecording::of(window);   // QWidget::render through the recorder
//   drawn.replay(painter, region);                       // in a plain widget's paintEvent
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>
#include <QWidget>

#include <climits>
#include <memory>

class DrawnRecording
{
public:
    // The painter's state a command was drawn in.
    struct State
    {
        QTransform transform; // logical to the window's coordinates
        QPen pen;
        QBrush brush;
        QPointF brushOrigin;
        qreal opacity = 1;
        QPainter::RenderHints hints;
        QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
        bool clipped = false;
        QRegion clip; // in the window's coordinates
    };
    enum class Kind { Text, Pixmap, Image, TiledPixmap, Rects, Lines, Ellipse, Path, Points, Polygon };
    struct Command
    {
        Kind kind = Kind::Rects;
        int state = 0;
        QRect bounds; // where it may draw, in the window's coordinates
        QPointF point;
        QRectF rect;
        QRectF source;
        QString text;
        QFont font;
        QPixmap pixmap;
        QImage image;
        Qt::ImageConversionFlags flags;
        QList<QRectF> rects;
        QList<QLineF> lines;
        QPainterPath path;
        QPolygonF polygon;
        QPaintEngine::PolygonDrawMode mode = QPaintEngine::OddEvenMode;
    };

    QList<State> states;
    QList<Command> commands;

    bool isEmpty() const { return commands.isEmpty(); }
    int size() const { return int(commands.size()); }

    // Everything the widget and its children draw, as QWidget::render draws it.
    static DrawnRecording of(QWidget &window);

    // Draws the commands that fall in the region (all of them when it is empty).
    void replay(QPainter &painter, const QRegion &region = QRegion()) const
    {
        int current = -1;
        const QTransform base = painter.transform();
        for (const Command &c : commands) {
            if (!region.isEmpty() && !region.intersects(c.bounds))
                continue;
            if (c.state != current) {
                current = c.state;
                const State &s = states.at(current);
                painter.setTransform(base);
                if (s.clipped)
                    painter.setClipRegion(s.clip);
                else
                    painter.setClipping(false);
                painter.setTransform(s.transform * base);
                painter.setPen(s.pen);
                painter.setBrush(s.brush);
                painter.setBrushOrigin(s.brushOrigin);
                painter.setOpacity(s.opacity);
                painter.setRenderHints(QPainter::RenderHints::fromInt(~0), false);
                painter.setRenderHints(s.hints, true);
                painter.setCompositionMode(s.composition);
            }
            switch (c.kind) {
            case Kind::Text:
                painter.setFont(c.font);
                painter.drawText(c.point, c.text);
                break;
            case Kind::Pixmap: painter.drawPixmap(c.rect, c.pixmap, c.source); break;
            case Kind::Image: painter.drawImage(c.rect, c.image, c.source, c.flags); break;
            case Kind::TiledPixmap: painter.drawTiledPixmap(c.rect, c.pixmap, c.point); break;
            case Kind::Rects: painter.drawRects(c.rects.constData(), int(c.rects.size())); break;
            case Kind::Lines: painter.drawLines(c.lines.constData(), int(c.lines.size())); break;
            case Kind::Ellipse: painter.drawEllipse(c.rect); break;
            case Kind::Path: painter.drawPath(c.path); break;
            case Kind::Points: painter.drawPoints(c.polygon); break;
            case Kind::Polygon:
                switch (c.mode) {
                case QPaintEngine::OddEvenMode: painter.drawPolygon(c.polygon, Qt::OddEvenFill); break;
                case QPaintEngine::WindingMode: painter.drawPolygon(c.polygon, Qt::WindingFill); break;
                case QPaintEngine::ConvexMode: painter.drawConvexPolygon(c.polygon); break;
                case QPaintEngine::PolylineMode: painter.drawPolyline(c.polygon); break;
                }
                break;
            }
        }
        painter.setTransform(base);
        painter.setClipping(false);
    }

    // The union of the commands' bounds: where the recording draws at all.
    QRegion extent() const
    {
        QRegion all;
        for (const Command &c : commands)
            all += c.bounds;
        return all;
    }

private:
    class Engine;
    class Device;
};

// Keeps every command QPainter hands it, with the state it was drawn in.
class DrawnRecording::Engine : public QPaintEngine
{
public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    DrawnRecording drawn;
    qreal ratio = 1;

    bool begin(QPaintDevice *) override
    {
        m_dirty = true;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &s) override
    {
        const QPaintEngine::DirtyFlags f = s.state();
        if (f & DirtyTransform)
            m_state.transform = s.transform() * QTransform::fromScale(1 / ratio, 1 / ratio);
        if (f & DirtyPen)
            m_state.pen = s.pen();
        if (f & DirtyBrush)
            m_state.brush = s.brush();
        if (f & DirtyBrushOrigin)
            m_state.brushOrigin = s.brushOrigin();
        if (f & DirtyOpacity)
            m_state.opacity = s.opacity();
        if (f & DirtyHints)
            m_state.hints = s.renderHints();
        if (f & DirtyCompositionMode)
            m_state.composition = s.compositionMode();
        m_dirty = true;
    }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        if (item.text().isEmpty())
            return;
        Command c = command(Kind::Text);
        c.point = p;
        c.text = item.text();
        c.font = item.font();
        const QFontMetricsF metrics(c.font);
        add(c, QRectF(p.x(), p.y() - metrics.ascent(), item.width(), metrics.height()));
    }
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override
    {
        Command c = command(Kind::Pixmap);
        c.rect = r;
        c.pixmap = pm;
        c.source = sr;
        add(c, r);
    }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags flags) override
    {
        Command c = command(Kind::Image);
        c.rect = r;
        c.image = image;
        c.source = sr;
        c.flags = flags;
        add(c, r);
    }
    void drawTiledPixmap(const QRectF &r, const QPixmap &pm, const QPointF &offset) override
    {
        Command c = command(Kind::TiledPixmap);
        c.rect = r;
        c.pixmap = pm;
        c.point = offset;
        add(c, r);
    }
    void drawRects(const QRectF *rects, int count) override
    {
        Command c = command(Kind::Rects);
        QRectF all;
        for (int i = 0; i < count; ++i) {
            c.rects.append(rects[i]);
            all |= rects[i].normalized();
        }
        add(c, all);
    }
    void drawLines(const QLineF *lines, int count) override
    {
        Command c = command(Kind::Lines);
        QRectF all;
        for (int i = 0; i < count; ++i) {
            c.lines.append(lines[i]);
            all |= QRectF(lines[i].p1(), lines[i].p2()).normalized();
        }
        add(c, all);
    }
    void drawEllipse(const QRectF &r) override
    {
        Command c = command(Kind::Ellipse);
        c.rect = r;
        add(c, r);
    }
    void drawPath(const QPainterPath &path) override
    {
        Command c = command(Kind::Path);
        c.path = path;
        add(c, path.controlPointRect());
    }
    void drawPoints(const QPointF *points, int count) override
    {
        Command c = command(Kind::Points);
        c.polygon = QPolygonF(QList<QPointF>(points, points + count));
        add(c, c.polygon.boundingRect());
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        Command c = command(Kind::Polygon);
        c.polygon = QPolygonF(QList<QPointF>(points, points + count));
        c.mode = mode;
        add(c, c.polygon.boundingRect());
    }

private:
    Command command(Kind kind)
    {
        if (m_dirty || drawn.states.isEmpty()) {
            // The clip is read whole each time the state changes: the painter's own (any operation,
            // as its bounding rect) within the clip the widget being drawn was given.
            State s = m_state;
            const QTransform toWindow = QTransform::fromScale(1 / ratio, 1 / ratio);
            QRegion clip = toWindow.map(systemClip());
            if (painter() && painter()->hasClipping()) {
                const QRegion own((painter()->deviceTransform() * toWindow).mapRect(painter()->clipBoundingRect()).toAlignedRect());
                clip = clip.isEmpty() ? own : clip.intersected(own);
            }
            s.clipped = !clip.isEmpty() || (painter() && painter()->hasClipping());
            s.clip = clip;
            drawn.states.append(s);
            m_dirty = false;
        }
        Command c;
        c.kind = kind;
        c.state = int(drawn.states.size()) - 1;
        return c;
    }
    void add(Command &c, const QRectF &local)
    {
        const State &s = drawn.states.at(c.state);
        // A pen's width (and antialiasing) reaches a little past the geometry.
        const qreal margin = 2 + (s.pen.style() == Qt::NoPen ? 0 : s.pen.widthF());
        QRect bounds = s.transform.mapRect(local.adjusted(-margin, -margin, margin, margin)).toAlignedRect();
        if (s.clipped)
            bounds = bounds.intersected(s.clip.boundingRect());
        if (bounds.isEmpty())
            return;
        c.bounds = bounds;
        drawn.commands.append(std::move(c));
    }

    State m_state;
    bool m_dirty = true;
};

class DrawnRecording::Device : public QPaintDevice
{
public:
    // At the window's device pixel ratio, so that what picks its pictures by the device's ratio picks
    // those the window shows; the engine takes the ratio's scale back out of what it keeps.
    Device(QSize size, qreal ratio) : m_size(size), m_ratio(ratio) { m_engine.ratio = ratio; }
    QPaintEngine *paintEngine() const override { return &m_engine; }
    DrawnRecording take() { return std::move(m_engine.drawn); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return int(m_size.width() * m_ratio);
        case PdmHeight: return int(m_size.height() * m_ratio);
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return int(m_ratio);
        case PdmDevicePixelRatioScaled: return int(m_ratio * QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize m_size;
    qreal m_ratio = 1;
    mutable Engine m_engine;
};

inline DrawnRecording DrawnRecording::of(QWidget &window)
{
    Device device(window.size(), window.devicePixelRatioF());
    window.render(&device);
    return device.take();
}
