#pragma once

#include <cstddef>
#include <vector>

namespace sim::linear_solver
{

// A symmetric system renumbered by reverse Cuthill-McKee, for the conjugate
// gradient's products.
//
// The tetrahedral mesher numbers nodes in no spatial order, so a row of its
// systems couples unknowns from all over the vector: every product then waits
// on the memory for most of the entries it gathers. In the new numbering a row
// couples only to nearby rows, and the gathered entries are mostly in the
// caches already.
//
// The system is an upper triangle (diagonal included, columns ascending) in
// one-based compressed rows, as cg_jacobi_precon takes it; the object holds
// that triangle in the new numbering, in the same form, and the new number of
// every unknown. Nothing of it depends on the thread count.
// Ends an upper triangle of n rows whose zero-based entries were scattered
// into their rows in any order: on entry row_pointers[r] is where row r's
// entries end (the fill positions after the scatter, row_pointers[n] the
// total), on return the rows are one-based compressed rows, each by ascending
// column (its diagonal first, the smallest column of an upper row).
void finish_scattered_rows(int n, int* row_pointers, int* columns, double* values);

// Rows [first, end) of an upper triangle in zero-based compressed rows
// (row_starts[r] to row_starts[r + 1]), each holding its entries in any
// order: sorts each row by ascending column and makes its columns one-based.
// The columns of a row must differ, so that the result does not depend on
// the order the entries came in.
void sort_compressed_rows(int first, int end, const int* row_starts, int* columns, double* values);

class unknown_ordering
{
public:
    // Mean reach of the pattern's rows (last column minus row, zero-based):
    // what the renumbering shortens.
    static double mean_reach(int n, const int* row_pointers, const int* columns);

    // Renumbers the system. Throws std::bad_alloc, leaving the object empty,
    // when its arrays cannot be had.
    void build(int n, const double* values, const int* row_pointers, const int* columns);

    bool empty() const { return m_position.empty(); }
    int order() const { return static_cast<int>(m_position.size()); }

    // The renumbered upper triangle, one-based, columns ascending.
    int* row_pointers() { return m_row_pointers.data(); }
    int* columns() { return m_columns.data(); }
    double* values() { return m_values.data(); }
    const int* row_pointers() const { return m_row_pointers.data(); }
    const int* columns() const { return m_columns.data(); }

    // The new number (zero-based) of each given unknown.
    const std::vector<int>& positions() const { return m_position; }

    // out[new number of i] = v[i].
    void to_new(const double* v, double* out) const;
    // out[i] = v[new number of i]: a renumbered vector in the given order.
    void to_given(const double* v, double* out) const;

private:
    std::vector<int> m_position;
    std::vector<int> m_row_pointers;
    std::vector<int> m_columns;
    std::vector<double> m_values;
};

} // namespace sim::linear_solver
