/*
 * Lays a dimmed layer over a window with a white panel of texts, fields and action buttons, and
 * closes it once an action is chosen. Actions and fields are gathered first; the first show()
 * builds the panel from them, and later additions are not laid out. A button click,
 * triggerAction() and a tap outside an action sheet end in finish(), which takes effect once: it
 * hides the alert, schedules its deletion and runs the action's handler. A shared list of shown
 * alerts lets current() find the newest one still open.
 */
#include "AlertController.h"

#include "AccessibleAlert.h"
#include "AppWindow.h"
#include "Appearance.h"
#include "Fonts.h"
#include "KeptEntries.h"
#include "KeptTextLine.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// In the order shown, newest last. The guarded pointers turn null when an alert is destroyed, so
// readers must test each entry.
QList<QPointer<AlertController>> &openAlerts()
{
    static QList<QPointer<AlertController>> list;
    return list;
}

// An alert's title or message, wrapped and centred. Its sizes are measured once for the program for
// each text and font: an alert is made anew each time it shows, and placing its panel asks every
// label's sizes, each a layout of its text, before anything is drawn.
class AlertText : public QLabel
{
public:
    using QLabel::QLabel;

    QSize sizeHint() const override { return kept(Size::Hint, -1); }
    QSize minimumSizeHint() const override { return kept(Size::Minimum, -1); }
    int heightForWidth(int width) const override { return kept(Size::ForWidth, width).height(); }

private:
    enum class Size { Hint, Minimum, ForWidth };

    struct Measured
    {
        QString text;
        QFont font;
        Size size;
        int width;
        QSize measured;
    };

    // The same label settings (makeLabel's) stand behind every kept size: only the text, the font
    // and the width asked for tell them apart.
    QSize kept(Size size, int width) const
    {
        // Allocated and never freed, so no label can meet a destroyed store while the program
        // exits.
        static auto &sizes = *new KeptEntries<Measured>(64);
        const QString t = text();
        const QFont f = font();
        const size_t hash = qHashMulti(0, t, f, int(size), width);
        if (auto m = sizes.find(hash, [&](const Measured &m) {
                return m.size == size && m.width == width && m.text == t && m.font == f;
            }))
            return m->measured;
        const QSize measured = size == Size::Hint      ? QLabel::sizeHint()
                               : size == Size::Minimum ? QLabel::minimumSizeHint()
                                                       : QSize(0, QLabel::heightForWidth(width));
        sizes.keep(hash, std::make_shared<const Measured>(Measured{t, f, size, width, measured}));
        return measured;
    }
};

QLabel *makeLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *l = new AlertText(text, parent);
    l->setTextFormat(Qt::PlainText);
    // Wrapping gives the label a height that depends on its width, which panelRect() relies on.
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(font);
    return l;
}

const QColor kHairline(0xdb, 0xdb, 0xdf);
const QColor kPressed(0xec, 0xec, 0xec);

// The white panel under the texts and actions, its corners rounded. Painted rather than styled: a
// style sheet anywhere in the alert polishes every widget in it again through the sheet's style.
class AlertPanel : public QWidget
{
public:
    AlertPanel(qreal radius, QWidget *parent) : QWidget(parent), radius(radius)
    {
        setObjectName(QStringLiteral("AlertPanel"));
    }

    // The panel's outline in the coordinates of a widget inside it.
    QPainterPath outlineFor(const QWidget *inside) const
    {
        QPainterPath path;
        // inside must be a descendant of the panel, as mapTo() requires. For a button at (0, 80)
        // in a panel of 270 by 125, the outline starts at (0, -80) in the button's coordinates.
        path.addRoundedRect(QRectF(rect()).translated(-inside->mapTo(this, QPoint())), radius, radius);
        return path;
    }

    qreal radius;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

// An action: its title in its colour over a hairline, grey while held down, its ground kept inside
// the panel's rounded corners.
class AlertButton : public QPushButton
{
public:
    AlertButton(const QString &title, const QColor &tint, QWidget *parent) : QPushButton(title, parent), tint(tint) {}

    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()), kHeight}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    QColor tint;
    static constexpr int kHeight = 45; // the hairline and 44 points under it

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Until build() lays the button out its parent is the alert itself, so there is no outline
        // to clip to.
        if (const auto *panel = dynamic_cast<const AlertPanel *>(parentWidget())) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setClipPath(panel->outlineFor(this));
        }
        // The ground goes first, as it covers the whole button; the hairline takes the top row,
        // and the title is centred in what is left.
        p.fillRect(rect(), isDown() ? kPressed : QColor(Qt::white));
        p.fillRect(QRect(0, 0, width(), 1), kHairline);
        p.setPen(tint);
        p.setFont(font());
        m_title.draw(p, rect().adjusted(0, 1, 0, 0), Qt::AlignCenter | Qt::TextSingleLine, text());
    }

private:
    // Everything under the alert repaints it: its title is shaped once, not in every frame.
    KeptTextLine m_title;
};

// An alert reads as one: its title as the name and its message as the description; an action sheet
// reads as a dialog of choices.
class AlertAccessible : public QAccessibleWidget
{
public:
    explicit AlertAccessible(AlertController *alert)
        : QAccessibleWidget(alert, alert->style() == AlertController::Style::Alert ? QAccessible::AlertMessage
                                                                                  : QAccessible::Dialog)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        auto *alert = static_cast<AlertController *>(widget());
        // Without a title the message is already the accessible name; giving it as the description
        // too would repeat it.
        if (t == QAccessible::Description && !alert->title().isEmpty())
            return alert->message();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *alertAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("AlertController") && object && object->isWidgetType())
        return new AlertAccessible(static_cast<AlertController *>(object));
    return nullptr;
}

} // namespace

// Made without a parent: show() attaches it to a window and finish() schedules its deletion. An
// alert that is never shown or finished must be deleted by whoever made it.
AlertController::AlertController(const QString &title, const QString &message, Style style)
    : m_title(title)
    , m_message(message)
    , m_style(style)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(alertAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(style == Style::Alert ? QStringLiteral("Alert") : QStringLiteral("ActionSheet"));
    setAccessibleName(title.isEmpty() ? message : title);
}

AlertController::~AlertController()
{
    // Needed for an alert destroyed without finish(), for instance along with its host window.
    openAlerts().removeAll(QPointer<AlertController>(this));
}

AlertController *AlertController::alert(const QString &title, const QString &message)
{
    return new AlertController(title, message, Style::Alert);
}

AlertController *AlertController::actionSheet(const QString &title, const QString &message)
{
    return new AlertController(title, message, Style::ActionSheet);
}

QString AlertController::title() const { return m_title; }
QString AlertController::message() const { return m_message; }
AlertController::Style AlertController::style() const { return m_style; }

QPushButton *AlertController::addAction(const QString &title, ActionStyle style, std::function<void()> handler)
{
    const QColor tint = style == ActionStyle::Destructive ? QColor(255, 59, 48) : Appearance::navigationBarTintColor();
    auto *b = new AlertButton(title, tint, this);
    b->setAccessibleName(title);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(style == ActionStyle::Cancel ? Fonts::boldSystemFont(17) : Fonts::systemFont(17));
    const int index = m_actions.size();
    connect(b, &QPushButton::clicked, this, [this, index] { finish(index); });
    m_actions.append({title, style, std::move(handler), b});
    return b;
}

QLineEdit *AlertController::addTextField(std::function<void(QLineEdit *)> configure)
{
    auto *f = new QLineEdit(this);
    f->setFont(Fonts::systemFont(14));
    // Runs before the naming below, so that a placeholder or accessible name it sets is taken into
    // account.
    if (configure)
        configure(f);
    // A screen reader names the field by what it asks for: its placeholder, else the alert's question.
    if (f->accessibleName().isEmpty())
        f->setAccessibleName(!f->placeholderText().isEmpty() ? f->placeholderText()
                                                             : (m_title.isEmpty() ? m_message : m_title));
    m_fields.append(f);
    return f;
}

QList<QLineEdit *> AlertController::textFields() const
{
    QList<QLineEdit *> out;
    for (const auto &f : m_fields)
        if (f)
            out.append(f);
    return out;
}

QList<QPushButton *> AlertController::actionButtons() const
{
    QList<QPushButton *> out;
    for (const auto &a : m_actions)
        if (a.button)
            out.append(a.button);
    return out;
}

QStringList AlertController::actionTitles() const
{
    QStringList out;
    for (const auto &a : m_actions)
        out.append(a.title);
    return out;
}

void AlertController::setActionTint(const QColor &tint)
{
    // Destructive actions keep their red. The cast holds because addAction() makes each button an
    // AlertButton.
    for (const auto &a : m_actions)
        if (a.style != ActionStyle::Destructive)
            if (auto *b = static_cast<AlertButton *>(a.button.data())) {
                b->tint = tint;
                b->update();
            }
}

void AlertController::setCornerRadius(qreal radius)
{
    m_radius = radius;
    // Before the first show() there is no panel; the radius is just kept, and build() passes it
    // on.
    if (auto *panel = static_cast<AlertPanel *>(m_panel)) {
        panel->radius = radius;
        panel->update();
        // The buttons clip their own ground to the panel's outline, so they have to be repainted
        // with it.
        for (const auto &a : m_actions)
            if (a.button)
                a.button->update();
    }
}

void AlertController::build()
{
    m_panel = new AlertPanel(m_radius, this);
    auto *col = new QVBoxLayout(m_panel);
    col->setContentsMargins(0, 16, 0, 0);
    col->setSpacing(0);
    auto *text = new QVBoxLayout;
    text->setContentsMargins(16, 0, 16, 12);
    text->setSpacing(6);
    if (!m_title.isEmpty())
        text->addWidget(makeLabel(m_title, Fonts::boldSystemFont(m_style == Style::Alert ? 17 : 13), m_panel));
    if (!m_message.isEmpty())
        text->addWidget(makeLabel(m_message, Fonts::systemFont(13), m_panel));
    for (QLineEdit *f : textFields())
        text->addWidget(f);
    col->addLayout(text);

    // In an action sheet the first Cancel action leaves the order and goes last, 8 points below
    // the rest; a second one stays among the others. Added as Cancel, Copy, Delete, the sheet
    // shows Copy, Delete, Cancel. An alert keeps the order of adding.
    QList<QPushButton *> ordered;
    QPushButton *cancel = nullptr;
    for (const auto &a : m_actions) {
        if (a.style == ActionStyle::Cancel && m_style == Style::ActionSheet && !cancel)
            cancel = a.button;
        else
            ordered.append(a.button);
    }
    if (m_style == Style::Alert && ordered.size() == 2) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(ordered[0]);
        row->addWidget(ordered[1]);
        col->addLayout(row);
    } else {
        for (QPushButton *b : ordered)
            col->addWidget(b);
    }
    if (cancel) {
        col->addSpacing(8);
        col->addWidget(cancel);
    }
}

void AlertController::show(QWidget *near)
{
    QWidget *host = near ? near->window() : AppWindow::keyWindow();
    // Built before the geometry is set, so the resize event that follows finds a panel to place. A
    // second show() reuses it.
    if (!m_panel)
        build();
    if (host) {
        // setParent() hides a widget, so it comes before QWidget::show(); the geometry set after
        // it is in the host's coordinates.
        setParent(host);
        setGeometry(host->rect());
    } else {
        resize(AppWindow::kPhoneWidth, AppWindow::kPhoneHeight);
    }
    openAlerts().append(this);
    QWidget::show();
    raise();
    // The keyboard moves into the alert: its first field, else its first action.
    if (!m_fields.isEmpty() && m_fields.first())
        m_fields.first()->setFocus();
    else if (!m_actions.isEmpty() && m_actions.first().button)
        m_actions.first().button->setFocus(Qt::OtherFocusReason);
    // Sent last, when the alert is on show. This is the static notifier, not QWidget::raise().
    AccessibleAlert::raise(this);
}

AlertController *AlertController::current()
{
    auto &list = openAlerts();
    // From the newest back: with A shown, then B, this gives B, and A once B is finished.
    for (int i = list.size() - 1; i >= 0; --i)
        if (list[i] && !list[i]->m_done)
            return list[i];
    return nullptr;
}

// The first action with exactly this title wins. True means the title was found, also on an alert
// already finished, where finish() does nothing.
bool AlertController::triggerAction(const QString &title)
{
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions[i].title == title) {
            finish(i);
            return true;
        }
    return false;
}

void AlertController::finish(int index)
{
    if (m_done || index < 0 || index >= m_actions.size())
        return;
    // Set before anything else runs, so a second click, or a call from a closed() slot or the
    // handler, finds the alert done and returns.
    m_done = true;
    std::function<void()> handler = m_actions[index].handler;
    hide();
    // Taken off the list before the handler runs, so a handler that shows another alert finds that
    // one as current().
    openAlerts().removeAll(QPointer<AlertController>(this));
    emit closed();
    // Not deleted at once: this can run inside the clicked signal of a button the alert owns.
    deleteLater();
    if (handler)
        handler();
}

QRect AlertController::panelRect() const
{
    if (!m_panel)
        return {};
    // In a window 320 wide an alert gets min(270, 280) = 270 and starts at x 25; at 300 wide it
    // gets 260 and starts at 20. A sheet in the 320 window is 304 wide, 8 from each side and from
    // the bottom.
    const int w = m_style == Style::Alert ? qMin(270, width() - 40) : width() - 16;
    const int forWidth = m_panel->heightForWidth(w);
    // heightForWidth() is -1 when nothing in the panel wraps, as in an alert with only actions;
    // the size hint serves then.
    const int h = forWidth > 0 ? forWidth : m_panel->sizeHint().height();
    if (m_style == Style::Alert)
        return QRect((width() - w) / 2, (height() - h) / 2, w, h);
    return QRect(8, height() - h - 8, w, h);
}

void AlertController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize before the first show() finds no panel yet and has nothing to place.
    if (m_panel)
        m_panel->setGeometry(panelRect());
}

void AlertController::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 100));
}

void AlertController::mousePressEvent(QMouseEvent *event)
{
    // Accepted in every case, since an ignored press would go on to the host window.
    event->accept();
    if (m_style != Style::ActionSheet || !m_panel || m_panel->geometry().contains(event->position().toPoint()))
        return;
    // Reached only for a press outside an action sheet's panel: it counts as choosing the first
    // Cancel action, handler included. A sheet without one stays open.
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions[i].style == ActionStyle::Cancel) {
            finish(i);
            return;
        }
}
