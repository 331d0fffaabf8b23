#include "unknown_ordering.h"

#include <algorithm>
#include <cstdint>

namespace sim::linear_solver
{

namespace
{

// The graph of the matrix: the neighbours of every unknown, zero-based, the
// unknown itself left out. Built from the upper triangle in two passes.
struct matrix_graph
{
    std::vector<int> start;
    std::vector<int> neighbours;

    matrix_graph(int n, const int* row_pointers, const int* columns)
        : start(static_cast<std::size_t>(n) + 1, 0)
    {
        int* const count = start.data();
        for (int i = 0; i < n; ++i)
        {
            const int end = row_pointers[i + 1] - 1;
            for (int k = row_pointers[i] - 1; k < end; ++k)
            {
                const int j = columns[k] - 1;
                if (j != i)
                {
                    ++count[i + 1];
                    ++count[j + 1];
                }
            }
        }
        for (int i = 0; i < n; ++i)
            count[i + 1] += count[i];
        neighbours.resize(static_cast<std::size_t>(count[n]));
        int* const adjacent = neighbours.data();
        // Row starts serve as fill positions, restored afterwards.
        for (int i = 0; i < n; ++i)
        {
            const int end = row_pointers[i + 1] - 1;
            for (int k = row_pointers[i] - 1; k < end; ++k)
            {
                const int j = columns[k] - 1;
                if (j != i)
                {
                    adjacent[count[i]++] = j;
                    adjacent[count[j]++] = i;
                }
            }
        }
        for (int i = n; i > 0; --i)
            count[i] = count[i - 1];
        count[0] = 0;
    }

    int degree(int v) const { return start[v + 1] - start[v]; }
};

// Cuthill-McKee sweeps: breadth first from a root over its component, the
// new neighbours of each unknown taken by ascending degree (ties by number).
class cuthill_mckee_sweep
{
public:
    explicit cuthill_mckee_sweep(int n) : m_mark(static_cast<std::size_t>(n), 0) {}

    // Writes the component of `root` in sweep order to `out`; returns the
    // number of unknowns written, the number of levels, and the unknowns of
    // the last level as [last_begin, last_end) of out.
    int run(const matrix_graph& g, int root, int* out, int& levels, int& last_begin, int& last_end)
    {
        ++m_stamp;
        const int* const start = g.start.data();
        const int* const adjacent = g.neighbours.data();
        int* const mark = m_mark.data();
        const int stamp = m_stamp;
        int tail = 0;
        out[tail++] = root;
        mark[root] = stamp;
        int level_begin = 0;
        levels = 0;
        while (level_begin < tail)
        {
            const int level_end = tail;
            ++levels;
            last_begin = level_begin;
            last_end = level_end;
            for (int head = level_begin; head < level_end; ++head)
            {
                const int v = out[head];
                const int first = tail;
                for (int k = start[v]; k < start[v + 1]; ++k)
                {
                    const int u = adjacent[k];
                    if (mark[u] == stamp)
                        continue;
                    mark[u] = stamp;
                    // Insertion by (degree, number) among v's new neighbours.
                    const int du = start[u + 1] - start[u];
                    int b = tail++;
                    for (; b > first; --b)
                    {
                        const int w = out[b - 1];
                        const int dw = start[w + 1] - start[w];
                        if (dw < du || (dw == du && w < u))
                            break;
                        out[b] = w;
                    }
                    out[b] = u;
                }
            }
            level_begin = level_end;
        }
        return tail;
    }

private:
    std::vector<int> m_mark;
    int m_stamp = 0;
};

// The Cuthill-McKee order of every component, from a pseudo-peripheral start
// (George and Liu): the unknown of least degree in the component, then, as
// long as the levels go deeper, the unknown of least degree on the last level
// of the previous sweep. Levels from a far start are narrow, and so is the
// band. Returns the unknowns in that order.
std::vector<int> cuthill_mckee(const matrix_graph& g, int n)
{
    // Each sweep reads the whole graph; the depth rarely grows after two.
    constexpr int kSweeps = 3;
    std::vector<int> order(static_cast<std::size_t>(n));
    std::vector<int> best(static_cast<std::size_t>(n)), trial(static_cast<std::size_t>(n));
    std::vector<char> numbered(static_cast<std::size_t>(n), 0);

    // Unknowns by ascending degree (counting sort): the seeds of the components.
    int max_degree = 0;
    for (int v = 0; v < n; ++v)
        max_degree = std::max(max_degree, g.degree(v));
    std::vector<int> by_degree(static_cast<std::size_t>(n));
    {
        std::vector<int> first(static_cast<std::size_t>(max_degree) + 2, 0);
        for (int v = 0; v < n; ++v)
            ++first[static_cast<std::size_t>(g.degree(v)) + 1];
        for (int d = 0; d <= max_degree; ++d)
            first[static_cast<std::size_t>(d) + 1] += first[static_cast<std::size_t>(d)];
        for (int v = 0; v < n; ++v)
            by_degree[static_cast<std::size_t>(first[static_cast<std::size_t>(g.degree(v))]++)] = v;
    }

    cuthill_mckee_sweep sweep(n);
    int tail = 0;
    for (const int seed : by_degree)
    {
        if (numbered[static_cast<std::size_t>(seed)])
            continue;
        int levels = 0, last_begin = 0, last_end = 0;
        const int size = sweep.run(g, seed, best.data(), levels, last_begin, last_end);
        for (int round = 1; round < kSweeps; ++round)
        {
            int candidate = best[static_cast<std::size_t>(last_begin)];
            for (int q = last_begin + 1; q < last_end; ++q)
                if (g.degree(best[static_cast<std::size_t>(q)]) < g.degree(candidate))
                    candidate = best[static_cast<std::size_t>(q)];
            int trial_levels = 0, trial_begin = 0, trial_end = 0;
            sweep.run(g, candidate, trial.data(), trial_levels, trial_begin, trial_end);
            if (trial_levels < levels)
                break;
            // At least as deep: the new start is as far out as the old one.
            best.swap(trial);
            const bool deeper = trial_levels > levels;
            levels = trial_levels;
            last_begin = trial_begin;
            last_end = trial_end;
            if (!deeper)
                break;
        }
        for (int q = 0; q < size; ++q)
        {
            const int v = best[static_cast<std::size_t>(q)];
            numbered[static_cast<std::size_t>(v)] = 1;
            order[static_cast<std::size_t>(tail++)] = v;
        }
    }
    return order;
}

} // namespace

void sort_compressed_rows(int first, int end, const int* row_starts, int* columns, double* values)
{
    // Each row by ascending column (the diagonal first), then one-based.
    for (int r = first; r < end; ++r)
    {
        const int begin = row_starts[r], row_end = row_starts[r + 1];
        for (int a = begin + 1; a < row_end; ++a)
        {
            const int column = columns[a];
            const double value = values[a];
            int b = a;
            for (; b > begin && columns[b - 1] > column; --b)
            {
                columns[b] = columns[b - 1];
                values[b] = values[b - 1];
            }
            columns[b] = column;
            values[b] = value;
        }
        for (int a = begin; a < row_end; ++a)
            ++columns[a];
    }
}

void finish_scattered_rows(int n, int* row_pointers, int* columns, double* values)
{
    for (int r = n; r > 0; --r)
        row_pointers[r] = row_pointers[r - 1];
    row_pointers[0] = 0;
    sort_compressed_rows(0, n, row_pointers, columns, values);
    for (int r = 0; r <= n; ++r)
        ++row_pointers[r];
}

double unknown_ordering::mean_reach(int n, const int* row_pointers, const int* columns)
{
    if (n <= 0)
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        if (row_pointers[i + 1] > row_pointers[i])
            sum += columns[row_pointers[i + 1] - 2] - 1 - i;
    return sum / n;
}

void unknown_ordering::build(int n, const double* values, const int* row_pointers, const int* columns)
{
    m_position.clear();
    if (n <= 0)
        return;
    try
    {
        {
            const matrix_graph g(n, row_pointers, columns);
            const std::vector<int> order = cuthill_mckee(g, n);
            // Reversed, the new number of order[k] is n - 1 - k.
            m_position.resize(static_cast<std::size_t>(n));
            for (int k = 0; k < n; ++k)
                m_position[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])] = n - 1 - k;
        }
        const int* const position = m_position.data();

        // Entry (i, j) of the given triangle goes to row min(p_i, p_j) and
        // column max(p_i, p_j) of the new one.
        const int base = row_pointers[0];
        const std::size_t stored = static_cast<std::size_t>(row_pointers[n] - base);
        m_row_pointers.assign(static_cast<std::size_t>(n) + 1, 0);
        int* const fill = m_row_pointers.data();
        for (int i = 0; i < n; ++i)
        {
            const int p = position[i];
            for (int k = row_pointers[i] - base; k < row_pointers[i + 1] - base; ++k)
                ++fill[std::min(p, position[columns[k] - 1]) + 1];
        }
        for (int r = 0; r < n; ++r)
            fill[r + 1] += fill[r];
        m_columns.resize(stored);
        m_values.resize(stored);
        int* const new_columns = m_columns.data();
        double* const new_values = m_values.data();
        for (int i = 0; i < n; ++i)
        {
            const int p = position[i];
            for (int k = row_pointers[i] - base; k < row_pointers[i + 1] - base; ++k)
            {
                const int q = position[columns[k] - 1];
                const int slot = fill[std::min(p, q)]++;
                new_columns[slot] = std::max(p, q);
                new_values[slot] = values[k];
            }
        }
        finish_scattered_rows(n, fill, new_columns, new_values);
    }
    catch (...)
    {
        std::vector<int>().swap(m_position);
        std::vector<int>().swap(m_row_pointers);
        std::vector<int>().swap(m_columns);
        std::vector<double>().swap(m_values);
        throw;
    }
}

void unknown_ordering::to_new(const double* v, double* out) const
{
    const std::size_t n = m_position.size();
    for (std::size_t i = 0; i < n; ++i)
        out[m_position[i]] = v[i];
}

void unknown_ordering::to_given(const double* v, double* out) const
{
    const std::size_t n = m_position.size();
    for (std::size_t i = 0; i < n; ++i)
        out[i] = v[m_position[i]];
}

} // namespace sim::linear_solver
