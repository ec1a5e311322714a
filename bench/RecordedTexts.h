#pragma once

// The texts of a first frame as a screen drew them, each at its place in its font and colour, kept
// in a small JSON file so that a floor in another process can draw the same texts in the same faces.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace RecordedTexts {

struct Text
{
    QPointF position; // the baseline's start, in window coordinates
    QFont font;
    QColor color;
    QString text;
};

inline QByteArray toJson(const QList<Text> &texts)
{
    QJsonArray array;
    for (const Text &t : texts) {
        // toString() keeps one family; the fallback list the font was given is kept beside it.
        array.append(QJsonObject{{"x", t.position.x()},
                                 {"y", t.position.y()},
                                 {"families", QJsonArray::fromStringList(t.font.families())},
                                 {"font", t.font.toString()},
                                 {"weight", int(t.font.weight())},
                                 {"pixel_size", t.font.pixelSize()},
                                 {"color", t.color.name(QColor::HexArgb)},
                                 {"text", t.text}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

inline QList<Text> fromJson(const QByteArray &json)
{
    QList<Text> texts;
    const QJsonArray array = QJsonDocument::fromJson(json).array();
    for (const QJsonValue &value : array) {
        const QJsonObject o = value.toObject();
        Text t;
        t.position = QPointF(o.value("x").toDouble(), o.value("y").toDouble());
        t.font.fromString(o.value("font").toString());
        QStringList families;
        for (const QJsonValue &family : o.value("families").toArray())
            families.append(family.toString());
        if (!families.isEmpty())
            t.font.setFamilies(families);
        t.color = QColor(o.value("color").toString());
        t.text = o.value("text").toString();
        texts.append(t);
    }
    return texts;
}

inline void draw(QPainter &painter, const QList<Text> &texts)
{
    for (const Text &t : texts) {
        painter.setFont(t.font);
        painter.setPen(t.color);
        painter.drawText(t.position, t.text);
    }
}

} // namespace RecordedTexts
