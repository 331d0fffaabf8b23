#include "geometry/graph2D/gui_manager/Graph2DBoundaryMorphologyBase.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace ci::geometry
{

namespace
{

std::size_t index(int i)
{
    return static_cast<std::size_t>(i);
}

// The net change of one pair of ids (first < second), collected before any
// cell is written: a change that removes one contact of a pair and adds
// another leaves the pair touching, and must not report it as gone.
struct PairDelta
{
    int first;
    int second;
    int delta;
};

void addPairDelta(std::vector<PairDelta>& deltas, int a, int b, int delta)
{
    const int first = std::min(a, b);
    const int second = std::max(a, b);
    for (PairDelta& entry : deltas)
        if (entry.first == first && entry.second == second)
        {
            entry.delta += delta;
            return;
        }
    deltas.push_back(PairDelta{first, second, delta});
}

} // namespace

Graph2DBoundaryMorphologyBase::Graph2DBoundaryMorphologyBase(int countsPerContact)
    : m_iCountsPerContact(countsPerContact)
{
    if (countsPerContact < 1)
        throw std::invalid_argument("boundary morphology: a contact must add at least 1 to its cells");
}

bool Graph2DBoundaryMorphologyBase::elementChanged(int element, int oldID, int newID)
{
    if (oldID == newID)
        return false;
    if (validate())
    {
        m_bChanged = true;
        return true;
    }
    std::vector<int> neighbours;
    getNeighboursID(element, neighbours);
    const bool changed = updateNeighboursMorphology(neighbours, oldID, newID);
    if (changed)
        m_bChanged = true;
    return changed;
}

bool Graph2DBoundaryMorphologyBase::updateNeighboursMorphology(const std::vector<int>& neighbourIDs,
                                                               int oldID, int newID)
{
    if (oldID == newID)
        return false;
    oldID = std::max(oldID, -1);
    newID = std::max(newID, -1);

    std::vector<PairDelta> deltas;
    for (const int n : neighbourIDs)
    {
        if (n < 0)
            continue;
        if (oldID >= 0 && n != oldID)
            addPairDelta(deltas, oldID, n, -m_iCountsPerContact);
        if (newID >= 0 && n != newID)
            addPairDelta(deltas, newID, n, m_iCountsPerContact);
    }

    bool changed = false;
    for (const PairDelta& entry : deltas)
    {
        if (entry.delta == 0)
            continue;
        const int before = getNeighbourCount(entry.first, entry.second);
        // Counts never go below 0: a caller that passes another old id than
        // the element had cannot make a pair read as touching.
        const int after = std::max(before + entry.delta, 0);
        if (after == before)
            continue;
        growNeighbourCell(entry.first, entry.second);
        m_neighbourCounts[index(entry.first)][index(entry.second)] = after;
        m_neighbourCounts[index(entry.second)][index(entry.first)] = after;
        if ((before > 0) != (after > 0))
            changed = true;
    }

    if (oldID >= 0 && index(oldID) < m_usageCounts.size() && m_usageCounts[index(oldID)] > 0)
    {
        if (--m_usageCounts[index(oldID)] == 0)
            changed = true;
    }
    if (newID >= 0)
    {
        growUsage(newID);
        if (m_usageCounts[index(newID)]++ == 0)
            changed = true;
    }
    return changed;
}

void Graph2DBoundaryMorphologyBase::reset()
{
    m_neighbourCounts.clear();
    m_usageCounts.clear();
    m_bValidated = false;
    m_bChanged = true;
}

bool Graph2DBoundaryMorphologyBase::touching(int i, int j)
{
    validate();
    return getNeighbourCount(i, j) > 0;
}

bool Graph2DBoundaryMorphologyBase::used(int i)
{
    validate();
    return getUsageCount(i) > 0;
}

int Graph2DBoundaryMorphologyBase::getNeighbourCount(int i, int j) const
{
    if (i < 0 || j < 0 || index(i) >= m_neighbourCounts.size())
        return 0;
    const std::vector<int>& row = m_neighbourCounts[index(i)];
    return index(j) < row.size() ? row[index(j)] : 0;
}

int Graph2DBoundaryMorphologyBase::getUsageCount(int i) const
{
    if (i < 0 || index(i) >= m_usageCounts.size())
        return 0;
    return m_usageCounts[index(i)];
}

void Graph2DBoundaryMorphologyBase::growNeighbourCell(int i, int j)
{
    const std::size_t rows = index(std::max(i, j)) + 1;
    if (m_neighbourCounts.size() < rows)
        m_neighbourCounts.resize(rows);
    std::vector<int>& rowI = m_neighbourCounts[index(i)];
    if (rowI.size() <= index(j))
        rowI.resize(index(j) + 1, 0);
    std::vector<int>& rowJ = m_neighbourCounts[index(j)];
    if (rowJ.size() <= index(i))
        rowJ.resize(index(i) + 1, 0);
}

void Graph2DBoundaryMorphologyBase::growUsage(int i)
{
    if (m_usageCounts.size() <= index(i))
        m_usageCounts.resize(index(i) + 1, 0);
}

} // namespace ci::geometry
