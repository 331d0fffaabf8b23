/*
 * Turns the parameter maps of a condensation simulation into XML elements under a node the caller
 * supplies. The minima come straight from the result map; the humidity type, the months and the
 * simulation time come from the "boundary" map inside "advanced_results". One index, the main
 * coupling, selects both the humidity type and the months. Small lookup helpers return null for a
 * bad index or a value of another type, and the callers turn that null into an omitted or empty
 * element. The two export entries do no work.
 */
#include "EdilclimaExport.h"

#include "EdilclimaXml.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <tinyxml2.h>

#include <vector>

namespace Veltrin
{

namespace
{

using Values = std::vector<boost::any>;

// One byte per character, its low eight bits: Latin-1 for characters up to U+00FF.
std::string lowBytes(const std::wstring& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t c : text)
        bytes.push_back(static_cast<char>(static_cast<unsigned char>(static_cast<unsigned long>(c) & 0xFFu)));
    return bytes;
}

tinyxml2::XMLElement* appendText(tinyxml2::XMLDocument& document, tinyxml2::XMLNode* parent,
                                 const std::string& name, const std::string& text)
{
    tinyxml2::XMLElement* element = document.NewElement(name.c_str());
    // The document owns every node it creates, and tinyxml2 links a node only into the document
    // that made it, so `parent` must belong to `document`.
    parent->InsertEndChild(element);
    element->InsertEndChild(document.NewText(text.c_str()));
    return element;
}

const ci::ParameterMap* mapAt(const Values& values, int index)
{
    // Callers start their indices at -1 for "not found"; the sign test turns that into null before
    // the cast to an unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= values.size())
        return nullptr;
    // The pointer form of any_cast gives null for another type instead of throwing. The result
    // points into `values` and is valid only while that vector is unchanged.
    return boost::any_cast<ci::ParameterMap>(&values[static_cast<std::size_t>(index)]);
}

const Values* valuesOf(const ci::ParameterMap& map, const char* key)
{
    const Values* values = nullptr;
    return ci::get_param(key, map, values) ? values : nullptr;
}

// The display name of the humidity type of the internal boundary of coupling k.
bool internalHumidityName(const ci::ParameterMap& boundary, const Values& boundaries, int k,
                          std::wstring& name)
{
    const Values* ids = valuesOf(boundary, "monthly_couplings_ids");
    const ci::ParameterMap* couple = ids ? mapAt(*ids, k) : nullptr;
    if (!couple)
        return false;
    // The lookup takes two steps: entry k of the couplings names a boundary by index, and that
    // boundary holds the humidity key. With "internal" = 2 in entry k, boundaries[2] is read;
    // without "internal" the -1 ends in false.
    int internal = -1;
    ci::get_param("internal", *couple, internal);
    const ci::ParameterMap* entry = mapAt(boundaries, internal);
    const ci::ParameterMap* value = nullptr;
    std::string humidityType;
    if (!entry || !ci::get_param("value", *entry, value) ||
        !ci::get_param("humidity_type", *value, humidityType))
        return false;
    // The results store the key, while the exchange element carries the display text, so the pairs
    // are searched from key to display. An unlisted key gives no name.
    for (const auto& [display, key] : ci::heat_conduction_2d::Boundary::getHumidityTypePairs())
        if (key == humidityType)
        {
            name = display;
            return true;
        }
    return false;
}

void appendMonth(tinyxml2::XMLDocument& document, tinyxml2::XMLElement* coupling,
                 const ci::ParameterMap& month)
{
    // Element name on the left, key in the month map on the right; they differ, as in "i_t_min"
    // read from "ti_min". The array order is the order of the calls that add the elements.
    static const std::pair<const char*, const char*> columns[] = {
        {"i_t", "internal_t"}, {"e_t", "external_t"}, {"i_pv", "internal_pv"}, {"e_pv", "external_pv"},
        {"i_h", "internal_h"}, {"e_h", "external_h"}, {"i_t_min", "ti_min"},   {"frsi_min", "frsi_min"}};
    std::wstring name;
    ci::get_param("month", month, name);
    appendText(document, coupling, "m", lowBytes(name));
    for (const auto& [element, key] : columns)
    {
        // Starts at 0.0 and is passed on whether or not the month has the key, so a gap in the
        // data does not shift the columns after it.
        double value = 0.0;
        ci::get_param(key, month, value);
        xml::addSubElementDouble(&document, coupling, element, value);
    }
}

void appendCoupling(tinyxml2::XMLDocument& document, tinyxml2::XMLNode* parent, const std::string& suffix,
                    const ci::ParameterMap& coupling)
{
    // tinyxml2 copies the name, so the temporary string may end with this statement. The element
    // is inserted before any month is read and stays, empty, when there are none.
    tinyxml2::XMLElement* element = document.NewElement(("main_coupling" + suffix).c_str());
    parent->InsertEndChild(element);
    // The solver stores the months as maps; values holding maps are read as well.
    if (const std::vector<ci::ParameterMap>* months = nullptr; ci::get_param("value", coupling, months))
    {
        for (const ci::ParameterMap& month : *months)
            appendMonth(document, element, month);
    }
    else if (const Values* values = valuesOf(coupling, "value"))
    {
        for (const boost::any& value : *values)
            if (const ci::ParameterMap* month = boost::any_cast<ci::ParameterMap>(&value))
                appendMonth(document, element, *month);
    }
}

} // namespace

void exportCondensationSimulationResults(const ci::ParameterMap& results, const std::string& suffix,
                                         const boost::shared_ptr<tinyxml2::XMLDocument>& document,
                                         tinyxml2::XMLNode* parent)
{
    if (!document || !parent)
        return;
    static const std::pair<const char*, const char*> minima[] = {{"frsi_min", "frsi_min"},
                                                                 {"min_sim_frsi", "min_sim_frsi"},
                                                                 {"simulated_tsi_min", "tsi_min"},
                                                                 {"te_min", "te_min"}};
    // These need no "advanced_results", so they are written before that map is looked up. With the
    // suffix "_1", "tsi_min" goes into "simulated_tsi_min_1".
    for (const auto& [element, key] : minima)
    {
        const auto found = results.find(key);
        if (found == results.end())
            continue;
        // Only a stored double matches; an int or float under the same key leaves the element out.
        if (const double* value = boost::any_cast<double>(&found->second))
            appendText(*document, parent, element + suffix, xml::formatFixed6(*value));
    }

    const ci::ParameterMap* advanced = nullptr;
    const ci::ParameterMap* boundary = nullptr;
    // The order matters: `advanced` may be dereferenced only after the first lookup has succeeded.
    if (!ci::get_param("advanced_results", results, advanced) ||
        !ci::get_param("boundary", *advanced, boundary))
        return;

    if (const Values* boundaries = valuesOf(*boundary, "boundaries_vec"))
    {
        int k = -1;
        ci::get_param("int_ext_couple", *boundary, k);
        const Values* ids = valuesOf(*boundary, "monthly_couplings_ids");
        // Without a stored choice a single coupling is the main one. With two or more, k stays -1
        // and both range checks below fail, so neither humidity type nor months are written.
        if (k == -1 && ids && ids->size() == 1)
            k = 0;
        if (ids && k >= 0 && static_cast<std::size_t>(k) < ids->size())
            if (std::wstring name; internalHumidityName(*boundary, *boundaries, k, name))
                appendText(*document, parent, "int_h_type" + suffix, lowBytes(name));
        const Values* couplings = valuesOf(*boundary, "monthly_couplings");
        if (couplings && k >= 0 && static_cast<std::size_t>(k) < couplings->size())
        {
            // An entry that is in range but is no map still gets its "main_coupling" element,
            // without months. Being a named constant of the same type, it lets the conditional
            // below bind by reference without copying a map.
            static const ci::ParameterMap none;
            const ci::ParameterMap* coupling = mapAt(*couplings, k);
            appendCoupling(*document, parent, suffix, coupling ? *coupling : none);
        }
    }

    std::wstring time;
    if (ci::get_param("simulation_time_readable", *boundary, time) && !time.empty())
        appendText(*document, parent, "simulation_time" + suffix, lowBytes(time));
}

bool exportEdilclima(const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>&,
                     const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>>&,
                     GLCanvas*, const boost::shared_ptr<ViewsGUIManager>&)
{
    // No argument is touched, so null pointers are acceptable here.
    return false;
}

bool exportEdilclimaZip(
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>&,
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>>&, GLCanvas*,
    const boost::shared_ptr<ViewsGUIManager>&, const std::string&)
{
    return false;
}

} // namespace Veltrin
