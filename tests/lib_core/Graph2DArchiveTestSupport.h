#pragma once

// Writing and reading graphs the way project files hold them: behind a shared
// pointer to their common base, in a binary archive.

#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/Graph2DBaseSerialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/required_pointer.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/shared_ptr.hpp>

#include <sstream>
#include <string>

namespace graph2d_test
{

inline std::string saveGraph(const boost::shared_ptr<ci::geometry::Graph2DBase>& graph)
{
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out);
        archive << boost::serialization::make_nvp("graph", graph);
    }
    return out.str();
}

// Reads through the checked archive that project files are read with, or
// through Boost's own binary archive.
template <class Archive = ci::serialization::CheckedBinaryIArchive>
boost::shared_ptr<ci::geometry::Graph2DBase> loadGraph(const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    Archive archive(in);
    boost::shared_ptr<ci::geometry::Graph2DBase> graph;
    ci::serialization::loadRequiredPointer(archive, "graph", graph);
    return graph;
}

} // namespace graph2d_test
