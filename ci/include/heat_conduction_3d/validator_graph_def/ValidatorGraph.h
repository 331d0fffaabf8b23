#pragma once

// The model of one 3D project as a dataflow graph. A 3D project is a set of 2D
// sections, each a complete 2D pipeline as the 2D graph builds it, feeding a
// simulator node of its own; the 3D part stacks the sections into levels
// (node "graph_extrusion"), extrudes them into the boundary mesh
// ("boundary_graph_extrusion"), carries the boundary conditions onto it
// ("boundary_copy_graph_extrusion"), lists the materials of the 3D model
// ("used_materials") and feeds the graph's main simulator node "simulation",
// which runs the 3D simulation.
//
// Every section's dictionary and the 3D dictionary share one set of boundary
// conditions and one coupling, grouping and timing configuration through the
// sharer's master dictionary.
//
// Archive (class version 5): the 2D part, then the sharer, the extrusion step,
// the section simulators, the 3D dictionary, the 3D global parameters and,
// from version 5, the 3D elements groups. Reading builds the stored graph in a
// fresh object and takes it over only once it was read, checked and brought up
// to date; a failed read leaves this graph as it was. Definitions in
// ValidatorGraphImpl.h and ValidatorGraphSerialization.h, instantiated in
// lib_core_3d (ValidatorGraphInst).

#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"

#include <boost/function.hpp>

#include <string>
#include <vector>

namespace ci
{
class DictionaryAlgorithmValidator;
class DictionaryAlgorithmValidatorSharer;
namespace geometry
{
class GraphExtrusionValidator;
}
} // namespace ci

namespace ci::heat_conduction_3d
{

template <class T> class ValidatorGraph : public ci::heat_conduction_2d::ValidatorGraph<T>
{
public:
    using Base = ci::heat_conduction_2d::ValidatorGraph<T>;
    using typename Base::NodePtr;
    using typename Base::SimulatorPtr;
    using typename Base::Tasks;
    using DictionaryPtr = boost::shared_ptr<DictionaryAlgorithmValidator>;
    using SharerPtr = boost::shared_ptr<DictionaryAlgorithmValidatorSharer>;
    using ExtrusionPtr = boost::shared_ptr<ci::geometry::GraphExtrusionValidator>;
    // The simulation context of section i (installed by the document).
    using SectionContextProvider = boost::function<boost::shared_ptr<i_unknown_t>(int)>;

    static constexpr unsigned int currentVersion = 5;

    // No nodes at all; used as a load target.
    ValidatorGraph();
    // The 2D graph's main simulator "simulation" with the tasks and the
    // context, no section and no 3D node: call clear(true) to get a project.
    ValidatorGraph(const ci::math::vec2<T>& startSize, const Tasks& tasks,
                   const boost::shared_ptr<i_unknown_t>& simulationContext, SectionContextProvider provider,
                   const boost::shared_ptr<ci::image::ImageLibrary>& imageLibrary);
    ~ValidatorGraph() override;

    // Drops every section and the section simulators and makes a new main
    // simulator; with `withSection` it builds the 3D part and one section whose
    // global parameters lead the 3D model's directions.
    void clear(bool withSection) override;
    // The 2D roots, the section simulators and the 3D roots: the stack, the
    // shared conditions' dictionary, the 3D dictionary, global parameters and
    // elements groups.
    std::vector<NodePtr> getRootNodes() const override;
    // The simulator of section i; empty for an index out of range.
    SimulatorPtr getSimulatorValidator(int section) const override;
    using Base::getSimulatorValidator;
    // The section's "section_name", else "Component" and its number from 1;
    // `name` stays as it was for a section that does not exist.
    void getSectionName(int section, std::wstring& name) const override;

    // Builds the 3D part (global parameters, sharer with coupling, grouping
    // and timing, 3D dictionary with its settings, elements group, extrusion,
    // boundary mesh and boundary copy steps, used materials).
    void init();
    // Appends a section. Throws std::runtime_error, changing nothing, when the
    // graph has no section-context provider.
    void addSection();
    // False, changing nothing, for an index out of range or the only section.
    bool removeSection(int section);
    // Makes this graph a 3D project of one section that holds the whole of
    // `project`, a 2D graph read completely elsewhere with this graph's start
    // size: its section becomes section 0, its simulator node (with its stored
    // results) section 0's simulator, its boundary conditions, couples, groups
    // and timing the shared ones; the 3D part is that of a new project.
    // Throws std::runtime_error "Unsupported file format", changing nothing,
    // when `project` does not hold exactly one complete section.
    void adoptProject2D(Base& project);
    // The reverse, for a copy of a project that is about to be written as a
    // 2D project: makes this graph's 2D part a 2D project of section
    // `section` alone, as a 2D graph holds one. The section keeps its nodes
    // with their flags and stored results; its simulator becomes the graph's
    // simulator; the project's shared conditions, couples, groups and timing
    // are filed in and copied into the section's own dictionary; no link to
    // another section or to the 3D model is left, and "use_default_directions_
    // for_3d", which only a 3D model reads, goes. The 3D part and the other
    // sections are dropped: the graph is no 3D project afterwards. Throws
    // std::out_of_range, changing nothing, for a section that does not exist.
    void releaseSection(int section);
    void shareDictionary(const NodePtr& dictionary);
    // Hands every section simulator the tasks and its section's context.
    void resetSectionsSimulatorValidators();
    void setSectionContextProvider(SectionContextProvider provider) { sectionContextProvider = provider; }

    DictionaryPtr get3DDictionaryValidator() const { return dictionary3D; }
    const SharerPtr& getDictionariesSharer() const { return dictionariesSharer; }
    ExtrusionPtr getExtrusionValidator() const { return extrusionValidator; }
    NodePtr get3DGlobalParametersValidator() const { return globalParameters3D; }
    int getNum3DElementsGroupValidators() const { return static_cast<int>(elementsGroups3D.size()); }
    // Empty for an index out of range.
    NodePtr get3DElementsGroupValidator(int index) const;
    int getNumSectionSimulatorValidators() const { return static_cast<int>(sectionSimulators.size()); }
    SimulatorPtr getSectionSimulatorValidator(int section) const { return getSimulatorValidator(section); }
    // The first output of the extrusion step, and the first output of that.
    NodePtr getBoundaryExtrusionValidator() const;
    NodePtr getBoundaryCopyExtrusionValidator() const;
    // The boundary copy step's output "used_materials"; empty when there is none.
    NodePtr get3DUsedMaterialsValidator() const;
    // Creates the used-materials step when it is missing; (re)installs its
    // global-parameters provider and the image library in any case.
    void create3DUsedMaterialsValidator();

    // The 3D global parameters, or a copy of the parameters of the first
    // section flagged "use_default_directions_for_3d".
    void getGlobalParameters(ParameterMap& out) const;

    // The main simulator's completion hook: a successful run gains the level table.
    void simulationPerformed(bool ok);
    // Adds "graph_extrusion" (one row per level in "sec_list", "s_t_list" and
    // "e_t_list") to the output map and appends its "3D Mesh" descriptor.
    void addExtrusionResults(ParameterMap& output, DescriptorList& descriptors) const;

protected:
    std::unique_ptr<Base> createLoadTarget() const override;
    void adoptLoadedContent(Base& loaded) override;
    // The orphaned section global-parameters nodes, before the 2D part's shape is checked.
    void dropStaleLoadedNodes() override { removeOrphanedGlobalParameters(); }

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    void installSimulationHook();
    // Drops the section global-parameters nodes linked to no section's merge node.
    void removeOrphanedGlobalParameters();
    // Throws "Unsupported file format" when a 3D node of a freshly read graph is missing.
    void checkLoaded3DShape() const;
    void postLoad3D(unsigned int version);
    // The 3D and dynamic layouts of the 3D dictionary's settings nodes, the same
    // for a new project and a loaded one, so that both hold the same settings.
    void apply3DSettingsLayouts();
    // A new "3d_elements_group" node wired to the extrusion step.
    void resetElementsGroups();

    DictionaryPtr dictionary3D;
    SharerPtr dictionariesSharer;
    ExtrusionPtr extrusionValidator;
    std::vector<SimulatorPtr> sectionSimulators;
    SectionContextProvider sectionContextProvider;
    NodePtr globalParameters3D;
    std::vector<NodePtr> elementsGroups3D;
};

} // namespace ci::heat_conduction_3d

namespace boost::serialization
{
template <class T> struct version<ci::heat_conduction_3d::ValidatorGraph<T>>
{
    typedef mpl::int_<5> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = version::type::value);
};
} // namespace boost::serialization
