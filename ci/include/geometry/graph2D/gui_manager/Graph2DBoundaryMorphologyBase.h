#pragma once

// Which boundary conditions are in use and which touch each other, for the
// boundary panel's couple and group checks and its list of used conditions.
//
// The answers come from two count tables: neighbour counts (cell [i][j]: how
// many contacts between elements carrying condition i and elements carrying j
// the full computation of the concrete class counts) and usage counts (entry
// [i]: how many elements carry i). Two conditions touch when their cell is
// above 0; a condition is used when its entry is above 0. The tables are a
// cache of the geometry, never stored: they are computed in full on the first
// question after a reset and then kept up to date, element by element, by
// elementChanged. Each update moves the cells by exactly what the full
// computation would count for the element's contacts, so the tables always
// equal those of a full computation for the ids the geometry carries now.
//
// A concrete class knows its geometry: it lists an element's neighbours
// (getNeighboursID, one entry per contact that the full computation counts
// for the element, so an element met at several places is listed at each)
// and computes the tables in full (validate). It tells the base how much one
// contact adds to a cell in its full computation: a computation that meets
// each contact from both of its elements counts it twice.
//
// Objects are owned through shared pointers of their concrete type and never
// deleted through this class (its destructor is protected).

#include <vector>

namespace ci::geometry
{

class Graph2DBoundaryMorphologyBase
{
public:
    using count_table_t = std::vector<std::vector<int>>;

    Graph2DBoundaryMorphologyBase(const Graph2DBoundaryMorphologyBase&) = delete;
    Graph2DBoundaryMorphologyBase& operator=(const Graph2DBoundaryMorphologyBase&) = delete;

    // Replaces `out` with the ids of the element's neighbours, one per
    // contact (unassigned neighbours, -1, may be left out).
    virtual void getNeighboursID(int element, std::vector<int>& out) const = 0;
    // Computes the tables in full when they are not validated; true when it
    // did so, false when they were valid already.
    virtual bool validate() = 0;

    // To be called right after the element's id was changed from oldID to
    // newID, before any other element changes: the update reads the
    // neighbours' current ids. True when a relation or a usage appeared or
    // disappeared (the changed flag is then set). The first call after a
    // reset computes the tables in full (the element already carries newID)
    // and returns true.
    bool elementChanged(int element, int oldID, int newID);
    // Moves the contacts listed in `neighbourIDs` of one element from oldID
    // to newID and the element's usage with them; true when a relation or a
    // usage appeared or disappeared. Does not touch the changed flag.
    bool updateNeighboursMorphology(const std::vector<int>& neighbourIDs, int oldID, int newID);

    // Empties the tables; not validated, changed.
    void reset();

    // Readers: bring the tables up to date, then answer. Negative ids and ids
    // beyond the tables are neither touching nor used.
    bool touching(int i, int j);
    bool used(int i);

    // The tables as they stand, without validating them.
    int getNeighbourCount(int i, int j) const;
    int getUsageCount(int i) const;
    const count_table_t& getNeighbourCounts() const { return m_neighbourCounts; }
    const std::vector<int>& getUsageCounts() const { return m_usageCounts; }
    bool isValidated() const { return m_bValidated; }

    // Set when a relation or a usage appeared or disappeared and by every
    // reset; only its reader clears it.
    bool isChanged() const { return m_bChanged; }
    void clearChanged() { m_bChanged = false; }

protected:
    // `countsPerContact`: what one contact adds to its two cells in the
    // concrete class's full computation (at least 1).
    explicit Graph2DBoundaryMorphologyBase(int countsPerContact);
    ~Graph2DBoundaryMorphologyBase() = default;

    // Grows the tables so that cell [i][j] and [j][i], and entry [i], exist.
    void growNeighbourCell(int i, int j);
    void growUsage(int i);

    count_table_t m_neighbourCounts;
    std::vector<int> m_usageCounts;
    bool m_bValidated = false;
    bool m_bChanged = false;

private:
    int m_iCountsPerContact;
};

} // namespace ci::geometry
