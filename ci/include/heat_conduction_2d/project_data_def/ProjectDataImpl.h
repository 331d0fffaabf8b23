#pragma once

#include "heat_conduction_2d/project_data_def/ProjectData.h"

#include "heat_conduction_2d/areas_def/AreasImpl.h"
#include "heat_conduction_2d/construction_lines_def/ConstructionLinesImpl.h"
#include "heat_conduction_2d/simulation_data_def/SimulationDataImpl.h"

namespace ci::heat_conduction_2d::first_generation
{

namespace project_data_detail
{
template <class Lines> void resetLines(Lines& lines)
{
    lines.lines.clear();
    lines.vertices.clear();
    lines.selectedLines.clear();
    lines.vertexTree.clear();
    lines.modified = false;
    lines.optimizationID = -1;
}
} // namespace project_data_detail

template <class T, class V, class F, class C>
ProjectData<T, V, F, C>::ProjectData()
    : constructionLinesUndo(&constructionLines, undoDepth), fillAreasUndo(&fillAreas, undoDepth),
      boundingAreasUndo(&boundingAreas, undoDepth), simulationAreasUndo(&simulationAreas, undoDepth)
{
    clear(true);
}

template <class T, class V, class F, class C> void ProjectData<T, V, F, C>::clear(bool full)
{
    project_data_detail::resetLines(constructionLines);
    constructionLinesUndo.clear();
    project_data_detail::resetLines(optimizedLines);
    fillAreas.clear(full, false);
    fillAreasUndo.clear();
    boundingAreas.clear(full, false);
    boundingAreasUndo.clear();
    simulationAreas.clear(full, false);
    simulationAreasUndo.clear();
    simulationData.clear(full, false);
    if (full)
    {
        flowDirection = FlowDown;
        optionFlag = true;
        optionValues = {{0, 0, 5, 0, 1, 1}};
        monthlyFlags.assign(12, false);
        monthlySeriesA.assign(12, T(20));
        monthlySeriesB.assign(12, T(0));
        monthlySeriesC.assign(12, T(0.5));
        monthlySeriesD.assign(12, T(0.7));
    }
    currentStep = 0;
    loadedFlag = 0;
}

template <class T, class V, class F, class C> void ProjectData<T, V, F, C>::dispatch(UndoOperation op)
{
    switch (currentStep)
    {
    case 0:
        applyUndoOperation(constructionLinesUndo, op);
        fillAreasUndo.clear();
        boundingAreasUndo.clear();
        break;
    case 1:
        applyUndoOperation(fillAreasUndo, op);
        boundingAreasUndo.clear();
        break;
    case 2:
        applyUndoOperation(boundingAreasUndo, op);
        break;
    case 3:
        applyUndoOperation(simulationAreasUndo, op);
        break;
    default:
        break;
    }
}

template <class T, class V, class F, class C> void ProjectData<T, V, F, C>::pushUndo()
{
    dispatch(UndoOperation::push);
}

template <class T, class V, class F, class C> void ProjectData<T, V, F, C>::undo()
{
    dispatch(UndoOperation::undo);
}

template <class T, class V, class F, class C> void ProjectData<T, V, F, C>::redo()
{
    dispatch(UndoOperation::redo);
}

template <class T, class V, class F, class C>
int ProjectData<T, V, F, C>::constructionLinesStep(Lines& lines, Lines& optimized, AreasDocument&,
                                                   bool* regenerated)
{
    bool rewritten = false;
    const int status = lines.generateOptimizedForAreas(optimized, rewritten);
    if (regenerated)
        *regenerated = rewritten;
    return status;
}

template <class T, class V, class F, class C>
int ProjectData<T, V, F, C>::preProcessBoundingStep(AreasDocument&)
{
    return 1;
}

template <class T, class V, class F, class C>
int ProjectData<T, V, F, C>::preProcessSimulationStep(AreasDocument&)
{
    return 1;
}

template <class T, class V, class F, class C>
int ProjectData<T, V, F, C>::postProcessSimulationStep(Simulation&)
{
    return 1;
}

} // namespace ci::heat_conduction_2d::first_generation
