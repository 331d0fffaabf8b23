#include "parameter/Descriptors.h"

#include "StringUtils.h"
#include "parameter/Parameters.h"

#include <wx/gdicmn.h>

#include <algorithm>

namespace ci
{

ParameterMap emptyParameterMap;

namespace
{

const char* const bindKey = "bind";
const char* const typeKey = "type";
const char* const descriptorNameKey = "__descriptor_name__";

using DefinitionsDictionary = std::map<std::string, std::map<std::string, std::vector<ParameterMap>>>;

// Filled during start-up only; read-only once task threads exist.
DefinitionsDictionary& definitionsDictionary()
{
    static DefinitionsDictionary dictionary;
    return dictionary;
}

using PathIterator = std::vector<std::string>::const_iterator;

ParameterMapVector subDescriptorsByPath(const ParameterMapVector& descriptors, PathIterator first,
                                        PathIterator last)
{
    if (first == last)
        return descriptors;
    for (int i = 0; i < descriptors.size(); ++i)
    {
        const ParameterMap& descriptor = descriptors.get(i);
        if (has_param(bindKey, descriptor) && descriptorText(descriptor, bindKey) == *first)
            return subDescriptorsByPath(getParameterSubDefinitions(descriptor), first + 1, last);
    }
    return ParameterMapVector();
}

template <class Vector, class Predicate> void eraseIf(Vector& vector, Predicate predicate)
{
    vector.erase(std::remove_if(vector.begin(), vector.end(), predicate), vector.end());
}

bool matchesForErase(const ParameterMap& descriptor, const std::string& bind, const std::string& descriptorName)
{
    if (!has_param(bindKey, descriptor) || descriptorText(descriptor, bindKey) != bind)
        return false;
    return descriptorName.empty() || !has_param(descriptorNameKey, descriptor) ||
           descriptorText(descriptor, descriptorNameKey) == descriptorName;
}

} // namespace

std::string descriptorText(const ParameterMap& descriptor, const char* key)
{
    std::string text;
    get_param(key, descriptor, text);
    return text;
}

int getDescriptorByBind(const std::string& bind, const std::vector<ParameterMap>& descriptors)
{
    for (std::size_t i = 0; i < descriptors.size(); ++i)
        if (has_param(bindKey, descriptors[i]) && descriptorText(descriptors[i], bindKey) == bind)
            return static_cast<int>(i);
    return -1;
}

int getDescriptorByDID(const std::string& descriptorName, const std::vector<ParameterMap>& descriptors)
{
    for (std::size_t i = 0; i < descriptors.size(); ++i)
        if (has_param(descriptorNameKey, descriptors[i]) &&
            descriptorText(descriptors[i], descriptorNameKey) == descriptorName)
            return static_cast<int>(i);
    return -1;
}

ParameterMapVector getSubDescriptorsByBindPath(const ParameterMapVector& descriptors,
                                               const std::vector<std::string>& path,
                                               const std::string& /*descriptorName*/)
{
    return subDescriptorsByPath(descriptors, path.begin(), path.end());
}

const ParameterMap* getDescriptorByBindPath(const std::vector<ParameterMap>& descriptors,
                                            const std::vector<std::string>& path,
                                            const std::string& /*descriptorName*/)
{
    if (path.empty())
        return nullptr;
    const ParameterMapVector parent = subDescriptorsByPath(descriptors, path.begin(), path.end() - 1);
    for (int i = 0; i < parent.size(); ++i)
    {
        const ParameterMap* descriptor = parent.getMapPointer(i);
        if (descriptor && has_param(bindKey, *descriptor) && descriptorText(*descriptor, bindKey) == path.back())
            return descriptor;
    }
    return nullptr;
}

void eraseDescriptorByBind(const std::string& bind, const ParameterMapVector& descriptors,
                           const std::string& descriptorName)
{
    if (auto* maps = descriptors.mapVector())
    {
        eraseIf(*maps, [&](const ParameterMap& d) { return matchesForErase(d, bind, descriptorName); });
    }
    else if (auto* values = descriptors.anyVector())
    {
        eraseIf(*values, [&](const boost::any& value) {
            const auto* d = boost::any_cast<ParameterMap>(&value);
            return d && matchesForErase(*d, bind, descriptorName);
        });
    }
}

void eraseDescriptorByBindPath(const ParameterMapVector& descriptors, const std::vector<std::string>& path,
                               const std::string& descriptorName)
{
    if (path.empty())
        return;
    const ParameterMapVector parent = subDescriptorsByPath(descriptors, path.begin(), path.end() - 1);
    eraseDescriptorByBind(path.back(), parent, descriptorName);
}

bool insertDescriptorByBindPath(const ParameterMapVector& descriptors, const ParameterMap& descriptor,
                                const std::vector<std::string>& path, int position,
                                const std::string& /*descriptorName*/)
{
    if (path.empty())
        return false;
    const ParameterMapVector target = subDescriptorsByPath(descriptors, path.begin(), path.end());
    if (target.empty())
        return false;
    target.insert(descriptor, position);
    return true;
}

void addDescriptorAndParam(std::vector<ParameterMap>& descriptors, ParameterMap& map, const std::wstring& name,
                           const std::string& bind, const std::string& type, const std::wstring& unit,
                           const std::wstring& format, const boost::any& value)
{
    ParameterMap descriptor;
    descriptor["name"] = name;
    descriptor["bind"] = bind;
    descriptor["__tag__"] = bind;
    descriptor["type"] = type;
    descriptor["unit"] = unit;
    descriptor["format"] = format;
    descriptor["default"] = value;
    descriptors.push_back(std::move(descriptor));
    map[bind] = value;
}

ParameterMapVector getParameterSubDefinitions(const ParameterMap& descriptor, bool* found)
{
    if (found)
        *found = false;

    const std::pair<std::string, std::string>* reference = nullptr;
    if (get_param("parameter_map_ref", descriptor, reference))
    {
        const DefinitionsDictionary& dictionary = definitionsDictionary();
        const auto first = dictionary.find(reference->first);
        if (first == dictionary.end())
            return ParameterMapVector();
        const auto second = first->second.find(reference->second);
        if (second == first->second.end())
            return ParameterMapVector();
        if (found)
            *found = true;
        return ParameterMapVector(second->second);
    }

    auto it = descriptor.find("parameter_map");
    if (it == descriptor.end())
        it = descriptor.find("grid_cols");
    if (it == descriptor.end())
        return ParameterMapVector();
    ParameterMapVector view(it->second);
    if (view.mapVector() || view.anyVector())
    {
        if (found)
            *found = true;
        return view;
    }
    return ParameterMapVector();
}

void addParameterDictionaryEntry(const std::pair<std::string, std::string>& names,
                                 const std::vector<ParameterMap>& descriptors)
{
    definitionsDictionary()[names.first][names.second] = descriptors;
}

bool parameterIsMapType(const std::string& type)
{
    return type == "parameter_map" || type == "multi_map";
}

void getDescriptorChoices(const ParameterMap& descriptor, ChoiceList& choices)
{
    const ChoiceList* wide = nullptr;
    if (get_param("choices", descriptor, wide))
    {
        choices = *wide;
        return;
    }
    const std::vector<std::pair<std::string, std::string>>* narrow = nullptr;
    if (get_param("choices", descriptor, narrow))
    {
        choices.resize(narrow->size());
        for (std::size_t i = 0; i < narrow->size(); ++i)
        {
            UTF8ToWString((*narrow)[i].first, choices[i].first);
            choices[i].second = (*narrow)[i].second;
        }
    }
}

math::vec2<int> getDescriptorSize(const ParameterMap& descriptor)
{
    wxSize size;
    if (get_param("size", descriptor, size))
        return {size.GetWidth(), size.GetHeight()};
    math::vec2<int> vec(-1, -1);
    get_param("size", descriptor, vec);
    return vec;
}

const std::map<std::string, std::string>& getParametersDisplayTypeMap()
{
    static const std::map<std::string, std::string> table = {
        {"gained_color", "Color"},
        {"image_texture", "Texture"},
        {"irregular_spectrum", "Irregular spectrum"},
    };
    return table;
}

void getParametersDisplayTypeName(std::string& type)
{
    const auto& table = getParametersDisplayTypeMap();
    const auto it = table.find(type);
    if (it != table.end())
        type = it->second;
}

bool makeDefault(ParameterMap& map, const ParameterMapVector& descriptors, bool keepExisting, bool recurse)
{
    if (!keepExisting)
        map.clear();

    std::map<std::string, std::set<std::string>> alternativesOfBind;
    for (int i = 0; i < descriptors.size(); ++i)
    {
        const ParameterMap& d = descriptors.get(i);
        if (descriptorText(d, typeKey) == "parameter_map")
            alternativesOfBind[descriptorText(d, bindKey)].insert(descriptorText(d, descriptorNameKey));
    }

    static const std::set<std::string> none;
    bool wrote = false;
    for (int i = 0; i < descriptors.size(); ++i)
    {
        const ParameterMap& d = descriptors.get(i);
        const auto names = alternativesOfBind.find(descriptorText(d, bindKey));
        const std::set<std::string>& alternatives = names == alternativesOfBind.end() ? none : names->second;
        wrote = makeDefault(map, d, keepExisting, alternatives, recurse) || wrote;
    }
    return wrote;
}

bool makeDefault(ParameterMap& map, const ParameterMap& descriptor, bool keepExisting,
                 const std::set<std::string>& alternativeNames, bool recurse)
{
    const std::string bind = descriptorText(descriptor, bindKey);
    const std::string type = descriptorText(descriptor, typeKey);

    if (!parameterIsMapType(type))
    {
        const auto def = descriptor.find("default");
        if (def == descriptor.end() || (keepExisting && map.find(bind) != map.end()))
            return false;
        map[bind] = def->second;
        return true;
    }
    if (!recurse)
        return false;

    ParameterMap nested;
    if (const ParameterMap* existing = pparam(bind.c_str(), map))
        nested = *existing;
    // The alternative the stored map names, read before filling: without keep
    // the fill clears the map, and the first alternative must still own it.
    const std::string nestedName = descriptorText(nested, descriptorNameKey);
    const std::string ownName = descriptorText(descriptor, descriptorNameKey);

    bool nestedWrote = false;
    if (type != "multi_map")
        nestedWrote = makeDefault(nested, getParameterSubDefinitions(descriptor), keepExisting, true);

    // A nested map that belongs to another alternative of this bind is left to
    // that alternative; one marked with a name no alternative carries is taken over.
    bool write = false;
    if (nestedWrote && nestedName == ownName)
        write = true;
    else if (nestedName.empty())
        write = true;
    else if (nestedName == ownName)
        write = false;
    else
        write = alternativeNames.count(nestedName) == 0;

    if (!write)
        return false;
    nested[descriptorNameKey] = ownName;
    map[bind] = std::move(nested);
    return true;
}

void makeReadOnly(ParameterMap& descriptor)
{
    const std::string type = descriptorText(descriptor, typeKey);
    if (parameterIsMapType(type))
    {
        makeReadOnly(getParameterSubDefinitions(descriptor));
    }
    else if (type == "parameter_vector")
    {
        if (ParameterMap* item = pparam("parameter_map", descriptor))
            makeReadOnly(*item);
    }
    descriptor["read_only"] = true;
}

void makeReadOnly(const ParameterMapVector& descriptors)
{
    for (int i = 0; i < descriptors.size(); ++i)
        if (ParameterMap* d = descriptors.getMapPointer(i))
            makeReadOnly(*d);
}

void groupDescriptorsByBind(const ParameterMapVector& descriptors, std::vector<std::vector<int>>& groups)
{
    groups.clear();
    std::map<std::string, int> groupOfBind;
    for (int i = 0; i < descriptors.size(); ++i)
    {
        const int group = groupDescriptorsByBind(descriptors.get(i), groups, groupOfBind);
        groups[static_cast<std::size_t>(group)].push_back(i);
    }
}

int groupDescriptorsByBind(const ParameterMap& descriptor, std::vector<std::vector<int>>& groups,
                           std::map<std::string, int>& groupOfBind)
{
    const std::string bind = descriptorText(descriptor, bindKey);
    const auto it = groupOfBind.find(bind);
    if (it != groupOfBind.end())
        return it->second;
    groups.emplace_back();
    const int group = static_cast<int>(groups.size()) - 1;
    groupOfBind.emplace(bind, group);
    return group;
}

int getActiveDescriptorID(const ParameterMapVector& descriptors, const std::vector<int>& group,
                          const ParameterMap& map)
{
    if (group.empty())
        return -1;
    if (group.size() < 2)
        return group.front();

    const std::string bind = descriptorText(descriptors.get(group.front()), bindKey);
    const auto value = map.find(bind);
    std::string activeName;
    if (value != map.end())
        if (const auto* nested = boost::any_cast<ParameterMap>(&value->second))
            activeName = descriptorText(*nested, descriptorNameKey);

    for (const int index : group)
    {
        const ParameterMap& d = descriptors.get(index);
        if (parameterIsMapType(descriptorText(d, typeKey)))
        {
            if (has_param(descriptorNameKey, d) && descriptorText(d, descriptorNameKey) == activeName)
                return index;
            continue;
        }
        const auto def = d.find("default");
        if (value != map.end() && def != d.end() && value->second.type() == def->second.type())
            return index;
    }
    return group.front();
}

void getActiveDescriptorIDs(const ParameterMapVector& descriptors, const std::vector<std::vector<int>>& groups,
                            const ParameterMap& map, std::vector<int>& active)
{
    active.clear();
    for (const auto& group : groups)
        active.push_back(getActiveDescriptorID(descriptors, group, map));
}

} // namespace ci
