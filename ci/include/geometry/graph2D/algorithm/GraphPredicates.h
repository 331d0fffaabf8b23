#pragma once

// The callable types with which the walks and selections of a planar graph
// are restricted and with which they report nodes. An empty predicate accepts
// everything; calling an empty visitor throws boost::bad_function_call.

#include <boost/function.hpp>

namespace ci::geometry
{

template <class G> using NodePredicate = boost::function<bool(const typename G::node_t*)>;
template <class G> using ArchPredicate = boost::function<bool(const typename G::arch_t*)>;
template <class G> using NodeVisitor = boost::function<void(const typename G::node_t*)>;

} // namespace ci::geometry
