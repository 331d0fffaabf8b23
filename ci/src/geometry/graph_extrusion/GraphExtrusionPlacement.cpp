#include "geometry/graph_extrusion/GraphExtrusionPlacement.h"

#include "geometry/graph_extrusion/GraphExtrusion.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "parameter/Parameters.h"

#include <cmath>

namespace ci::geometry
{

namespace
{

double value(const ParameterMap& map, const char* key)
{
    double v = 0.0;
    get_param(key, map, v);
    return v;
}

bool flag(const ParameterMap& map, const char* key)
{
    bool f = false;
    get_param(key, map, f);
    return f;
}

// M := T(t) M.
void translate(GraphExtrusionMatrix& m, double tx, double ty, double tz)
{
    for (int c = 0; c < 4; ++c)
    {
        const double w = m[4 * c + 3];
        m[4 * c] += tx * w;
        m[4 * c + 1] += ty * w;
        m[4 * c + 2] += tz * w;
    }
}

// M := K M, applied only when one of the two angles is set.
void applySkew(const ParameterMap& transformation, GraphExtrusionMatrix& m)
{
    const double zx = value(transformation, "skew_zx");
    const double z = value(transformation, "skew_z");
    if (zx == 0.0 && z == 0.0)
        return;
    GraphExtrusionMatrix k;
    skew_z(graphExtrusionRadians(zx), graphExtrusionRadians(z), k);
    // The type's product is the row-vector one: m * k is K M read with columns.
    m = m * k;
}

} // namespace

double graphExtrusionRadians(double degrees)
{
    return degrees * 3.1415927410125732 / 180.0;
}

void shiftGraphExtrusionMatrix(const ParameterMap& section, const ParameterMap& transformation,
                               GraphExtrusionMatrix& matrix)
{
    const double tz = flag(section, "detached") ? value(transformation, "tz") : 0.0;
    translate(matrix, value(transformation, "tx"), value(transformation, "ty"), tz);
}

void skew_z(double a1, double a2, GraphExtrusionMatrix& matrix)
{
    matrix = GraphExtrusionMatrix();
    matrix[2] = std::tan(a2);
    matrix[6] = std::tan(a1);
}

void rotateGraphExtrusionStartMatrix(const ParameterMap& section, const ParameterMap& transformation,
                                     GraphExtrusionMatrix& matrix, int sectionIndex)
{
    const bool full = sectionIndex == 0 || flag(section, "detached");
    if (full)
    {
        matrix.rotate_x(graphExtrusionRadians(value(transformation, "alpha")));
        matrix.rotate_y(graphExtrusionRadians(value(transformation, "beta")));
    }
    matrix.rotate_z(graphExtrusionRadians(value(transformation, "gamma")));
    if (full)
        applySkew(transformation, matrix);
}

void rotateGraphExtrusionEndMatrix(const ParameterMap& /*section*/, const ParameterMap& transformation,
                                   GraphExtrusionMatrix& matrix)
{
    matrix.rotate_x(graphExtrusionRadians(value(transformation, "alpha")));
    matrix.rotate_y(graphExtrusionRadians(value(transformation, "beta")));
    matrix.rotate_z(graphExtrusionRadians(value(transformation, "gamma")));
    applySkew(transformation, matrix);
}

void generateGraphExtrusionStartMatrix(const ParameterMap& section, const ParameterMap& transformation,
                                       GraphExtrusionMatrix& matrix, int sectionIndex)
{
    matrix = GraphExtrusionMatrix();
    rotateGraphExtrusionStartMatrix(section, transformation, matrix, sectionIndex);
    shiftGraphExtrusionMatrix(section, transformation, matrix);
}

void generateGraphExtrusionEndMatrix(const ParameterMap& section, const ParameterMap& transformation,
                                     GraphExtrusionMatrix& matrix, int /*unused*/)
{
    matrix = GraphExtrusionMatrix();
    rotateGraphExtrusionEndMatrix(section, transformation, matrix);
    shiftGraphExtrusionMatrix(section, transformation, matrix);
    // Along the bottom frame's z: a tilted end face is lifted parallel to the
    // bottom face's normal.
    translate(matrix, 0.0, 0.0, value(section, "extrusion"));
}

void generate2DGraphMatrix(const ParameterMap& section, GraphExtrusionMatrix& matrix)
{
    const double g = graphExtrusionRadians(value(section, "s_gamma"));
    matrix = GraphExtrusionMatrix();
    matrix[0] = std::cos(g);
    matrix[1] = std::sin(g);
    matrix[4] = -std::sin(g);
    matrix[5] = std::cos(g);
    matrix[12] = value(section, "s_tx");
    matrix[13] = value(section, "s_ty");
}

bool generateGraphExtrusion(const std::vector<boost::shared_ptr<Graph2DBase>>& graphs,
                            const boost::shared_ptr<const GraphExtrusionInput>& input,
                            const boost::shared_ptr<GraphExtrusion>& record, const GraphExtrusionTransform& transform)
{
    if (!record)
        return false;
    record->clear();
    if (!input)
        return false;
    const std::vector<std::uint32_t>& ids = input->getGraphIDs();
    for (const std::uint32_t id : ids)
        if (id >= graphs.size())
            return false;

    std::vector<boost::shared_ptr<Graph2DBase>> placedGraphs;
    std::vector<GraphExtrusionMatrix> matrices;
    placedGraphs.reserve(ids.size());
    matrices.reserve(2 * ids.size());
    GraphExtrusionMatrix current;
    for (int i = 0; i < input->size(); ++i)
    {
        const ParameterMap& section = input->getGraphParams(i);
        if (i == 0)
        {
            // The later start maps equal the end maps below them, which the
            // chain already holds.
            GraphExtrusionMatrix start;
            generateGraphExtrusionStartMatrix(section, input->getStartTransformationParams(0), start, 0);
            current = start * current;
        }
        const boost::shared_ptr<Graph2DBase>& graph = graphs[ids[i]];
        if (transform)
        {
            GraphExtrusionMatrix placement;
            generate2DGraphMatrix(section, placement);
            placedGraphs.push_back(transform(graph, placement));
        }
        else
        {
            placedGraphs.push_back(graph);
        }
        matrices.push_back(current);
        GraphExtrusionMatrix end;
        generateGraphExtrusionEndMatrix(section, input->getEndTransformationParams(i), end, 0);
        current = end * current;
        matrices.push_back(current);
    }
    record->init(placedGraphs, matrices);
    return true;
}

} // namespace ci::geometry
