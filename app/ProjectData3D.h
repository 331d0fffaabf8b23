#pragma once

// The document of one open 3D project. It is the 2D document with a 3D
// validator graph (every section's pipeline, the level stack, the boundary
// mesh with its assignments and the 3D model's simulator), a main simulation
// context that simulates the 3D model and one plain simulation context per
// section, created on demand. It keeps everything else a 2D project keeps and
// follows the 2D document's rules: a save never costs the previous file, an
// open that fails leaves the project as it was.
//
// The 3D project file (".plz"): the 36-byte 3D magic, the common header, the
// Boost binary archive of the document (class version 11: "validatorGraph",
// the 3D graph, then the members shared with 2D documents) and the report.
// A 2D project file opens in full as a project of one section.
//
// Threads: as the 2D document; load may run on the loading task's thread.

#include "ProjectData.h"

#include <boost/serialization/version.hpp>

namespace ci
{
class i_unknown_t;
namespace heat_conduction_3d
{
template <class T> class ValidatorGraph;
}
} // namespace ci

namespace Veltrin
{

class ProjectData3D : public ProjectData
{
public:
    using ValidatorGraph3D = ci::heat_conduction_3d::ValidatorGraph<double>;

    // A document without sections: the main window's first clear
    // (clear(true, ...)) makes it a new project.
    ProjectData3D(ClimaticCountries countries, const Settings& settings,
                  const ProjectDataSettings& dataSettings);
    ~ProjectData3D() override;

    ValidatorGraph3D& getValidatorGraph3D() const;

    // The simulation context of section `section`; the contexts up to it are
    // created first (each bound to the graph and the image library). Removing
    // a section keeps the list; clear empties it.
    boost::shared_ptr<ci::i_unknown_t> getOrCreateSectionSimulationContext(int section);

    // A new section at the end; the saved views of the 3D model stay on it.
    void addSection();
    // Removes section `section`; the saved views of later sections and of
    // the 3D model move down by one, those of the removed section keep their
    // index. False, changing nothing, for an invalid index or the only section.
    bool removeSection(int section);

    // The 3D project file. Flags: 1 drops every result (of the open project
    // too), 2 writes the magic and the header only and answers false.
    bool save(const std::wstring& path, int flags) const override;
    // Section `section` as a 2D project file, with its whole pipeline, its
    // flags and its stored results, as a 2D document of that section would
    // write it; the open project is not touched (flag 1 drops the results of
    // the file only). False, writing nothing, for a section that does not
    // exist or cannot be copied.
    bool saveSection(const std::wstring& path, int section, int flags) override;
    // Whether a 2D project file of section 0 holds the whole project: one
    // section and no 3D model (no level in the stack, no saved view and no
    // label of the 3D model). A project opened from a 2D file stays so until
    // a 3D model is built on it.
    bool fitsOneSectionFile() const;
    // 16 for a 3D project file, else the 2D document's recognition.
    void getProjectType(const std::wstring& path, int& projectType) const override;
    // A 3D project file (type 16), or a 2D project file (types 2 and 8) as a
    // project of one section. Throws std::runtime_error and leaves the
    // document as it was on any failure.
    void load(const std::wstring& path, int projectType, int flags) override;

protected:
    void writeArchive(std::ostream& out) const override;

private:
    friend class boost::serialization::access;
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    void load3D(const std::wstring& path, int flags);
    void loadProject2D(const std::wstring& path, int projectType, int flags);
    // A 3D document to read a file into, whose graph binds this document's
    // tasks, main context, section contexts and image library.
    boost::shared_ptr<ProjectData3D> createLoadTarget3D() const;
    // A copy of this document (the script editor's texts included), read back
    // from its own archive.
    boost::shared_ptr<ProjectData3D> copyThroughArchive();
    // After a take-over: the section simulators bound to fresh contexts,
    // every stored section result relinked, the default scripts, clean.
    void finishLoad(std::string report);
};

} // namespace Veltrin

BOOST_CLASS_VERSION(Veltrin::ProjectData3D, 11)
