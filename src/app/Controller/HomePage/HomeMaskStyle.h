#pragma once

#include "View/ActionButton.h"
#include "foundation/Strings.h"

#include <QColor>
#include <QString>

// The wizard overlay's colours and the small helpers its pages share to draw with them.
class HomeMaskStyle
{
public:
    HomeMaskStyle() = delete;

    static inline const QColor kBlue{0, 170, 240};
    static inline const QColor kGreyText{181, 181, 181};
    static inline const QColor kDarkText{30, 30, 30};
    static inline const QColor kDisabledGrey{197, 197, 197};
    static inline const QColor kLineGrey{240, 240, 240};
    static inline const QColor kMarkerGrey{140, 140, 140};
    static inline const QColor kChartBarGrey{223, 223, 223};

    // The string table's text of a key.
    static QString text(const char *key) { return Strings::localized(QString::fromLatin1(key)); }
    // A colour as a style sheet writes it.
    static QString rgb(const QColor &c)
    {
        return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
    }
    // A button with no face of its own (a title and picture over what lies behind it), painted where
    // the layout places it, half points included.
    static ActionButton *clearButton(QWidget *parent, const QString &title, const QColor &titleColor)
    {
        auto *button = new ActionButton(parent);
        button->setText(title);
        button->setBackgroundColor(Qt::transparent);
        button->setTitleColor(titleColor);
        return button;
    }
    // The action button's style in a colour (blue when it acts, grey when it cannot yet).
    static QString actionStyle(const QColor &background)
    {
        return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 2px; }")
            .arg(rgb(background));
    }
};
