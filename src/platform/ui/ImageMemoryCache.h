#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

#include <list>

// Decoded images kept in memory by address, the least recently used going first once either bound is
// passed: the bytes their pixels take, and their count. An image larger than the byte bound is not kept.
class ImageMemoryCache
{
public:
    ImageMemoryCache(qint64 maxBytes, int maxCount);

    // A null pixmap when the address is not kept; a hit becomes the most recently used.
    QPixmap object(const QString &address);
    void insert(const QString &address, const QPixmap &pixmap);
    void clear();
    void setLimits(qint64 maxBytes, int maxCount);

    qint64 totalBytes() const { return m_totalBytes; }
    int count() const { return int(m_index.size()); }
    qint64 maxBytes() const { return m_maxBytes; }
    int maxCount() const { return m_maxCount; }

    // What a pixmap's pixels take in memory.
    static qint64 bytesOf(const QPixmap &pixmap);

private:
    struct Entry
    {
        QString address;
        QPixmap pixmap;
        qint64 bytes = 0;
    };
    void remove(std::list<Entry>::iterator it);
    void trim();

    std::list<Entry> m_entries; // most recently used first
    QHash<QString, std::list<Entry>::iterator> m_index;
    qint64 m_totalBytes = 0;
    qint64 m_maxBytes;
    int m_maxCount;
};
