#pragma once

// The part that every boundary editor shares (the 2D boundary assignment
// editor and the boundary editor of the 3D extrusion): the list of a
// section's boundary conditions and the section-wide boundary maps, both kept
// in the project's validator dictionary, and the editor state around them.
//
// The conditions are numbered 0 to n-1 without gaps. Each is a parameter map
// held by its own parameter-map node, filed in the dictionary group
// "boundaries" under "boundary<id>" of its "id" parameter; adding, removing,
// cloning and swapping keep the numbering, the sub-keys and the ids that the
// geometry carries consistent (the geometry through the concrete editor's
// slots). The coupling, grouping, timing and increased-resistance maps are
// single nodes of the group "algorithm_parameters"; this class reads them and
// replaces them whole.
//
// The concrete editor implements the geometry slots (removeBoundaryOnGeometry,
// clearAssignedBoundaries, swapBoundariesIDOnGeometry, expandBoundaries,
// findMaterial), creates the morphology and calls notifyGeometryChange after
// every change of boundary ids on its geometry.
//
// Member definitions are in Graph2DBoundaryGUIManagerBaseImpl.h; the instance
// over double lives in lib_gui_manager (Graph2DBoundaryGUIManagerInst.h).

#include "geometry/graph2D/gui_manager/Graph2DGUIManagerBase.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ci
{
class DictionaryAlgorithmValidator;
class ParameterMapAlgorithmValidator;
namespace heat_conduction_2d
{
class Material;
}
} // namespace ci

namespace ci::geometry
{

class Graph2DBoundaryMorphologyBase;

template <class T> class Graph2DBoundaryGUIManagerBase : public Graph2DGUIManagerBase<T>
{
public:
    using typename Graph2DGUIManagerBase<T>::notifier_t;
    using eyedropper_notifier_t = boost::function<void(int)>;
    using Material = ci::heat_conduction_2d::Material;

    // What the next picks on the geometry do.
    enum OperationMode : std::int32_t
    {
        OperationNone = 0,
        // Assign the current boundary to the picked line (a double click: to
        // its coplanar run).
        OperationAssign = 1,
        // Assign the current boundary to the picked line strip.
        OperationAssignStrip = 2,
        // Report the boundary of the picked line to the eyedropper notifier.
        OperationEyedropper = 3,
    };

    // The editors are built with the maps of the boundary-condition model:
    // the default condition (every new condition starts from it), the
    // condition descriptors (given to every new condition node), and the
    // coupling and grouping descriptors. A null dictionary is refused with
    // std::invalid_argument.
    Graph2DBoundaryGUIManagerBase(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                  const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary,
                                  const ParameterMap& defaultBoundary,
                                  const DescriptorList& boundaryDescriptors,
                                  const DescriptorList& couplingDescriptors,
                                  const DescriptorList& groupingDescriptors);

    // The editor interface: the base state, idle mode, step 0, morphology reset.
    void clear() override;
    // Returns to idle mode.
    void stopOperations() override;
    // Marks the drawing data out of date, resets the morphology, idle mode.
    void invalidateUI() override;
    // Boundary editors have no selection.
    const void* getSelection() const override { return nullptr; }

    // Calls every geometry-change notifier, in the order they were added.
    virtual void notifyGeometryChange();
    // Geometry side of removeBoundary, called after the list was renumbered:
    // arches of the removed id take the id before it (none for id 0), later
    // ids move down by one.
    virtual void removeBoundaryOnGeometry(int id) = 0;
    // Unassigns every element of the geometry.
    virtual void clearAssignedBoundaries() = 0;
    // Replaces the map of the condition with this id (nothing when there is
    // none). The map is stored with its "id" set to id whatever it held, so
    // that no two conditions ever share an id. Overriders call this first.
    virtual void setBoundary(int id, const ParameterMap& map);
    // Geometry side of swapBoundariesID.
    virtual void swapBoundariesIDOnGeometry(int a, int b) = 0;
    // Starts an operation: empties the operation texts, stores the mode and
    // sets the step to 0. Overriders do that and their own resets.
    virtual void startOperation(OperationMode mode);
    virtual bool expandBoundaries(bool expand) = 0;
    // The first material of the geometry that passes checkMaterial, copied
    // into `out`; false when none does.
    virtual bool findMaterial(const std::wstring& family, const std::wstring& kind, Material& out) const = 0;

    // The eyedropper notifier may be empty (nothing is reported).
    void setEyedropperNotifier(const eyedropper_notifier_t& notifier) { eyedropperNotifier = notifier; }
    // Appends a notifier; an empty function is ignored.
    void addGeometryChangeNotifier(const notifier_t& notifier);
    void clearGeometryChangeNotifiers() { geometryChangeNotifiers.clear(); }

    // The condition that assignment operations apply; not checked.
    int getCurrentBoundaryID() const { return currentBoundaryID; }
    void setCurrentBoundaryID(int id) { currentBoundaryID = id; }
    OperationMode getCurrentOperationMode() const { return currentOperationMode; }
    int getCurrentOperationStep() const { return currentOperationStep; }

    // --- the list of conditions ---

    // Appends a condition: the default map with "id" = n and "name" = name,
    // filed under "boundary<n>". Returns n. The current id, the geometry and
    // the notifiers are left alone.
    int addBoundary(const std::wstring& name);
    int getNumBoundaries() const;
    // Removes the condition with this id. Conditions after it move down by one
    // (their nodes are invalidated) and are filed again under their new keys;
    // then the geometry follows (removeBoundaryOnGeometry) and the
    // geometry-change notifiers run. A negative id changes nothing. Not
    // undoable: the geometry's history is emptied by the concrete editor, and
    // callers warn the user first, also that the edges using the condition
    // take the one above it in the list.
    void removeBoundary(int id);
    // removeBoundary(0) until the list is empty.
    void removeAllBoundaries();
    // Appends a copy of the condition (new id, same name and values) and
    // returns its id; -1 (nothing added) for an id outside 0 to n-1.
    int cloneBoundary(int id);
    // The live map of the condition with this id; an empty map when there is
    // none.
    const ParameterMap& getBoundary(int id) const;
    // Exchanges ids a and b in the list (the nodes are not invalidated by the
    // id change itself), files both under their new keys, then the geometry
    // follows (swapBoundariesIDOnGeometry) and the notifiers run.
    void swapBoundariesID(int a, int b);

    // --- the section-wide maps ---
    // Coupling, grouping and timing raise boost::bad_weak_ptr when their node
    // is missing; their setters change nothing when the map is unchanged.
    const ParameterMap& getBoundaryCoupling() const;
    const ParameterMap& getBoundaryGrouping() const;
    const ParameterMap& getBoundaryTiming() const;
    void setBoundaryCoupling(const ParameterMap& map);
    void setBoundaryGrouping(const ParameterMap& map);
    void setBoundaryTiming(const ParameterMap& map);
    // The increased surface resistance parameters: an empty map when the
    // section has no such node (the setter then does nothing); the setter
    // always replaces the map and invalidates the node.
    const ParameterMap& getBIRAParameters() const;
    void setBIRAParameters(const ParameterMap& map);

    const boost::shared_ptr<Graph2DBoundaryMorphologyBase>& getBoundaryMorphology() const
    {
        return morphology;
    }

    // True when the material's additional parameters hold "family" and "kind"
    // equal to the given texts; false for a material without additional
    // parameters.
    bool checkMaterial(const Material& material, const std::wstring& family, const std::wstring& kind) const;

    const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& getDictionary() const { return dictionary; }
    const ParameterMap& getDefaultParameters() const { return defaultParameters; }
    const DescriptorList& getBoundaryDescriptors() const { return boundaryDescriptors; }
    const DescriptorList& getCouplingDescriptors() const { return couplingDescriptors; }
    const DescriptorList& getGroupingDescriptors() const { return groupingDescriptors; }

protected:
    ~Graph2DBoundaryGUIManagerBase() = default;

    // The node of the condition with this id: the first in sub-key order
    // (plain text order, "boundary10" before "boundary2") whose "id" equals
    // id; null when none. An entry whose node no longer exists raises
    // boost::bad_weak_ptr.
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> findBoundaryNode(int id) const;
    // Empties the morphology's tables (when there is a morphology).
    void resetMorphology();

    OperationMode currentOperationMode = OperationNone;
    int currentOperationStep = 0;
    eyedropper_notifier_t eyedropperNotifier;
    int currentBoundaryID = -1;
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary;
    // Always empty: what getBoundary returns for an unknown id.
    ParameterMap emptyParameters;
    ParameterMap defaultParameters;
    DescriptorList boundaryDescriptors;
    DescriptorList couplingDescriptors;
    DescriptorList groupingDescriptors;
    // Null here; the concrete editor creates it.
    boost::shared_ptr<Graph2DBoundaryMorphologyBase> morphology;
    std::vector<notifier_t> geometryChangeNotifiers;

private:
    // The section-wide map's node; boost::bad_weak_ptr when it is missing.
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> requireSectionMapNode(const char* key) const;
    // The section-wide map's node, or null.
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> findSectionMapNode(const char* key) const;
};

} // namespace ci::geometry
