#include "parameter/ParameterComparison.h"

#include "StringUtils.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <cstdio>

namespace ci
{

namespace
{

namespace hc2d = heat_conduction_2d;

template <class T> const T* as(const boost::any& value)
{
    return boost::any_cast<T>(&value);
}

template <class T> bool sameValue(const boost::any& a, const boost::any& b)
{
    const T* x = as<T>(a);
    const T* y = as<T>(b);
    return x && y && *x == *y;
}

template <class T> bool sameNumberOrBothNaN(const boost::any& a, const boost::any& b)
{
    const T* x = as<T>(a);
    const T* y = as<T>(b);
    return x && y && (*x == *y || (std::isnan(*x) && std::isnan(*y)));
}

template <class T> bool sameObject(const boost::any& a, const boost::any& b)
{
    const auto* x = as<boost::shared_ptr<T>>(a);
    const auto* y = as<boost::shared_ptr<T>>(b);
    return x && y && *x && x->get() == y->get();
}

bool textOf(const boost::any& value, std::wstring& text)
{
    if (const auto* wide = as<std::wstring>(value))
    {
        text = *wide;
        return true;
    }
    if (const auto* narrow = as<std::string>(value))
    {
        UTF8ToWString(*narrow, text);
        return true;
    }
    return false;
}

bool equalText(const boost::any& a, const boost::any& b)
{
    std::wstring x;
    std::wstring y;
    return textOf(a, x) && textOf(b, y) && x == y;
}

bool equalMaps(const boost::any& a, const boost::any& b, const ParameterMap& descriptor, bool multi)
{
    const auto* x = as<ParameterMap>(a);
    const auto* y = as<ParameterMap>(b);
    if (!x || !y)
        return false;
    const char* nameKey = "__descriptor_name__";
    if (has_param(nameKey, *x) && has_param(nameKey, *y) &&
        descriptorText(*x, nameKey) != descriptorText(*y, nameKey))
        return false;
    return ci::equal(*x, *y, getParameterSubDefinitions(descriptor), multi);
}

bool equalGrids(const boost::any& a, const boost::any& b, const ParameterMap& descriptor)
{
    const ParameterMapVector x(a);
    const ParameterMapVector y(b);
    if ((!x.mapVector() && !x.anyVector()) || (!y.mapVector() && !y.anyVector()) || x.size() != y.size())
        return false;
    const ParameterMapVector columns("grid_cols", descriptor);
    for (int i = 0; i < x.size(); ++i)
        if (!ci::equal(x.get(i), y.get(i), columns, false))
            return false;
    return true;
}

// The items of a "parameter_vector": every element must hold a map.
bool vectorItems(const boost::any& value, std::vector<const ParameterMap*>& items)
{
    if (const auto* maps = as<std::vector<ParameterMap>>(value))
    {
        for (const auto& map : *maps)
            items.push_back(&map);
        return true;
    }
    if (const auto* values = as<std::vector<boost::any>>(value))
    {
        for (const auto& element : *values)
        {
            const auto* map = as<ParameterMap>(element);
            if (!map)
                return false;
            items.push_back(map);
        }
        return true;
    }
    return false;
}

bool equalParameterVectors(const boost::any& a, const boost::any& b, const ParameterMap& descriptor)
{
    const ParameterMap* itemDescriptor = pparam("parameter_map", descriptor);
    if (!itemDescriptor)
        return false;
    std::vector<const ParameterMap*> x;
    std::vector<const ParameterMap*> y;
    if (!vectorItems(a, x) || !vectorItems(b, y) || x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!comapareVectorItem(*x[i], *y[i], *itemDescriptor))
            return false;
    return true;
}

bool equalPlots(const boost::any& a, const boost::any& b)
{
    const auto* x = as<ParameterMap>(a);
    const auto* y = as<ParameterMap>(b);
    if (!x || !y)
        return false;
    const int* seedX = nullptr;
    const int* seedY = nullptr;
    if (get_param("__seed__", *x, seedX) && get_param("__seed__", *y, seedY) && *seedX == *seedY)
        return true;
    return &a == &b;
}

bool equalSectionLineResults(const boost::any& a, const boost::any& b)
{
    return sameObject<hc2d::SectionElementResultsInput>(a, b) ||
           sameObject<hc2d::SectionElementResultsInputGlaser13788>(a, b) ||
           sameObject<hc2d::SectionElementResultsInputGlaserSimulation>(a, b) ||
           sameObject<hc2d::SectionElementResultsInputSample>(a, b);
}

bool equalVec2(const boost::any& a, const boost::any& b)
{
    return sameValue<math::vec2<float>>(a, b);
}

bool equalVec3(const boost::any& a, const boost::any& b)
{
    return sameValue<math::vec3<float>>(a, b);
}

bool equalColors(const boost::any& a, const boost::any& b)
{
    const auto* x = as<math::vec4<float>>(a);
    const auto* y = as<math::vec4<float>>(b);
    return x && y && x->x == y->x && x->y == y->y && x->z == y->z;
}

bool sameAnyValue(const boost::any& a, const boost::any& b);

bool sameAnyList(const std::vector<boost::any>& x, const std::vector<boost::any>& y)
{
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!sameAnyValue(x[i], y[i]))
            return false;
    return true;
}

bool sameMapList(const std::vector<ParameterMap>& x, const std::vector<ParameterMap>& y)
{
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!sameParameterMaps(x[i], y[i]))
            return false;
    return true;
}

bool sameAnyValue(const boost::any& a, const boost::any& b)
{
    if (a.type() != b.type())
        return false;
    if (const auto* x = as<ParameterMap>(a))
        return sameParameterMaps(*x, *as<ParameterMap>(b));
    if (const auto* x = as<std::vector<boost::any>>(a))
        return sameAnyList(*x, *as<std::vector<boost::any>>(b));
    if (const auto* x = as<std::vector<ParameterMap>>(a))
        return sameMapList(*x, *as<std::vector<ParameterMap>>(b));
    if (a.type() == typeid(double))
        return sameNumberOrBothNaN<double>(a, b);
    if (a.type() == typeid(float))
        return sameNumberOrBothNaN<float>(a, b);
    if (a.type() == typeid(std::string))
        return sameValue<std::string>(a, b);
    if (a.type() == typeid(std::wstring))
        return sameValue<std::wstring>(a, b);
    if (a.type() == typeid(int))
        return sameValue<int>(a, b);
    if (a.type() == typeid(bool))
        return sameValue<bool>(a, b);
    if (a.type() == typeid(unsigned))
        return sameValue<unsigned>(a, b);
    if (a.type() == typeid(long))
        return sameValue<long>(a, b);
    if (a.type() == typeid(long long))
        return sameValue<long long>(a, b);
    if (a.type() == typeid(math::vec2<float>))
        return sameValue<math::vec2<float>>(a, b);
    if (a.type() == typeid(math::vec2<double>))
        return sameValue<math::vec2<double>>(a, b);
    if (a.type() == typeid(math::vec2<int>))
        return sameValue<math::vec2<int>>(a, b);
    if (a.type() == typeid(math::vec3<float>))
        return sameValue<math::vec3<float>>(a, b);
    if (a.type() == typeid(math::vec3<double>))
        return sameValue<math::vec3<double>>(a, b);
    if (a.type() == typeid(math::vec4<float>))
        return sameValue<math::vec4<float>>(a, b);
    if (a.type() == typeid(std::vector<std::wstring>))
        return sameValue<std::vector<std::wstring>>(a, b);
    if (a.type() == typeid(std::vector<std::string>))
        return sameValue<std::vector<std::string>>(a, b);
    if (a.type() == typeid(std::vector<double>))
        return sameValue<std::vector<double>>(a, b);
    if (a.type() == typeid(std::vector<int>))
        return sameValue<std::vector<int>>(a, b);
    return true;
}

} // namespace

bool sameParameterMaps(const ParameterMap& a, const ParameterMap& b)
{
    if (a.size() != b.size())
        return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
        if (x->first != y->first || !sameAnyValue(x->second, y->second))
            return false;
    return true;
}

bool equal(const boost::any& a, const boost::any& b, const ParameterMap& descriptor)
{
    const std::string type = descriptorText(descriptor, "type");
    if (type == "string")
        return equalText(a, b);
    if (a.type() != b.type())
        return false;

    if (type == "parameter_map")
        return equalMaps(a, b, descriptor, false);
    if (type == "multi_map")
        return equalMaps(a, b, descriptor, true);
    if (type == "file")
        return sameValue<std::string>(a, b) || sameValue<std::wstring>(a, b);
    if (type == "float")
        return sameNumberOrBothNaN<float>(a, b);
    if (type == "double")
        return sameNumberOrBothNaN<double>(a, b);
    if (type == "int")
        return sameValue<int>(a, b);
    if (type == "bool")
        return sameValue<bool>(a, b) || sameValue<int>(a, b);
    if (type == "point2" || type == "vec2")
        return equalVec2(a, b);
    if (type == "vec3")
        return equalVec3(a, b);
    if (type == "color")
        return equalColors(a, b);
    if (type == "choice")
        return sameValue<std::string>(a, b);
    if (type == "separator")
        return true;
    if (type == "string_list")
        return sameValue<std::vector<std::wstring>>(a, b);
    if (type == "grid")
        return equalGrids(a, b, descriptor);
    if (type == "parameter_vector")
        return equalParameterVectors(a, b, descriptor);
    if (type == "plot")
        return equalPlots(a, b);
    if (type == "section_line_result_dlg")
        return equalSectionLineResults(a, b);
    if (type == "hc2d_dynamic_lag_result_dlg")
        return sameObject<hc2d::DynamicLagResults>(a, b);
    // "irregular_spectrum", "gained_color", "blackbody" and unknown types.
    return false;
}

bool equal(const ParameterMap& a, const ParameterMap& b, const ParameterMapVector& descriptors, bool multi)
{
    std::vector<std::string> postfixes;
    generateMultimapPostfixes(a, b, multi, postfixes);
    for (int i = 0; i < descriptors.size(); ++i)
        if (!ci::equal(a, b, descriptors.get(i), postfixes))
            return false;
    return true;
}

bool equal(const ParameterMap& a, const ParameterMap& b, const ParameterMap& descriptor,
           const std::vector<std::string>& postfixes)
{
    const std::string bind = descriptorText(descriptor, "bind");
    for (const auto& postfix : postfixes)
    {
        const std::string key = bind + postfix;
        const auto x = a.find(key);
        const auto y = b.find(key);
        const bool inA = x != a.end();
        const bool inB = y != b.end();
        if (inA != inB)
            return false;
        if (inA && !ci::equal(x->second, y->second, descriptor))
            return false;
    }
    return true;
}

void generateMultimapPostfixes(const ParameterMap& a, const ParameterMap& b, bool multi,
                               std::vector<std::string>& postfixes)
{
    postfixes.assign(1, std::string());
    if (!multi)
        return;
    const std::size_t n = std::max(a.size(), b.size());
    postfixes.reserve(n + 1);
    char buffer[16];
    for (std::size_t i = 1; i <= n; ++i)
    {
        std::snprintf(buffer, sizeof buffer, " %i", static_cast<int>(i));
        postfixes.emplace_back(buffer);
    }
}

bool comapareVectorItem(const ParameterMap& x, const ParameterMap& y, const ParameterMap& itemDescriptor)
{
    const auto nameX = x.find("name");
    const auto nameY = y.find("name");
    if (nameX == x.end() || nameY == y.end())
        return false;
    if (!sameValue<std::wstring>(nameX->second, nameY->second) &&
        !sameValue<std::string>(nameX->second, nameY->second))
        return false;
    const auto valueX = x.find("value");
    const auto valueY = y.find("value");
    if (valueX == x.end() || valueY == y.end())
        return false;
    return ci::equal(valueX->second, valueY->second, itemDescriptor);
}

bool equal(const ParameterMapVector& first, const ParameterMapVector& second)
{
    if (first.size() != second.size())
        return false;
    for (int i = 0; i < first.size(); ++i)
    {
        const ParameterMap& x = first.get(i);
        const ParameterMap& y = second.get(i);
        const std::string type = descriptorText(x, "type");
        if (type != descriptorText(y, "type"))
            return false;
        std::wstring nameX;
        std::wstring nameY;
        get_param("name", x, nameX);
        get_param("name", y, nameY);
        if (nameX != nameY)
            return false;
        bool visibleX = true;
        bool visibleY = true;
        get_param("visible", x, visibleX);
        get_param("visible", y, visibleY);
        if (visibleX != visibleY)
            return false;
        if (parameterIsMapType(type) &&
            !ci::equal(getParameterSubDefinitions(x), getParameterSubDefinitions(y)))
            return false;
    }
    return true;
}

} // namespace ci
