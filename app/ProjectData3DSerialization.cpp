// The archive body of the 3D document (class version 11): "validatorGraph",
// the 3D graph, then the members shared with the 2D document.

#include "ProjectData3D.h"
#include "ProjectDataCommonSerialization.h"
#include "ProjectFileFormat.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <stdexcept>
#include <string>

namespace Veltrin
{

// Both directions go through this one body, so the graph has to stay ahead of the shared members
// in each branch. Binary archives store no member names, and a changed order would read one
// member's bytes as another's.
template <class Archive> void ProjectData3D::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > projectDataVersion)
        throw std::runtime_error(project_file::obsoleteSoftware);
    if constexpr (Archive::is_loading::value)
    {
        // The old content goes before the graph is read, so a load that throws leaves a partly
        // filled document. copyThroughArchive therefore reads into a target made for the purpose.
        clear(false, false, std::string());
        ar >> make_nvp("validatorGraph", getValidatorGraph3D());
    }
    else
    {
        const ValidatorGraph3D& graph = getValidatorGraph3D();
        ar << make_nvp("validatorGraph", graph);
    }
    commonSerialization(ar, version);
}

// The template body is visible in this source file alone, so each archive type used elsewhere
// needs its instantiation here.
template void ProjectData3D::serialize(boost::archive::binary_oarchive&, unsigned int);
template void ProjectData3D::serialize(boost::archive::binary_iarchive&, unsigned int);
template void ProjectData3D::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace Veltrin
