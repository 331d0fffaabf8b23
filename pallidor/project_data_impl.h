/*
 * Adds the thermal-bridge data, its undo and the frame summary to the steps of the base project.
 * Bridge core areas act twice: their outlines join the construction lines before the base step
 * runs, and before a simulation they decide which borders become adiabatic. After the simulation
 * the summary is derived from its Uf and the boundary settings. The bridge lists have their own
 * undo stacks, which are worked just before the base's and only while the current step is 0.
 */
#pragma once

#include "project_data.h"

#include "heat_conduction_2d/project_data_def/ProjectDataImpl.h"

#include <algorithm>
#include <cmath>
#include <set>

template <class T, class V, class F, class C>
project_data<T, V, F, C>::project_data()
    : bridgeCoreAreasUndo(&bridgeCoreAreas, Base::undoDepth),
      bridgeSectionElementsUndo(&bridgeSectionElements, Base::undoDepth)
{
    // Brings in the parameters and months of a new project, so that a constructed object is usable
    // without a further call.
    clear(true);
}

template <class T, class V, class F, class C> void project_data<T, V, F, C>::clear(bool full)
{
    Base::clear(full);
    if (full)
    {
        this->printHeader.lines = {
            {L"Project simulated applying finite elements method", L"", L"", L"", L"", L""}};
        summary = project_summary_t<T>();
    }
    bridgeCoreAreas.clear();
    bridgeSectionElements.clear();
    // The histories go with the lists; otherwise an undo after clearing could bring back bridge
    // elements of the former project.
    bridgeCoreAreasUndo.clear();
    bridgeSectionElementsUndo.clear();
    if (full)
    {
        projectValue = T(0.1);
        projectFlags[0] = false;
        projectFlags[1] = true;
        // The defaults must come first, because update_months builds the months from the
        // parameters.
        set_defaults();
        update_months();
    }
    this->simulationData.resultsOutdated = true;
    this->loadedFlag = 1;
}

template <class T, class V, class F, class C>
void project_data<T, V, F, C>::bridgeOperation(
    ci::heat_conduction_2d::first_generation::UndoOperation operation)
{
    using ci::heat_conduction_2d::first_generation::applyUndoOperation;
    using ci::heat_conduction_2d::first_generation::UndoOperation;
    // In other steps the bridge lists and their histories stay as they are, while the caller still
    // runs the base's operation.
    if (this->currentStep != 0)
        return;
    applyUndoOperation(bridgeCoreAreasUndo, operation);
    applyUndoOperation(bridgeSectionElementsUndo, operation);
    // Undo and redo may change the lists, so the optimised lines and the results no longer match
    // them. A push only saves the state and invalidates nothing.
    if (operation != UndoOperation::push)
    {
        this->constructionLines.optimizationID = -1;
        this->simulationData.resultsOutdated = true;
    }
}

template <class T, class V, class F, class C> void project_data<T, V, F, C>::pushUndo()
{
    bridgeOperation(ci::heat_conduction_2d::first_generation::UndoOperation::push);
    Base::pushUndo();
}

template <class T, class V, class F, class C> void project_data<T, V, F, C>::undo()
{
    // Runs before the base's undo, so the test of currentStep sees the step in which the undo was
    // requested.
    bridgeOperation(ci::heat_conduction_2d::first_generation::UndoOperation::undo);
    Base::undo();
}

template <class T, class V, class F, class C> void project_data<T, V, F, C>::redo()
{
    bridgeOperation(ci::heat_conduction_2d::first_generation::UndoOperation::redo);
    Base::redo();
}

namespace project_data_detail
{
// Borders of these material types are never converted: adiabatic, insulation
// panel, transparent.
inline bool convertible(int materialType)
{
    // Type 1 is also what preProcessSimulationStep assigns, so a border it has converted is passed
    // over on a later run.
    return materialType != 1 && materialType != 2 && materialType != 5;
}
} // namespace project_data_detail

template <class T, class V, class F, class C>
int project_data<T, V, F, C>::constructionLinesStep(typename Base::Lines& lines,
                                                    typename Base::Lines& optimized, AreasDocument& areas,
                                                    bool* regenerated)
{
    // Each line's status is its own: a refused line does not stop the others.
    for (const BridgeCoreArea& core : bridgeCoreAreas)
        for (const Line& line : core.lines)
            lines.addLine(line.v1.x, line.v1.y, line.v2.x, line.v2.y);
    // Must follow the additions above, as the base step works on lines as it then stands. The
    // returned status is the base's alone.
    return Base::constructionLinesStep(lines, optimized, areas, regenerated);
}

template <class T, class V, class F, class C>
int project_data<T, V, F, C>::preProcessSimulationStep(AreasDocument& areas)
{
    if (bridgeMode == 0)
        return 1;
    const T tolerance = this->settings.tolerance;
    std::set<std::size_t> inside;
    for (const BridgeCoreArea& core : bridgeCoreAreas)
    {
        if (core.lines.empty())
            continue;
        // The bounding box needs only the start points: in a closed outline each corner is the
        // start of a line.
        V lo = core.lines.front().v1;
        V hi = lo;
        for (const Line& line : core.lines)
        {
            lo = V{std::min(lo.x, line.v1.x), std::min(lo.y, line.v1.y)};
            hi = V{std::max(hi.x, line.v1.x), std::max(hi.y, line.v1.y)};
        }
        for (std::size_t i = 0; i < areas.borders.size(); ++i)
        {
            const auto& border = areas.borders[i];
            if (!project_data_detail::convertible(border.material.type))
                continue;
            // A cheap rejection before the point tests. The tolerance widens the border's box, so
            // with a tolerance of 0.1 a border starting at x = 5.05 is still tested against a core
            // ending at x = 5.
            if (!(border.boundsMin.x - tolerance <= hi.x && lo.x <= border.boundsMax.x + tolerance &&
                  border.boundsMin.y - tolerance <= hi.y && lo.y <= border.boundsMax.y + tolerance))
                continue;
            // One core must contain the middle of every line; a border spread over two cores does
            // not count as enclosed. A border without lines passes, as all_of is true for an empty
            // range.
            const bool enclosed = std::all_of(
                border.lines.begin(), border.lines.end(),
                [&](const auto& line)
                {
                    const V middle{(line.v1.x + line.v2.x) / 2, (line.v1.y + line.v2.y) / 2};
                    return Line::contains(core.lines.begin(), core.lines.end(), middle, tolerance, true);
                });
            if (enclosed)
                inside.insert(i);
        }
    }
    // Conversion waits until all cores have been tested, because a border outside one core may lie
    // inside another, and mode 2 may convert only those inside none. With no cores, mode 2
    // converts every convertible border.
    for (std::size_t i = 0; i < areas.borders.size(); ++i)
    {
        auto& border = areas.borders[i];
        if (!project_data_detail::convertible(border.material.type))
            continue;
        const bool isInside = inside.count(i) > 0;
        if (!((bridgeMode == 1 && isInside) || (bridgeMode == 2 && !isInside)))
            continue;
        border.material.type = 1;
        border.material.conductivity = 0;
        // The second area list holds one area per border where a file keeps
        // it complete; a shorter list gets nothing written past its end.
        if (i < areas.areas2.size())
            areas.areas2[i].material = border.material;
        for (const auto& line : border.lines)
        {
            if (line.vertex1 < 0 || static_cast<std::size_t>(line.vertex1) >= areas.borderVertices.size())
                continue;
            // Finds the copies of this edge in all borders through the lines listed at its first
            // vertex. Each link of the chain, from vertex to line id to border and line, is
            // range-checked, and a broken one is skipped.
            for (const int id : areas.borderVertices[static_cast<std::size_t>(line.vertex1)].lineIds)
            {
                if (id < 0 || static_cast<std::size_t>(id) >= areas.borderLineIds.size())
                    continue;
                const auto& ref = areas.borderLineIds[static_cast<std::size_t>(id)];
                if (ref.borderIndex < 0 || static_cast<std::size_t>(ref.borderIndex) >= areas.borders.size())
                    continue;
                auto& lines = areas.borders[static_cast<std::size_t>(ref.borderIndex)].lines;
                if (ref.lineIndex < 0 || static_cast<std::size_t>(ref.lineIndex) >= lines.size())
                    continue;
                auto& other = lines[static_cast<std::size_t>(ref.lineIndex)];
                // Lines that merely meet at the vertex must not match, so both ends are compared,
                // in either direction: 4-7 matches 7-4 but not 4-9.
                const bool sameEnds = (other.vertex1 == line.vertex1 && other.vertex2 == line.vertex2) ||
                                      (other.vertex1 == line.vertex2 && other.vertex2 == line.vertex1);
                if (sameEnds)
                {
                    // The line may belong to a neighbouring border that is not converted itself;
                    // the shared edge is marked there too.
                    other.lineKind = 6;
                    other.color = C{F(-1), F(-1), F(-1), F(-1)};
                }
            }
        }
    }
    return 1;
}

template <class T, class V, class F, class C>
int project_data<T, V, F, C>::postProcessSimulationStep(Simulation& simulation)
{
    auto& s = summary.values;
    const auto& settings = this->boundingAreas.settingValues;
    s[0] = settings[1];
    s[1] = settings[0];
    const T rs1 = settings[4];
    const T rs2 = settings[6];
    s[2] = rs1;
    s[3] = rs2;
    const T uf = simulation.getUf(rs1, rs2);
    s[4] = uf;
    s[7] = uf != 0 ? 1 / uf : T(0);
    // The total resistance 1/Uf less both surface resistances: with Uf = 2, Rs1 = 0.13 and Rs2 =
    // 0.04, R is 0.5 - 0.17 = 0.33, and slot 5 becomes about 3.03.
    const T r = s[7] - rs1 - rs2;
    s[6] = r;
    T thickness = 0;
    if (!simulation.frameBoxes.empty())
    {
        // The thickness is the distance between corners 2 and 3 of the first frame box; further
        // boxes are not used, and without a box it stays 0.
        const auto& corners = simulation.frameBoxes.front().corners;
        const T dx = corners[3].x - corners[2].x;
        const T dy = corners[3].y - corners[2].y;
        const T squared = dx * dx + dy * dy;
        // Lengths below about 1.5e-8 count as zero.
        thickness = squared < T(2.220446049250313e-16) ? T(0) : std::sqrt(squared);
    }
    // A zero R gives 0 here and in slot 8 instead of a division by zero.
    s[5] = r != 0 ? 1 / r : T(0);
    s[8] = r != 0 ? thickness / r : T(0);
    return 1;
}
