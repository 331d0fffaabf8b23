#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterVectorRows.h"

#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"

#include <string>

namespace TorviKastelworksWidgets
{

namespace
{

const ci::ParameterMap& rowOf(const boost::any& element)
{
    static const ci::ParameterMap none;
    const auto* row = boost::any_cast<ci::ParameterMap>(&element);
    return row != nullptr ? *row : none;
}

const std::wstring* rowName(const ci::ParameterMap& row)
{
    const std::wstring* name = nullptr;
    ci::get_param("name", row, name);
    return name;
}

const boost::any* rowValue(const ci::ParameterMap& row)
{
    const auto it = row.find("value");
    return it != row.end() ? &it->second : nullptr;
}

// The decimal text of 0 <= index < count, nothing else.
bool rowIndex(const std::string& key, size_t count, size_t& index)
{
    if (key.empty() || key.size() > 19 || (key.size() > 1 && key[0] == '0'))
        return false;
    size_t value = 0;
    for (char c : key)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<size_t>(c - '0');
    }
    if (value >= count)
        return false;
    index = value;
    return true;
}

} // namespace

bool sameVectorRows(const std::vector<boost::any>& shown, const std::vector<boost::any>& given,
                    const ci::ParameterMap& rowDescriptor)
{
    if (shown.size() != given.size())
        return false;
    for (size_t i = 0; i < shown.size(); ++i)
    {
        const ci::ParameterMap& a = rowOf(shown[i]);
        const ci::ParameterMap& b = rowOf(given[i]);
        const std::wstring* nameA = rowName(a);
        const std::wstring* nameB = rowName(b);
        if ((nameA == nullptr) != (nameB == nullptr) || (nameA != nullptr && *nameA != *nameB))
            return false;
        const boost::any* valueA = rowValue(a);
        const boost::any* valueB = rowValue(b);
        if (valueA != nullptr && valueB != nullptr && !ci::equal(*valueA, *valueB, rowDescriptor))
            return false;
    }
    return true;
}

void vectorRowDescriptors(const std::vector<boost::any>& rows, const ci::ParameterMap& rowDescriptor,
                          std::vector<ci::ParameterMap>& descriptors, ci::ParameterMap& values)
{
    descriptors.clear();
    values.clear();
    std::wstring baseName;
    ci::get_param("name", rowDescriptor, baseName);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const std::string key = std::to_string(i);
        ci::ParameterMap descriptor = rowDescriptor;
        descriptor["bind"] = key;
        if (const auto* row = boost::any_cast<ci::ParameterMap>(&rows[i]))
        {
            const std::wstring* own = rowName(*row);
            std::wstring name = baseName;
            if (own != nullptr && !own->empty())
                name = baseName.empty() ? *own : baseName + L" - " + *own;
            descriptor["name"] = name;
            if (const boost::any* value = rowValue(*row))
                values[key] = *value;
        }
        descriptors.push_back(std::move(descriptor));
    }
}

std::vector<boost::any> vectorRowValues(const ci::ParameterMap& panelValues)
{
    std::vector<boost::any> result(panelValues.size());
    for (const auto& [key, value] : panelValues)
    {
        size_t index = 0;
        if (rowIndex(key, result.size(), index))
            result[index] = value;
    }
    return result;
}

} // namespace TorviKastelworksWidgets
