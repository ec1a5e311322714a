/*
 * Pairs a list in order of use with a hash of iterators into it, so a hit or an eviction needs no
 * walk through the list. Inserting and changing the limits both end in trim, which drops entries
 * from the back until both bounds hold.
 */
#include "ImageMemoryCache.h"

#include <algorithm>

ImageMemoryCache::ImageMemoryCache(qint64 maxBytes, int maxCount)
    : m_maxBytes(maxBytes)
    , m_maxCount(maxCount)
{
}

qint64 ImageMemoryCache::bytesOf(const QPixmap &pixmap)
{
    // 120 by 120 pixels at 32 bits give 57,600 bytes; a 1-bit depth counts as one byte per pixel.
    return qint64(pixmap.width()) * pixmap.height() * std::max(1, pixmap.depth() / 8);
}

QPixmap ImageMemoryCache::object(const QString &address)
{
    const auto found = m_index.constFind(address);
    if (found == m_index.constEnd())
        return {};
    // Splicing relinks the node without copying it, so the iterators in the index stay valid.
    m_entries.splice(m_entries.begin(), m_entries, *found);
    return m_entries.front().pixmap;
}

void ImageMemoryCache::insert(const QString &address, const QPixmap &pixmap)
{
    const auto found = m_index.find(address);
    // The old entry goes even when the new pixmap is then refused.
    if (found != m_index.end())
        remove(*found);
    const qint64 bytes = bytesOf(pixmap);
    if (pixmap.isNull() || bytes > m_maxBytes || m_maxCount <= 0)
        return;
    m_entries.push_front(Entry{address, pixmap, bytes});
    m_index.insert(address, m_entries.begin());
    m_totalBytes += bytes;
    trim();
}

void ImageMemoryCache::clear()
{
    m_entries.clear();
    m_index.clear();
    m_totalBytes = 0;
}

void ImageMemoryCache::setLimits(qint64 maxBytes, int maxCount)
{
    m_maxBytes = maxBytes;
    m_maxCount = maxCount;
    trim();
}

void ImageMemoryCache::remove(std::list<Entry>::iterator it)
{
    m_totalBytes -= it->bytes;
    m_index.remove(it->address);
    m_entries.erase(it);
}

void ImageMemoryCache::trim()
{
    while (!m_entries.empty() && (m_totalBytes > m_maxBytes || int(m_index.size()) > m_maxCount))
        remove(std::prev(m_entries.end()));
}
