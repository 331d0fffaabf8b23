#pragma once

// The areas of a first-generation project: the filled areas with their
// materials and triangulation, the boundary pieces with their lines, the
// ambient lines, the boundary-condition list, the section lines and the
// settings of an areas step.

#include "heat_conduction_2d/construction_lines_def/ConstructionLines.h"
#include "heat_conduction_2d/simulation_data_def/TextLabel.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

namespace ci::heat_conduction_2d::first_generation
{

template <class T, class V, class F, class C> class Areas
{
public:
    using Vertex = typename ConstructionLines<T, V, F, C>::Vertex;
    using Line = typename ConstructionLines<T, V, F, C>::Line;
    using VertexTree = typename ConstructionLines<T, V, F, C>::VertexTree;

    struct Triangle
    {
        std::vector<int> vertexIds;
        int tag = 0;
    };

    struct Material
    {
        struct GasProperties
        {
            T volumetricMass = 0;
            T dynamicViscosity = 0;
            T gasConductivity = 0;
            T specificThermalCapacity = 0;
        };

        // The colour of a material whose file stores none, from its type
        // and conductivity.
        void computeColor();

        // 0 solid, 1 adiabatic, 2 insulation panel, 5 transparent, 6 gas.
        int type = 0;
        T conductivity = 0;
        T emissivity = 0;
        T vapourDiffusion = 0;
        std::wstring name;
        GasProperties gas;
        bool flag = false;
        C color{};
    };

    struct Area
    {
        std::vector<Triangle> triangles;
        Material material;
    };

    struct AreaBorderLineID
    {
        int borderIndex = 0;
        int lineIndex = 0;
    };

    struct AreaBorder
    {
        class BorderLine : public Line
        {
        public:
            // The environment code that older files imply by a line's kind.
            static int boundaryIndexOfKind(int lineKind)
            {
                switch (lineKind)
                {
                case 1:
                    return -3;
                case 2:
                    return -4;
                case 3:
                    return -2;
                default:
                    return -1;
                }
            }

            int lineKind = 0;
            // An environment index, or a negative code (-1 none).
            int boundaryIndex = -1;
            std::array<T, 3> values{{T(-1), T(0), T(0)}};
            C color{F(-1), F(-1), F(-1), F(-1)};
        };

        // The box of the first end points of the lines, for files that
        // store none; without lines it runs from the largest value to its
        // negative.
        void computeBounds()
        {
            constexpr T huge = std::numeric_limits<T>::max();
            boundsMin = V{huge, huge};
            boundsMax = V{-huge, -huge};
            for (const BorderLine& line : lines)
            {
                boundsMin = V{std::min(boundsMin.x, line.v1.x), std::min(boundsMin.y, line.v1.y)};
                boundsMax = V{std::max(boundsMax.x, line.v1.x), std::max(boundsMax.y, line.v1.y)};
            }
        }

        std::vector<BorderLine> lines;
        std::vector<std::vector<Line>> loops;
        Material material;
        V boundsMin{};
        V boundsMax{};
    };

    struct AmbientLine
    {
        AreaBorderLineID lineRef;
        int kind = 7;
        V start{};
        V end{};
        bool flag1 = false;
        bool flag2 = false;
    };

    struct BoundaryConditions
    {
        T value1 = 0;
        T value2 = 0;
        int kind = 0;
        T value3 = 0;
        int mode = 0;
        C color{};
        C color2{F(-1), F(-1), F(-1), F(-1)};
    };

    struct SectionLine
    {
        enum AnalysisType : int
        {
            TemperatureAnalysis = 0,
            FlowAnalysis = 1,
            GlaserAnalysis = 2
        };
        struct IntersectionInterval
        {
            std::vector<Material> materials;
            std::vector<V> points;
            int index1 = 0;
            int index2 = 0;
            bool flag1 = false;
            bool flag2 = false;
        };

        std::vector<ci::geometry::Segment2D<T, V>> segments;
        std::vector<AnalysisType> analysisTypes;
        std::vector<V> points;
        std::vector<Material> materials;
        std::vector<IntersectionInterval> intervals;
        int option1 = 0;
        int option2 = 0;
        int option3 = 0;
    };

    // What clear(true, ...) resets the settings to.
    struct Defaults
    {
        // [4] and [6]: the surface resistances added to an insulation panel's
        // resistance, Rsi 0.13 and Rse 0.04 m²K/W (EN ISO 6946, horizontal flow).
        std::array<T, 7> settingValues{{T(0), T(0), T(0), T(0), T(0.13), T(0), T(0.04)}};
        // The unventilated-cavity model of EN ISO 10077-2.
        int cavityModel = 0;
        T extraValue0 = 0;
        int extraOption = 0;
        std::vector<BoundaryConditions> boundaryConditions;
        std::vector<int> indexList;
        std::array<bool, 2> optionFlags{{false, false}};
    };

    // An empty document with its settings at their defaults.
    Areas();

    // Empties the document; resetSettings also resets the settings,
    // keepSectionLines keeps the section lines.
    void clear(bool resetSettings, bool keepSectionLines);

    // A new vertex tree over the extents of the vertices, filled with them:
    // 1, or 175 when a vertex is refused.
    int initVertexTree();

    std::vector<Vertex> vertices;
    std::vector<Area> areas;
    std::vector<Area> areas2;
    std::vector<AreaBorder> borders;
    std::vector<Vertex> borderVertices;
    std::vector<AreaBorderLineID> borderLineIds;
    std::vector<std::vector<AmbientLine>> ambientLines;
    std::vector<TextLabel<V, C>> textLabels;
    VertexTree vertexTree;
    V flowDirection{T(0), T(-1)};
    int option = 0;
    std::array<T, 7> settingValues{};
    Defaults defaults;
    int cavityModel = 0;
    std::array<T, 2> extraValues{{T(0), T(1)}};
    int extraOption = 0;
    std::vector<BoundaryConditions> boundaryConditions;
    std::vector<int> indexList;
    std::vector<SectionLine> sectionLines;
    std::array<bool, 2> optionFlags{{false, false}};
    bool modified = false;
    int cachedIndex1 = -1;
    int cachedIndex2 = -1;
};

// What undo restores of an areas document.
template <class T, class V, class F, class C> class AreasSimpleVersion
{
public:
    using Document = Areas<T, V, F, C>;

    int fromFullVersion(const Document& document);
    // clear(false, false), then the snapshot's members, the vertex tree
    // rebuilt and the document marked modified; the tree's status.
    int toFullVersion(Document& document) const;

    std::vector<typename Document::Vertex> vertices;
    std::vector<typename Document::Area> areas;
    std::vector<typename Document::AreaBorder> borders;
    std::vector<typename Document::Vertex> borderVertices;
    std::vector<typename Document::AreaBorderLineID> borderLineIds;
    std::vector<std::vector<typename Document::AmbientLine>> ambientLines;
    V flowDirection{T(0), T(-1)};
    int option = 0;
    std::array<T, 4> settingValues{};
    std::vector<typename Document::SectionLine> sectionLines;
};

} // namespace ci::heat_conduction_2d::first_generation
