// The 3D project file: magic, header, the document's archive and the report,
// with the 2D document's safe save and safe open; and 2D project files opened
// in full as a project of one section.

#include "ProjectData3D.h"
#include "ProjectFileFormat.h"
#include "SimulationContext.h"
#include "SimulationTask.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "image/gl/ImageLibraryOGL.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace Veltrin
{

namespace pf = project_file;

bool ProjectData3D::save(const std::wstring& path, int flags) const
{
    return saveProjectFile(path, flags, pf::magic3D);
}

void ProjectData3D::writeArchive(std::ostream& out) const
{
    boost::archive::binary_oarchive ar(out, 0);
    ar << boost::serialization::make_nvp("project", *this);
}

void ProjectData3D::getProjectType(const std::wstring& path, int& projectType) const
{
    projectType = -1;
    std::ifstream in(pf::narrowPath(path), std::ios::in | std::ios::binary);
    if (!in.is_open())
        throw std::runtime_error(pf::cantOpenFile);
    std::array<char, pf::magicLength> magic{};
    if (!in.read(magic.data(), static_cast<std::streamsize>(magic.size())))
        throw std::runtime_error(pf::unknownFileFormat);
    if (std::memcmp(magic.data(), pf::magic3D, pf::magicLength) == 0)
    {
        projectType = ProjectType3D;
        return;
    }
    // 2D project files open in full as well.
    projectType = pf::recognizeProjectType(path);
}

void ProjectData3D::load(const std::wstring& path, int projectType, int flags)
{
    if (projectType & ProjectType3D)
        load3D(path, flags);
    else if (projectType & (ProjectTypeOX2 | ProjectTypePQ2))
        loadProject2D(path, projectType, flags);
    else
        throw std::runtime_error(pf::cantOpenFile);
}

void ProjectData3D::load3D(const std::wstring& path, int flags)
{
    if (pf::endsInP(path))
        flags |= 2;
    std::ifstream in;
    const std::string file = pf::narrowPath(path);
    if (!file.empty())
        in.open(file, std::ios::in | std::ios::binary);
    if (!in.is_open())
        throw std::runtime_error(pf::cantOpenFile);

    boost::shared_ptr<ProjectData3D> loaded;
    std::string report;
    try
    {
        report = readProjectBody(in, flags,
                                 [this, &loaded](ci::serialization::CheckedBinaryIArchive& ar)
                                 {
                                     loaded = createLoadTarget3D();
                                     ar >> boost::serialization::make_nvp("project", *loaded);
                                 });
    }
    catch (...)
    {
        pf::rethrowAsOpenError();
    }

    takeOverLoaded(*loaded);
    finishLoad(std::move(report));
}

void ProjectData3D::loadProject2D(const std::wstring& path, int projectType, int flags)
{
    // The 2D document reads the file with its own safe open; a failure there
    // has touched nothing of this document.
    boost::shared_ptr<ProjectData> project2D(new ProjectData(m_simulationContext->getClimaticCountries(),
                                                             m_applicationSettings, m_projectDataSettings));
    std::string report;
    read2DProjectFile(*project2D, path, projectType, flags, report);

    boost::shared_ptr<ProjectData3D> loaded;
    try
    {
        loaded = createLoadTarget3D();
        loaded->getValidatorGraph3D().adoptProject2D(*project2D->getValidatorGraph());
    }
    catch (...)
    {
        pf::rethrowAsOpenError();
    }
    loaded->takeOverLoadedContent(*project2D);
    takeOverLoaded(*loaded);
    finishLoad(std::move(report));
}

boost::shared_ptr<ProjectData3D> ProjectData3D::createLoadTarget3D() const
{
    boost::shared_ptr<ProjectData3D> loaded(new ProjectData3D(m_simulationContext->getClimaticCountries(),
                                                              m_applicationSettings, m_projectDataSettings));
    // The loaded nodes bind this document's tasks, contexts and image library
    // as they are read, so that the graph's content can simply move over.
    const ValidatorGraph2D::Tasks tasks(m_tasks.begin(), m_tasks.end());
    auto* self = const_cast<ProjectData3D*>(this);
    loaded->m_validatorGraph.reset(new ValidatorGraph3D(
        getValidatorGraph3D().getStartSize(), tasks, m_simulationContext,
        [self](int section) { return self->getOrCreateSectionSimulationContext(section); }, m_imageLibrary));
    // Inputs of archives without their own library keep this document's.
    loaded->m_bridgeGeneratorInput.imageLibrary = m_bridgeGeneratorInput.imageLibrary;
    return loaded;
}

void ProjectData3D::finishLoad(std::string report)
{
    // The take-over dropped the section contexts: each section simulator gets a fresh one.
    getValidatorGraph3D().resetSectionsSimulatorValidators();
    // The scripts of a file never run: the defaults replace them.
    resetScripts();
    for (int section = 0; section < getNumSections(); ++section)
        relinkStoredResults(section);
    makeUndirty();
    setLoadedReport(std::move(report));
}

} // namespace Veltrin
