/*
 * Manages the state of an areas document: emptying it, resetting its settings, rebuilding the
 * quadtree over its vertices and copying it to and from an undo snapshot. The tree is not part of
 * the snapshot, so toFullVersion() clears the document, copies the lists back and then builds the
 * tree from the restored vertices.
 */
#pragma once

#include "heat_conduction_2d/areas_def/Areas.h"

#include "heat_conduction_2d/construction_lines_def/ConstructionLinesImpl.h"

#include <algorithm>

namespace ci::heat_conduction_2d::first_generation
{

template <class T, class V, class F, class C> void Areas<T, V, F, C>::Material::computeColor()
{
    // Written so that a conductivity that is not a number takes the last row.
    const F k = static_cast<F>(conductivity);
    // Type 5 gets its colour whatever its conductivity. Otherwise the conductivity picks a band,
    // and two bands are graded: up to 2 the second component falls from 1 to 0, so k = 1 gives
    // 0.5; from 10 to below 300 the first component rises from 0 to 1, so k = 155 gives 145 / 290
    // = 0.5.
    if (type == 5)
        color = C{F(0.8), F(0.8), F(0.8), F(0.8)};
    else if (k <= F(0))
        color = C{F(0), F(0.6), F(0), F(1)};
    else if (k <= F(2))
        color = C{F(1), std::clamp(F(1) - F(0.5) * k, F(0), F(1)), F(0), F(1)};
    else if (k < F(10))
        color = C{F(1), F(0), F(0), F(1)};
    else if (k < F(300))
        color = C{std::clamp((k - F(10)) / F(290), F(0), F(1)), F(0), F(1), F(1)};
    else
        color = C{F(1), F(0), F(1), F(1)};
}

// Members are built in declaration order, so vertices already exists, empty, when the tree's
// initialiser reads it; the tree then covers the default box.
template <class T, class V, class F, class C>
Areas<T, V, F, C>::Areas()
    : vertexTree(construction_lines_detail::vertexTreeAround<T, V, Vertex>(
          vertices, ConstructionLines<T, V, F, C>::vertexTreeDivisions,
          ConstructionLines<T, V, F, C>::vertexEpsilon))
{
    clear(true, false);
}

template <class T, class V, class F, class C>
void Areas<T, V, F, C>::clear(bool resetSettings, bool keepSectionLines)
{
    vertices.clear();
    areas.clear();
    areas2.clear();
    borders.clear();
    borderVertices.clear();
    borderLineIds.clear();
    ambientLines.clear();
    textLabels.clear();
    vertexTree.clear();
    if (!keepSectionLines)
        sectionLines.clear();
    // The settings come from defaults, which a caller may have changed, except for flowDirection,
    // option and extraValues[1], which return to fixed values.
    if (resetSettings)
    {
        flowDirection = V{T(0), T(-1)};
        option = 0;
        extraValues[1] = T(1);
        settingValues = defaults.settingValues;
        cavityModel = defaults.cavityModel;
        extraValues[0] = defaults.extraValue0;
        extraOption = defaults.extraOption;
        boundaryConditions = defaults.boundaryConditions;
        indexList = defaults.indexList;
        optionFlags = defaults.optionFlags;
    }
    cachedIndex1 = -1;
    cachedIndex2 = -1;
    // Clearing counts as unmodified, so a caller that refills the document has to set the flag
    // afterwards, as toFullVersion() does.
    modified = false;
}

template <class T, class V, class F, class C> int Areas<T, V, F, C>::initVertexTree()
{
    // A new tree instead of a refill, because its box and cell size depend on where the vertices
    // lie now.
    vertexTree = construction_lines_detail::vertexTreeAround<T, V, Vertex>(
        vertices, ConstructionLines<T, V, F, C>::vertexTreeDivisions,
        ConstructionLines<T, V, F, C>::vertexEpsilon);
    return vertexTree.init(vertices);
}

template <class T, class V, class F, class C>
int AreasSimpleVersion<T, V, F, C>::fromFullVersion(const Document& document)
{
    vertices = document.vertices;
    areas = document.areas;
    borders = document.borders;
    borderVertices = document.borderVertices;
    borderLineIds = document.borderLineIds;
    ambientLines = document.ambientLines;
    flowDirection = document.flowDirection;
    option = document.option;
    // The snapshot holds four of the seven setting values; indices 4 to 6 are left out.
    std::copy_n(document.settingValues.begin(), settingValues.size(), settingValues.begin());
    sectionLines = document.sectionLines;
    return 1;
}

template <class T, class V, class F, class C>
int AreasSimpleVersion<T, V, F, C>::toFullVersion(Document& document) const
{
    // Keeps the settings, so the setting values that the snapshot lacks survive an undo. The call
    // must precede the copies, since it empties the same lists.
    document.clear(false, false);
    document.vertices = vertices;
    document.areas = areas;
    document.borders = borders;
    document.borderVertices = borderVertices;
    document.borderLineIds = borderLineIds;
    document.ambientLines = ambientLines;
    document.flowDirection = flowDirection;
    document.option = option;
    std::copy(settingValues.begin(), settingValues.end(), document.settingValues.begin());
    document.sectionLines = sectionLines;
    const int status = document.initVertexTree();
    // On failure the lists are already restored, but modified stays false from the clear.
    if (status != 1)
        return status;
    document.modified = true;
    return 1;
}

} // namespace ci::heat_conduction_2d::first_generation
