#pragma once

// Archive form of PathClosureSimple: "start_node", "end_node", "type" and the
// nested "closures" list. Closure lists come from project files, so a list
// nested deeper than kMaxClosureNesting levels is refused as a damaged file
// instead of exhausting the stack.

#include "geometry/graph2D/algorithm/PathClosure.h"
#include "serialization/checked_load.h"

#include <boost/serialization/list.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/version.hpp>

#include <stdexcept>

BOOST_CLASS_VERSION(ci::geometry::PathClosureSimple, 1)

namespace ci::geometry
{

inline constexpr int kMaxClosureNesting = 256;

namespace path_closure_archive
{
// Depth of the closure record being loaded on this thread.
inline int& loadDepth()
{
    thread_local int depth = 0;
    return depth;
}

class NestingGuard
{
public:
    NestingGuard()
    {
        if (++loadDepth() > kMaxClosureNesting)
        {
            --loadDepth();
            throw std::runtime_error("Unsupported file format");
        }
    }
    ~NestingGuard() { --loadDepth(); }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};
} // namespace path_closure_archive

template <class Archive> void PathClosureSimple::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        path_closure_archive::NestingGuard guard;
        ar >> make_nvp("start_node", start_node);
        ar >> make_nvp("end_node", end_node);
        ar >> make_nvp("type", type);
        ci::serialization::loadCheckedList(ar, "closures", closures);
    }
    else
    {
        ar << make_nvp("start_node", start_node);
        ar << make_nvp("end_node", end_node);
        ar << make_nvp("type", type);
        ar << make_nvp("closures", closures);
    }
}

} // namespace ci::geometry
