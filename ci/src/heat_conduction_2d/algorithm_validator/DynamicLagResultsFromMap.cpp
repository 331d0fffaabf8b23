/*
 * Turns a script's result dictionary into a DynamicLagResults object by walking constant tables
 * that pair each map key with a pointer to the member it fills. makeDynamicLagResults reads the
 * top-level numbers and two colours, then runs readSubResult once per key prefix. Each number goes
 * through numberOf, which tries several stored types, and a failed read is passed over, so a
 * partial map still gives an object. Supporting another plain number means adding one table row
 * and no new code.
 */
#include "heat_conduction_2d/algorithm_validator/DynamicLagResultsFromMap.h"

#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>
#include <boost/type_traits/integral_constant.hpp>

#include <array>
#include <vector>

namespace ci::heat_conduction_2d
{

// Nested so that unity batches with other result files see no clash.
namespace
{
namespace lag_from_map
{

// boost::any_cast matches the exact stored type, so T must be the very type held: an int is not
// found as long long. The pointer form gives null on a mismatch instead of throwing, and out is
// then left alone. Integers beyond 2^53 are rounded to the nearest double.
template <class T> bool convertWide(const boost::any& value, double& out)
{
    if (const T* p = boost::any_cast<T>(&value))
    {
        out = static_cast<double>(*p);
        return true;
    }
    return false;
}

// The numeric reads of parameter maps, and the integer types that a script
// binding may produce beyond them.
bool numberOf(const boost::any& value, double& out)
{
    // The alternatives are tried in order and stop at the first match. signed char is listed by
    // itself because C++ treats it as a type distinct from char.
    return ci::get_param(value, out, boost::integral_constant<bool, true>()) ||
           convertWide<long long>(value, out) || convertWide<unsigned long long>(value, out) ||
           convertWide<signed char>(value, out);
}

void readNumber(const ParameterMap& map, const std::string& key, double& field)
{
    const auto it = map.find(key);
    if (it != map.end())
        numberOf(it->second, field);
}

void readColour(const ParameterMap& map, const char* key, math::vec4<float>& colour)
{
    ci::get_param(key, map, colour);
}

struct NumberField
{
    const char* key;
    double DynamicLagResults::*field;
};

// Keys and members do not share all their names: "u_attenuation" fills dynamic_u_attenuation and
// "y_11_mod" fills y_11_modulus. The array size must equal the number of rows, since a spare
// element would hold a null key.
constexpr std::array<NumberField, 10> resultFields{{
    {"dynamic_u_modulus", &DynamicLagResults::dynamic_u_modulus},
    {"dynamic_u_time_shift", &DynamicLagResults::dynamic_u_time_shift},
    {"u_attenuation", &DynamicLagResults::dynamic_u_attenuation},
    {"y_11_mod", &DynamicLagResults::y_11_modulus},
    {"y_11_arg", &DynamicLagResults::y_11_argument},
    {"y_22_mod", &DynamicLagResults::y_22_modulus},
    {"y_22_arg", &DynamicLagResults::y_22_argument},
    {"k_1", &DynamicLagResults::k_1},
    {"k_2", &DynamicLagResults::k_2},
    {"period_length", &DynamicLagResults::period_length},
}};

struct SubNumberField
{
    const char* suffix;
    double DynamicLagSubResults::*field;
};

// Suffixes are joined to a prefix at run time, so "z_11_" and "mod" give the key "z_11_mod".
constexpr std::array<SubNumberField, 10> subResultFields{{
    {"mod", &DynamicLagSubResults::z_modulus},
    {"arg", &DynamicLagSubResults::z_argument},
    {"in_t_max", &DynamicLagSubResults::in_t_max},
    {"in_t_max_time", &DynamicLagSubResults::in_t_max_time},
    {"in_qr_max", &DynamicLagSubResults::in_qr_max},
    {"in_qr_max_time", &DynamicLagSubResults::in_qr_max_time},
    {"ex_t_max", &DynamicLagSubResults::ex_t_max},
    {"ex_t_max_time", &DynamicLagSubResults::ex_t_max_time},
    {"ex_qr_min", &DynamicLagSubResults::ex_qr_min},
    {"ex_qr_min_time", &DynamicLagSubResults::ex_qr_min_time},
}};

struct SampleList
{
    const char* suffix;
    std::vector<double> DynamicLagSubResults::*field;
};

// The pointer array in readSubResult has the same fixed length of four, so the two must grow
// together.
constexpr std::array<SampleList, 4> sampleLists{{
    {"in_t_samples", &DynamicLagSubResults::in_t_samples},
    {"ex_t_samples", &DynamicLagSubResults::ex_t_samples},
    {"in_qr_samples", &DynamicLagSubResults::in_qr_samples},
    {"ex_qr_samples", &DynamicLagSubResults::ex_qr_samples},
}};

// The position decides the index in sub_results: 0 for "z_11_", 1 for "z_12_", 2 for "z_21_" and 3
// for "z_22_".
constexpr std::array<const char*, 4> subResultPrefixes{{"z_11_", "z_12_", "z_21_", "z_22_"}};

// Elements without a number are dropped, not replaced by zero, so {1, text, 3} becomes {1.0, 3.0}.
std::vector<double> numbersOf(const std::vector<boost::any>& values)
{
    std::vector<double> numbers;
    numbers.reserve(values.size());
    for (const boost::any& value : values)
    {
        double number = 0.0;
        if (numberOf(value, number))
            numbers.push_back(number);
    }
    return numbers;
}

void readSubResult(const ParameterMap& map, const std::string& prefix, DynamicLagSubResults& sub)
{
    for (const SubNumberField& f : subResultFields)
        readNumber(map, prefix + f.suffix, sub.*(f.field));

    // The four curves are drawn against one time axis: all of them or none.
    std::array<const std::vector<boost::any>*, 4> lists{};
    // The first pass only collects pointers into the map. Returning here leaves all four lists of
    // sub unassigned, while the single numbers read above stay.
    for (std::size_t i = 0; i < sampleLists.size(); ++i)
        if (!ci::get_param((prefix + sampleLists[i].suffix).c_str(), map, lists[i]))
            return;
    for (std::size_t i = 0; i < sampleLists.size(); ++i)
        sub.*(sampleLists[i].field) = numbersOf(*lists[i]);
}

} // namespace lag_from_map
} // namespace

boost::shared_ptr<DynamicLagResults> makeDynamicLagResults(const ParameterMap& map)
{
    using namespace lag_from_map;
    auto results = boost::make_shared<DynamicLagResults>();
    // Sized before the loop below, which takes references to the elements by index.
    results->sub_results.resize(subResultPrefixes.size());

    for (const NumberField& f : resultFields)
        readNumber(map, f.key, (*results).*(f.field));
    readColour(map, "internal_color", results->internal_color);
    readColour(map, "external_color", results->external_color);

    for (std::size_t k = 0; k < subResultPrefixes.size(); ++k)
        readSubResult(map, subResultPrefixes[k], results->sub_results[k]);
    return results;
}

} // namespace ci::heat_conduction_2d
