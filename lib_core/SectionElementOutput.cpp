/*
 * Turns the profile found along an element's section line into named output values and into the
 * input record of an analysis. The predicates on the parameter map tell whether that line matters
 * for the element. generateSectionElementParams writes the transmittance keys and the layer table,
 * while initSectionElementAnalysisResults copies the same profile vectors into a record.
 * markUncrossedSectionLine has to run on an output map that is already filled, because it erases
 * keys the generator writes. In the layer table one index runs through the parallel vectors: the
 * first row is the boundary at the start, the last row the boundary at the end.
 */
#include "SectionElementOutput.h"

#include "Glaser13788.h"
#include "Translation.h"
#include "heat_conduction_2d/RelativeWidths.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/SectionElementLengthSides.h"
#include "image/ImageLibraryTextureColours.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <boost/format.hpp>
#include <boost/pointer_cast.hpp>

#include <numeric>

namespace ci::heat_conduction_2d
{

namespace
{

using Colour = ci::math::vec4<float>;

// Boundary ids double as indexes into the list. A negative id means that an end of the line found
// no boundary; the two helpers below then give a placeholder instead of indexing.
bool validBoundary(int id, const std::vector<ParameterMap>& boundaries)
{
    return id >= 0 && static_cast<std::size_t>(id) < boundaries.size();
}

std::wstring boundaryName(int id, const std::vector<ParameterMap>& boundaries)
{
    // The dash stands for an id without a boundary. Clearing it for a valid id keeps the cases
    // apart: a boundary that has no "name" gives an empty string, not a dash.
    std::wstring name = L"-";
    if (validBoundary(id, boundaries))
    {
        name.clear();
        ci::get_param("name", boundaries[static_cast<std::size_t>(id)], name);
    }
    return name;
}

Colour boundaryColour(int id, const std::vector<ParameterMap>& boundaries)
{
    // Four zeros are the answer both for an invalid id and for a boundary without a "color" entry.
    Colour colour(0.0f, 0.0f, 0.0f, 0.0f);
    if (validBoundary(id, boundaries))
        ci::get_param("color", boundaries[static_cast<std::size_t>(id)], colour);
    return colour;
}

bool insulationPanel(const ParameterMap& parameters, const std::vector<Material>& materials)
{
    // An explicit type settles the question without a look at the layers; only a missing type, an
    // empty one or "default" leaves it to the materials.
    std::string type;
    ci::get_param("type", parameters, type);
    if (!type.empty() && type != "default")
        return type == "10077_insulation_glazing";
    // Judged by its materials, a panel needs at least one Insulation10077 and no Standard at all.
    // Insulation10077 next to Standard gives false in either order, and so does an empty list.
    bool insulation = false;
    for (const Material& m : materials)
    {
        if (m.m_type == Material::Standard)
            return false;
        insulation = insulation || m.m_type == Material::Insulation10077;
    }
    return insulation;
}

void materialMap(const Material& material, const ci::image::ImageLibrary* imageLibrary,
                 Material::FlowDirection flowDirection, ParameterMap& out)
{
    // A null library is allowed: the conversion then runs with NoTextureColours. The colour source
    // is a temporary that lives only for the call.
    if (imageLibrary)
        material.convertToParameterMap(out, ci::image::ImageLibraryTextureColours(*imageLibrary), flowDirection);
    else
        material.convertToParameterMap(out, NoTextureColours(), flowDirection);
}

// Codes the month to print as one number: -2 for the worst month, -1 for every month, otherwise
// the index that monthNameToInt finds.
int printMonth(const std::string& key, int current)
{
    if (key == "worst")
        return -2;
    if (key == "every_month")
        return -1;
    // A negative index means an unknown name. It must not get through, since -1 and -2 already
    // have meanings of their own; the caller's present value stays instead.
    const int month = SectionElement::monthNameToInt(key);
    return month >= 0 ? month : current;
}

bool flagOf(const ParameterMap* map, const char* key, bool missing)
{
    // `missing` is the answer for a null map as well as for an absent key, so callers can pass the
    // result of pparam straight in.
    bool value = missing;
    if (map)
        ci::get_param(key, *map, value);
    return value;
}

} // namespace

bool measuresTransmittance(const ParameterMap& parameters)
{
    return flagOf(&parameters, "affect_heat_flow", true) && flagOf(&parameters, "auto_u", true);
}

bool readsSectionLine(const ParameterMap& parameters)
{
    // A missing analysis sub-map counts as inactive, whereas missing transmittance flags count as
    // set. An empty parameter map therefore still reads its line, for the sake of U.
    if (measuresTransmittance(parameters) || flagOf(ci::pparam("temperature_analysis", parameters), "active", false) ||
        flagOf(ci::pparam("flow_analysis", parameters), "active", false))
        return true;
    // The Glaser analysis is switched by its "type" and not by an "active" flag: a missing type
    // and "none" both mean that it does not run.
    std::string glaser;
    if (const ParameterMap* analysis = ci::pparam("glaser_analysis", parameters))
        ci::get_param("type", *analysis, glaser);
    return !glaser.empty() && glaser != "none";
}

std::wstring uncrossedSectionLineWarning(const std::wstring& name)
{
    std::wstring text = ci::Translation::getTranslation(
        "The section line \"%s\" does not cross the section from one boundary to another: draw it from "
        "outside to outside.");
    // The name goes in as it stands, whatever it holds.
    const std::size_t at = text.find(L"%s");
    // Only the first placeholder is replaced, and the inserted name is not searched again, so a
    // name that itself contains "%s" stays whole. A translation without the placeholder is
    // returned unchanged, without the name.
    if (at != std::wstring::npos)
        text.replace(at, 2, name);
    return text;
}

void markUncrossedSectionLine(const std::wstring& warning, bool withdrawTransmittance, ParameterMap& output)
{
    output["warning"] = warning;
    if (!withdrawTransmittance)
        return;
    // erase returns the entry after the removed one, so the iterator advances in just one of the
    // two branches; advancing after an erase as well would skip an entry.
    for (auto entry = output.begin(); entry != output.end();)
    {
        const std::string& key = entry->first;
        // The prefix test takes "l2d", "l2d_0", "l2d_internal" and "l2d_external" alike. The plain
        // lengths and "psi" stay, as they do not depend on the cut. A new key derived from U must
        // either start with "l2d" or be added here.
        if (key == "u" || key == "r" || key.compare(0, 3, "l2d") == 0)
            entry = output.erase(entry);
        else
            ++entry;
    }
}

// T is the number type of the calculation; values are converted to double on their way into the
// map, so readers of the output meet one type only. `thicknesses` and `resistances` need at least
// as many entries as `names`, and `materials` too when there is an image library, because the rows
// index them unchecked.
template <class T>
void generateSectionElementParams(const boost::shared_ptr<SectionElement>& element,
                                  const std::vector<ParameterMap>& boundaries, int configuration, bool glaserCut,
                                  T totalResistance, int firstId, int lastId, const std::vector<std::wstring>& names,
                                  const std::vector<T>& thicknesses, const std::vector<T>& resistances,
                                  const std::vector<T>& glaserResistances, const std::vector<T>& diffusionFactors,
                                  const std::vector<Material>& materials, const std::vector<T>& perLength, T u,
                                  const ci::image::ImageLibrary* imageLibrary, Material::FlowDirection flowDirection,
                                  ParameterMap& output)
{
    const ParameterMap& parameters = element->m_parameterMap;
    if (configuration != 2)
    {
        output["width"] = static_cast<double>(element->m_width);
        // The starting value T(0) sets the type of the sum; a plain 0 would add up in int and cut
        // off the fractions.
        output["section_width"] = static_cast<double>(std::accumulate(thicknesses.begin(), thicknesses.end(), T(0)));
        output["r"] = static_cast<double>(totalResistance);
        output["u"] = static_cast<double>(u);
        const int lengths = element->getNumLengths();
        // A negative index means that a reference system has no length of its own, and it gives 0
        // here and in l2dOf. l2dOf also gives 0 for a length that has no entry in `perLength`.
        const auto lengthOf = [&](int i) { return i >= 0 ? element->getLength(i) : 0.0; };
        const auto l2dOf = [&](int i)
        {
            return i >= 0 && static_cast<std::size_t>(i) < perLength.size()
                       ? static_cast<double>(perLength[static_cast<std::size_t>(i)])
                       : 0.0;
        };
        for (int i = 0; i < lengths; ++i)
        {
            // A single length has no suffix, giving "length" and "l2d"; two lengths give
            // "length_0", "length_1" and the matching "l2d_0", "l2d_1".
            const std::string suffix = lengths >= 2 ? (boost::format("_%i") % i).str() : std::string();
            output["length" + suffix] = lengthOf(i);
            output["l2d" + suffix] = l2dOf(i);
        }
        output["psi"] = ci::dparam("psi", parameters);
        // The lengths of ψ's two reference systems, so that the results and
        // outside scripts sum them without pairing the indexed lengths
        // themselves; the marker stays for scripts that still do.
        std::string psiLengths;
        if (ci::get_param("psi_lengths", parameters, psiLengths))
            output["psi_lengths"] = psiLengths;
        // With two lengths and "ext_int", external is 0 and internal is 1, so "length_internal"
        // repeats "length_1". With one length and "int", external is negative and
        // "length_external" becomes 0.
        const PsiLengthIndices psi = psiLengthIndices(lengths, psiLengths);
        output["length_internal"] = lengthOf(psi.internal);
        output["length_external"] = lengthOf(psi.external);
        output["l2d_internal"] = l2dOf(psi.internal);
        output["l2d_external"] = l2dOf(psi.external);
    }
    std::string environment = "auto";
    ci::get_param("env_conf", parameters, environment);
    output["env_conf"] = environment;
    output["10077_insulation_panel"] = insulationPanel(parameters, materials);
    output["start_boundary"] = firstId;
    output["start_boundary_name"] = boundaryName(firstId, boundaries);
    output["end_boundary"] = lastId;
    output["end_boundary_name"] = boundaryName(lastId, boundaries);

    // getRelativeWidths is called with vectors of double, so the profile is copied over from T
    // first.
    std::vector<double> thicknessesD(thicknesses.begin(), thicknesses.end());
    std::vector<double> factorsD(diffusionFactors.begin(), diffusionFactors.end());
    std::vector<double> sd;
    std::vector<double> cumulative;
    getRelativeWidths(thicknessesD, factorsD, materials, sd, cumulative);

    std::vector<boost::any> rows;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        ParameterMap row;
        // `names` sets the number of rows, the two boundary rows included.
        row["name"] = names[i];
        row["thickness"] = static_cast<double>(thicknesses[i]);
        row["r"] = static_cast<double>(resistances[i]);
        // Glaser resistances may be fewer than the rows; the remaining rows get 0.
        if (glaserCut)
            row["r_g"] = i < glaserResistances.size() ? static_cast<double>(glaserResistances[i]) : 0.0;
        // `sd` is read one place further on than the other columns: three rows read sd[1] to
        // sd[3], so it must hold at least one entry more than there are names.
        row["sd"] = sd[i + 1];
        // The end rows take the colour of their boundary, the inner ones that of their material. A
        // lone row counts as the start.
        if (i == 0)
            row["color"] = boundaryColour(firstId, boundaries);
        else if (i + 1 == names.size())
            row["color"] = boundaryColour(lastId, boundaries);
        else if (imageLibrary)
        {
            ParameterMap material;
            materialMap(materials[i], imageLibrary, flowDirection, material);
            // A material whose map has no "color" leaves the row without the key, so readers must
            // not count on it.
            if (const auto it = material.find("color"); it != material.end())
                row["color"] = it->second;
        }
        rows.push_back(row);
    }
    if (!rows.empty())
        output["section"] = rows;
}

// Assigns the common profile first and then what the actual kind of record adds. The casts are
// independent tests, so a record gets the extras of each kind it belongs to.
template <class T>
void initSectionElementAnalysisResults(const boost::shared_ptr<SectionElement>& element,
                                       const ParameterMap& analysisParameters, int firstId, int lastId,
                                       const std::vector<T>& thicknesses,
                                       const std::vector<std::pair<T, T>>& intervals,
                                       const std::vector<T>& resistances, const std::vector<T>& diffusionFactors,
                                       const std::vector<Material>& materials,
                                       const ci::image::ImageLibrary* imageLibrary,
                                       Material::FlowDirection flowDirection,
                                       const boost::shared_ptr<SectionElementResultsInput>& record)
{
    // A null record means that there is nothing to fill; this is not an error.
    if (!record)
        return;
    SectionElementResultsInput& r = *record;
    r.start_boundary = firstId;
    r.end_boundary = lastId;
    r.start1 = element->getV1(0);
    r.end1 = element->getV2(0);
    element->getV3(r.start);
    element->getV4(r.end);

    r.thicknesses.assign(thicknesses.begin(), thicknesses.end());
    r.original_thicknesses.assign(thicknesses.begin(), thicknesses.end());
    // The intervals are appended one by one, so a record filled before must be emptied first; the
    // assign calls replace the old content by themselves.
    r.extremities.clear();
    for (const auto& interval : intervals)
        r.extremities.emplace_back(static_cast<double>(interval.first), static_cast<double>(interval.second));
    r.resistances.assign(resistances.begin(), resistances.end());
    r.vapour_diffusions.assign(diffusionFactors.begin(), diffusionFactors.end());
    r.materials = materials;
    // One map per material at the same index, so `materials_params` can be read in step with
    // `materials`.
    r.materials_params.assign(materials.size(), ParameterMap());
    for (std::size_t i = 0; i < materials.size(); ++i)
        materialMap(materials[i], imageLibrary, flowDirection, r.materials_params[i]);

    // The size is taken only when it is stored as vec2<float>; with another type the record keeps
    // its own. The cast drops fractions: 800.9 becomes 800.
    if (const auto it = analysisParameters.find("print_size"); it != analysisParameters.end())
        if (const auto* size = boost::any_cast<ci::math::vec2<float>>(&it->second))
            r.print_size = ci::math::vec2<int>(static_cast<int>(size->x), static_cast<int>(size->y));
    r.precision = "medium";
    ci::get_param("precision", analysisParameters, r.precision);

    // This is a default for sample records. The parameter's own "projection_type" is read at the
    // very end so that it wins.
    if (boost::dynamic_pointer_cast<SectionElementResultsInputSample>(record))
        r.projection_type = "along_section";
    if (const auto monthly = boost::dynamic_pointer_cast<SectionElementResultsInputGlaser13788>(record))
    {
        std::string key;
        // The record's present month goes in as the fallback, so an unknown name leaves it as it
        // was.
        if (ci::get_param("print_month", analysisParameters, key))
            monthly->print_month = printMonth(key, monthly->print_month);
        initGlaserCommonFields(*monthly, analysisParameters);
    }
    if (const auto simulation = boost::dynamic_pointer_cast<SectionElementResultsInputGlaserSimulation>(record))
    {
        // A missing unit means g/m². A value other than the two known ones leaves the record's
        // label untouched.
        std::string unit = "g_m2";
        ci::get_param("condensation_unit", analysisParameters, unit);
        if (unit == "g_m2")
            simulation->condensation_unit = ci::Translation::getTranslation("g/m²");
        else if (unit == "kg_m2")
            simulation->condensation_unit = ci::Translation::getTranslation("kg/m²");
        simulation->start_time = 0.0;
        simulation->end_time = ci::dparam("time_period", analysisParameters);
        initGlaserCommonFields(*simulation, analysisParameters);
    }
    ci::get_param("projection_type", analysisParameters, r.projection_type);
}

// The template bodies are visible only in this source file, and the header declares these
// instances extern. Another number type needs its own instantiation here and its extern line
// there, or callers fail to link.
template void generateSectionElementParams<double>(
    const boost::shared_ptr<SectionElement>&, const std::vector<ParameterMap>&, int, bool, double, int, int,
    const std::vector<std::wstring>&, const std::vector<double>&, const std::vector<double>&,
    const std::vector<double>&, const std::vector<double>&, const std::vector<Material>&,
    const std::vector<double>&, double, const ci::image::ImageLibrary*, Material::FlowDirection, ParameterMap&);
template void initSectionElementAnalysisResults<double>(
    const boost::shared_ptr<SectionElement>&, const ParameterMap&, int, int, const std::vector<double>&,
    const std::vector<std::pair<double, double>>&, const std::vector<double>&, const std::vector<double>&,
    const std::vector<Material>&, const ci::image::ImageLibrary*, Material::FlowDirection,
    const boost::shared_ptr<SectionElementResultsInput>&);

} // namespace ci::heat_conduction_2d
