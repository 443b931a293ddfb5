#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

// Rows of a big table kept by their position, only where they have been read. A grid shows a
// window of a table that may hold tens of thousands of rows; the rows around what is on screen
// are read in chunks and kept here, the rest stay unread. Runs of neighbouring rows are kept
// together, so a lookup costs a binary search over the runs, not over the rows.
template <typename T>
class RowCache
{
public:
    bool has(std::size_t row) const { return find(row) != nullptr; }

    const T* find(std::size_t row) const
    {
        const auto it = segmentHolding(row);
        return it == m_segments.end() ? nullptr : &it->rows[row - it->start];
    }

    T* find(std::size_t row)
    {
        const auto it = segmentHolding(row);
        return it == m_segments.end() ? nullptr : &const_cast<T&>(it->rows[row - it->start]);
    }

    // Stores `value` at `row`, replacing what was there.
    void set(std::size_t row, T value)
    {
        if (T* existing = find(row)) {
            *existing = std::move(value);
            return;
        }
        // The first run that starts after the row; the one before it may end just before it.
        auto after = std::upper_bound(m_segments.begin(), m_segments.end(), row,
                                      [](std::size_t r, const Segment& s) { return r < s.start; });
        const bool joinsBefore = after != m_segments.begin() && std::prev(after)->end() == row;
        const bool joinsAfter = after != m_segments.end() && after->start == row + 1;
        if (joinsBefore) {
            auto before = std::prev(after);
            before->rows.push_back(std::move(value));
            if (joinsAfter) {
                std::move(after->rows.begin(), after->rows.end(), std::back_inserter(before->rows));
                m_segments.erase(after);
            }
        } else if (joinsAfter) {
            after->rows.insert(after->rows.begin(), std::move(value));
            after->start = row;
        } else {
            Segment segment{row, {}};
            segment.rows.push_back(std::move(value));
            m_segments.insert(after, std::move(segment));
        }
    }

    // A new row at `row`: it and every later row move one place down.
    void insert(std::size_t row, T value)
    {
        shiftFrom(row, +1);
        set(row, std::move(value));
    }

    // A row that is gone (cached or not): every later row moves one place up.
    void erase(std::size_t row)
    {
        auto it = segmentHolding(row);
        if (it != m_segments.end()) {
            if (row == it->start || row + 1 == it->end()) {
                it->rows.erase(it->rows.begin() + std::ptrdiff_t(row - it->start));
                if (row == it->start && !it->rows.empty())
                    ++it->start; // shifted back by shiftFrom below
                if (it->rows.empty())
                    m_segments.erase(it);
            } else {
                // Split the run around the row.
                Segment tail{row + 1, std::vector<T>(std::make_move_iterator(it->rows.begin() +
                                                                             std::ptrdiff_t(row + 1 - it->start)),
                                                     std::make_move_iterator(it->rows.end()))};
                it->rows.resize(row - it->start);
                m_segments.insert(std::next(it), std::move(tail));
            }
        }
        shiftFrom(row + 1, -1);
        mergeNeighbours();
    }

    // Forgets one row, leaving its place unread.
    void forget(std::size_t row)
    {
        auto it = segmentHolding(row);
        if (it == m_segments.end())
            return;
        if (row + 1 == it->end()) {
            it->rows.pop_back();
        } else if (row == it->start) {
            it->rows.erase(it->rows.begin());
            ++it->start;
        } else {
            Segment tail{row + 1, std::vector<T>(std::make_move_iterator(it->rows.begin() +
                                                                         std::ptrdiff_t(row + 1 - it->start)),
                                                 std::make_move_iterator(it->rows.end()))};
            it->rows.resize(row - it->start);
            m_segments.insert(std::next(it), std::move(tail));
            return;
        }
        if (it->rows.empty())
            m_segments.erase(it);
    }

    // Forgets every row at or after `row` (the table ends earlier than thought).
    void truncate(std::size_t row)
    {
        while (!m_segments.empty() && m_segments.back().start >= row)
            m_segments.pop_back();
        if (!m_segments.empty() && m_segments.back().end() > row)
            m_segments.back().rows.resize(row - m_segments.back().start);
    }

    void clear() { m_segments.clear(); }
    bool isEmpty() const { return m_segments.empty(); }

    std::size_t cachedCount() const
    {
        std::size_t n = 0;
        for (const Segment& s : m_segments)
            n += s.rows.size();
        return n;
    }

    // The cached row nearest to `row` (the earlier one on a tie), or nothing when none is cached.
    std::optional<std::size_t> nearestCached(std::size_t row) const
    {
        if (m_segments.empty())
            return std::nullopt;
        auto after = std::upper_bound(m_segments.begin(), m_segments.end(), row,
                                      [](std::size_t r, const Segment& s) { return r < s.start; });
        std::optional<std::size_t> best;
        auto distance = [row](std::size_t r) { return r > row ? r - row : row - r; };
        if (after != m_segments.begin()) {
            const Segment& before = *std::prev(after);
            best = std::min(row, before.end() - 1);
        }
        if (after != m_segments.end() && (!best || distance(after->start) < distance(*best)))
            best = after->start;
        return best;
    }

    // The first row in [first, last) that is not cached, or nothing when all are.
    std::optional<std::size_t> firstMissing(std::size_t first, std::size_t last) const
    {
        std::size_t row = first;
        while (row < last) {
            const auto it = segmentHolding(row);
            if (it == m_segments.end())
                return row;
            row = it->end();
        }
        return std::nullopt;
    }

    // The runs of cached rows, as [start, end) pairs in order.
    std::vector<std::pair<std::size_t, std::size_t>> runs() const
    {
        std::vector<std::pair<std::size_t, std::size_t>> out;
        for (const Segment& s : m_segments)
            out.emplace_back(s.start, s.end());
        return out;
    }

private:
    struct Segment
    {
        std::size_t start = 0;
        std::vector<T> rows;
        std::size_t end() const { return start + rows.size(); }
    };

    typename std::vector<Segment>::const_iterator segmentHolding(std::size_t row) const
    {
        // A view asks for the cells of one row after another: the run of the last answer mostly
        // holds the next row too. Runs never overlap, so a run that holds the row is the one.
        if (m_lastHit < m_segments.size()) {
            const Segment& last = m_segments[m_lastHit];
            if (row >= last.start && row < last.end())
                return m_segments.begin() + std::ptrdiff_t(m_lastHit);
        }
        auto after = std::upper_bound(m_segments.begin(), m_segments.end(), row,
                                      [](std::size_t r, const Segment& s) { return r < s.start; });
        if (after == m_segments.begin())
            return m_segments.end();
        auto it = std::prev(after);
        if (row >= it->end())
            return m_segments.end();
        m_lastHit = std::size_t(it - m_segments.begin());
        return it;
    }

    typename std::vector<Segment>::iterator segmentHolding(std::size_t row)
    {
        const auto found = std::as_const(*this).segmentHolding(row);
        return m_segments.begin() + (found - m_segments.cbegin());
    }

    // Moves every run that starts at or after `row` by `delta`; a run that holds `row` inside
    // is split so that its part from `row` on moves.
    void shiftFrom(std::size_t row, int delta)
    {
        auto it = segmentHolding(row);
        if (it != m_segments.end() && it->start < row) {
            Segment tail{row, std::vector<T>(std::make_move_iterator(it->rows.begin() +
                                                                     std::ptrdiff_t(row - it->start)),
                                             std::make_move_iterator(it->rows.end()))};
            it->rows.resize(row - it->start);
            m_segments.insert(std::next(it), std::move(tail));
        }
        for (Segment& s : m_segments) {
            if (s.start >= row)
                s.start = delta > 0 ? s.start + std::size_t(delta) : s.start - std::size_t(-delta);
        }
        mergeNeighbours();
    }

    void mergeNeighbours()
    {
        for (std::size_t i = 1; i < m_segments.size();) {
            Segment& before = m_segments[i - 1];
            if (before.end() == m_segments[i].start) {
                std::move(m_segments[i].rows.begin(), m_segments[i].rows.end(), std::back_inserter(before.rows));
                m_segments.erase(m_segments.begin() + std::ptrdiff_t(i));
            } else {
                ++i;
            }
        }
    }

    std::vector<Segment> m_segments; // sorted by start, never touching
    mutable std::size_t m_lastHit = 0; // the run of the last row found, checked before use
};

} // namespace ui
