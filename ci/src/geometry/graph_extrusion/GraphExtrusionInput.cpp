#include "geometry/graph_extrusion/GraphExtrusionInput.h"

#include "Translation.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <mutex>
#include <string>

namespace ci::geometry
{

std::vector<ParameterMap> GraphExtrusionInput::m_graphDescriptors;
std::vector<ParameterMap> GraphExtrusionInput::m_transformationDescriptors;

namespace
{

constexpr int maxSubdivisions = 1000;

ParameterMap descriptor(const char* name, const char* bind, const char* type)
{
    ParameterMap row;
    row["name"] = Translation::getTranslation(name);
    row["bind"] = std::string(bind);
    row["type"] = std::string(type);
    return row;
}

ParameterMap lengthDescriptor(const char* name, const char* bind, double value)
{
    ParameterMap row = descriptor(name, bind, "double");
    row["unit"] = std::wstring(L"mm");
    row["format"] = std::wstring(L"%.2f");
    row["default"] = value;
    return row;
}

ParameterMap angleDescriptor(const char* name, const char* bind)
{
    ParameterMap row = descriptor(name, bind, "double");
    row["unit"] = Translation::getTranslation("°");
    row["format"] = std::wstring(L"%.2f");
    row["default"] = 0.0;
    return row;
}

std::vector<ParameterMap> buildGraphDescriptors()
{
    std::vector<ParameterMap> rows;
    // A level of no depth makes a flat or inside-out volume: the field
    // refuses zero and negative values (and text that is no number).
    ParameterMap extrusion = lengthDescriptor("Extrusion", "extrusion", 0.1);
    extrusion["strict"] = true;
    extrusion["positive"] = true;
    rows.push_back(extrusion);
    ParameterMap subs = descriptor("Subdivisions", "subs", "int");
    subs["default"] = 1;
    subs["min"] = 1;
    subs["max"] = maxSubdivisions;
    rows.push_back(subs);
    rows.push_back(lengthDescriptor("Component X", "s_tx", 0.0));
    rows.push_back(lengthDescriptor("Component Y", "s_ty", 0.0));
    rows.push_back(angleDescriptor("Component γ", "s_gamma"));
    ParameterMap visible = descriptor("Visible", "visible", "bool");
    visible["default"] = true;
    rows.push_back(visible);
    return rows;
}

std::vector<ParameterMap> buildTransformationDescriptors()
{
    std::vector<ParameterMap> rows;
    rows.push_back(lengthDescriptor("X", "tx", 0.0));
    rows.push_back(lengthDescriptor("Y", "ty", 0.0));
    rows.push_back(angleDescriptor("α", "alpha"));
    rows.push_back(angleDescriptor("β", "beta"));
    rows.push_back(angleDescriptor("γ", "gamma"));
    rows.push_back(angleDescriptor("Skew ZX", "skew_zx"));
    // Stored maps use "skew_z" for the skew shown as "Skew ZY".
    rows.push_back(angleDescriptor("Skew ZY", "skew_z"));
    return rows;
}

ParameterMap defaultMap(const std::vector<ParameterMap>& descriptors)
{
    ParameterMap map;
    makeDefault(map, ParameterMapVector(descriptors), false, true);
    return map;
}

bool mapDetached(const ParameterMap& map)
{
    bool flag = false;
    get_param("detached", map, flag);
    return flag;
}

int mapSubdivisions(const ParameterMap& map)
{
    int subs = 1;
    get_param("subs", map, subs);
    return subs;
}

} // namespace

GraphExtrusionInput::~GraphExtrusionInput() = default;

void GraphExtrusionInput::clear()
{
    graphs_params.clear();
    transformations_params.clear();
    graph_ids.clear();
}

const std::vector<ParameterMap>& GraphExtrusionInput::getGraphDescriptors()
{
    static std::once_flag built;
    std::call_once(built, [] { m_graphDescriptors = buildGraphDescriptors(); });
    return m_graphDescriptors;
}

const std::vector<ParameterMap>& GraphExtrusionInput::getTransformationDescriptors()
{
    static std::once_flag built;
    std::call_once(built, [] { m_transformationDescriptors = buildTransformationDescriptors(); });
    return m_transformationDescriptors;
}

bool GraphExtrusionInput::validTransformation(int section) const
{
    return section >= 0 && 2 * static_cast<std::size_t>(section) + 1 < transformations_params.size();
}

const ParameterMap& GraphExtrusionInput::getGraphParams(int section) const
{
    if (section < 0 || section >= size())
        return emptyParameterMap;
    return graphs_params[section];
}

const ParameterMap& GraphExtrusionInput::getStartTransformationParams(int section) const
{
    if (!validTransformation(section))
        return emptyParameterMap;
    return transformations_params[2 * section];
}

const ParameterMap& GraphExtrusionInput::getEndTransformationParams(int section) const
{
    if (!validTransformation(section))
        return emptyParameterMap;
    return transformations_params[2 * section + 1];
}

bool GraphExtrusionInput::detached(int section) const
{
    return mapDetached(graphs_params[section]);
}

void GraphExtrusionInput::attachTransformation(const ParameterMap& from, ParameterMap& to)
{
    if (&from != &to)
        to = from;
}

void GraphExtrusionInput::setStartTransformationParams(int section, const ParameterMap& map)
{
    if (!validTransformation(section))
        return;
    // The argument may be one of our own maps: copy it before anything moves.
    const ParameterMap value = map;
    transformations_params[2 * section] = value;
    if (section > 0 && !detached(section))
        attachTransformation(value, transformations_params[2 * section - 1]);
}

void GraphExtrusionInput::setEndTransformationParams(int section, const ParameterMap& map)
{
    if (!validTransformation(section))
        return;
    const ParameterMap value = map;
    transformations_params[2 * section + 1] = value;
    if (!detached(section) && section + 1 < size())
        attachTransformation(value, transformations_params[2 * section + 2]);

    // A tilted or shifted end face cannot be split into equal layers.
    const std::vector<ParameterMap>& descriptors = getTransformationDescriptors();
    if (!equal(value, defaultMap(descriptors), ParameterMapVector(descriptors), false))
    {
        ParameterMap single = graphs_params[section];
        single["subs"] = 1;
        setGraphParams(section, single);
    }
}

void GraphExtrusionInput::setGraphParams(int section, const ParameterMap& map)
{
    if (section < 0 || section >= size())
        return;
    const ParameterMap value = map;
    graphs_params[section] = value;
    if (!mapDetached(value))
    {
        // The start maps win at every junction.
        for (int j = 0; j + 1 < size(); ++j)
            attachTransformation(transformations_params[2 * j + 2], transformations_params[2 * j + 1]);
    }
    if (mapSubdivisions(value) != 1)
        setEndTransformationParams(section, defaultMap(getTransformationDescriptors()));
}

void GraphExtrusionInput::insertGraphID(int graphID, int position)
{
    if (graphID < 0 || position < 0 || position > size())
        return;
    const ParameterMap transformation = defaultMap(getTransformationDescriptors());
    graphs_params.insert(graphs_params.begin() + position, defaultMap(getGraphDescriptors()));
    transformations_params.insert(transformations_params.begin() + 2 * position, 2, transformation);
    graph_ids.insert(graph_ids.begin() + position, static_cast<std::uint32_t>(graphID));

    if (position > 0)
        setEndTransformationParams(position - 1, getEndTransformationParams(position - 1));
    if (position + 1 < size())
        setStartTransformationParams(position + 1, getStartTransformationParams(position + 1));
}

void GraphExtrusionInput::removeGraphID(int section)
{
    if (section < 0 || section >= size())
        return;
    graph_ids.erase(graph_ids.begin() + section);
    graphs_params.erase(graphs_params.begin() + section);
    transformations_params.erase(transformations_params.begin() + 2 * section,
                                 transformations_params.begin() + 2 * section + 2);
    if (section > 0)
        setEndTransformationParams(section - 1, getEndTransformationParams(section - 1));
    if (graph_ids.empty())
        transformations_params.clear();
}

void GraphExtrusionInput::setGraphID(int graphID, int section)
{
    if (graphID < 0 || section < 0 || section >= size())
        return;
    graph_ids[section] = static_cast<std::uint32_t>(graphID);
}

void GraphExtrusionInput::swapGraphIDs(int a, int b)
{
    if (a < 0 || b < 0 || a >= size() || b >= size())
        return;
    std::swap(graph_ids[a], graph_ids[b]);
    std::swap(graphs_params[a], graphs_params[b]);
}

boost::shared_ptr<GraphExtrusionInput> GraphExtrusionInput::generateSubdivided() const
{
    auto out = boost::make_shared<GraphExtrusionInput>();
    const ParameterMap defaults = defaultMap(getTransformationDescriptors());
    for (int a = 0; a < size(); ++a)
    {
        const ParameterMap& section = graphs_params[a];
        // The panel allows at most 1000; a stored or scripted map may hold
        // anything, and each layer becomes a level of the boundary mesh.
        const int subs = std::min(mapSubdivisions(section), maxSubdivisions);
        double extrusion = 0.0;
        get_param("extrusion", section, extrusion);

        ParameterMap layer = section;
        layer["subs"] = 1;
        if (subs > 0)
            layer["extrusion"] = extrusion / subs;
        const ParameterMap start = getStartTransformationParams(a);
        const ParameterMap end = getEndTransformationParams(a);

        for (int i = 0; i < subs; ++i)
        {
            const int c = out->size();
            out->insertGraphID(static_cast<int>(graph_ids[a]), c);
            out->setStartTransformationParams(c, i == 0 ? start : defaults);
            out->setEndTransformationParams(c, i + 1 < subs ? defaults : end);
            out->setGraphParams(c, layer);
        }
    }
    return out;
}

} // namespace ci::geometry
