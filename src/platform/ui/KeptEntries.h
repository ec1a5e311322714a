#pragma once

#include <QHash>
#include <QList>

#include <memory>
#include <utility>

// A bounded store of things made once and kept for the life of the program (shaped lines, laid-out
// texts), found through a hash of what they depend on rather than by comparing every entry: a view
// looks its texts up at each paint. Once full, the entry kept longest goes first; finding an entry
// does not keep it longer. Entries under one hash are tried in the order they came, so the store
// answers as a list searched from its oldest entry would.
template <typename T>
class KeptEntries
{
public:
    explicit KeptEntries(qsizetype most) : m_most(most) {}

    // The oldest entry under that hash that matches, or null.
    template <typename Matches>
    std::shared_ptr<const T> find(size_t hash, const Matches &matches) const
    {
        const auto it = m_byHash.constFind(hash);
        if (it == m_byHash.cend())
            return nullptr;
        for (const std::shared_ptr<const T> &entry : *it)
            if (matches(*entry))
                return entry;
        return nullptr;
    }

    // Keeps the entry under that hash; when the store is full, the entry kept longest goes.
    std::shared_ptr<const T> keep(size_t hash, std::shared_ptr<const T> entry)
    {
        if (m_order.size() >= m_most && !m_order.isEmpty()) {
            const size_t oldest = m_order.takeFirst();
            // The oldest entry of all is also the oldest under its hash.
            const auto it = m_byHash.find(oldest);
            it->removeFirst();
            if (it->isEmpty())
                m_byHash.erase(it);
        }
        m_order.append(hash);
        m_byHash[hash].append(entry);
        return entry;
    }

    qsizetype size() const { return m_order.size(); }

private:
    qsizetype m_most;
    QList<size_t> m_order; // the hashes of the entries, oldest first
    QHash<size_t, QList<std::shared_ptr<const T>>> m_byHash;
};
