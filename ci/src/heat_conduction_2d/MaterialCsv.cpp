// One material as one line of the materials library's text file.

#include "heat_conduction_2d/Material.h"

#include "CsvFields.h"
#include "NumberText.h"
#include "StringUtils.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace ci::heat_conduction_2d
{

namespace
{

// Column numbers of the line.
enum MaterialCsvColumn : std::size_t
{
    csvName = 0,
    csvConductivityX = 1,
    csvConductivityY = 2,
    csvIsotropic = 3,
    csvType = 4,
    csvCavityType = 5,
    csvFlowDirection = 6,
    csvEmissivity = 7,
    csvVapourDiffusion = 8,
    csvVolumetricMass = 9,
    csvDynamicViscosity = 10,
    csvGasConductivity = 11,
    csvSpecificHeat = 12,
    csvRed = 13,
    csvGreen = 14,
    csvBlue = 15,
    csvThickness = 16,
    csvLayerThickness = 17,
    csvNotes = 18,
    csvJambHeight = 19,
    csvUFactorSurface = 20,
    csvOpacity = 21,
    csvConductivityZ = 22,
    csvRadiativeAbsorption = 23,
    csvColumnCount = 24,
};

// The library gives every imported material this thickness, whatever the
// line holds.
constexpr double csvImportedThickness = 0.05;

} // namespace

bool Material::saveToCsv(std::ostream& out) const
{
    std::string name;
    std::string notes;
    ci::stdStringToUTF8(m_strName, name);
    ci::stdStringToUTF8(m_strNotes, notes);

    std::string line;
    const auto number = [&line](auto value) { ci::csv::appendText(line, ci::csv::formatNumber(value)); };
    const auto integer = [&line](int value) { ci::csv::appendText(line, std::to_string(value)); };

    ci::csv::appendText(line, name, true);
    number(m_conductivity.x);
    number(m_conductivity.y);
    integer(m_bIsotropic ? 1 : 0);
    integer(m_type);
    integer(m_cavityType);
    integer(m_flowDirection);
    number(m_dEmissivity);
    number(m_dVapourDiffusion);
    number(m_dVolumetricMass);
    number(m_dDynamicViscosity);
    number(m_dGasConductivity);
    number(m_dSpecificThermalCapacity);
    number(m_color.x);
    number(m_color.y);
    number(m_color.z);
    number(m_dThickness);
    number(m_dLayerThickness);
    ci::csv::appendText(line, notes);
    number(m_dJambHeight);
    integer(m_iUFactorSurface);
    number(m_dOpacity);
    number(m_conductivity.z);
    number(m_dRadiativeAbsorption);

    out << line;
    return true;
}

bool Material::loadFromCsv(std::istream& in)
{
    std::string record;
    if (!ci::csv::readRecord(in, record))
        return false;
    const std::vector<std::string> fields = ci::csv::splitRecord(record, ci::csv::detectSeparator(record));

    // The physical properties read from this line, to tell a material from a
    // blank or header line.
    double readLambdaX = 0.0;
    double readLambdaY = 0.0;
    double readLambdaZ = 0.0;
    double readEmissivity = 0.0;
    double readVapourDiffusion = 0.0;
    // The first number field that holds no number: it refuses a material
    // line; a header or blank line is only not a material.
    std::string refusal;

    const std::size_t count = std::min<std::size_t>(fields.size(), csvColumnCount);
    for (std::size_t column = 0; column < count; ++column)
    {
        const std::string& field = fields[column];
        const auto refused = [&refusal, column](const std::string& reason)
        {
            if (refusal.empty())
                refusal = "column " + std::to_string(column + 1) + ": " + reason;
        };
        const auto number = [&field, &refused]
        {
            std::string reason;
            const auto value = ci::csv::readNumber(field, reason);
            if (!value)
                refused(reason);
            return value.value_or(0.0);
        };
        const auto integer = [&field, &refused]
        {
            std::string reason;
            const auto value = ci::csv::readInteger(field, reason);
            if (!value)
                refused(reason);
            return value.value_or(0);
        };
        switch (column)
        {
        case csvName:
            ci::UTF8ToStdString(field, m_strName);
            break;
        case csvConductivityX:
            m_conductivity.x = readLambdaX = number();
            break;
        case csvConductivityY:
            m_conductivity.y = readLambdaY = number();
            break;
        case csvIsotropic:
            m_bIsotropic = field != "0";
            break;
        case csvType:
            m_type = static_cast<Type>(integer());
            break;
        case csvCavityType:
            m_cavityType = static_cast<CavityType>(integer());
            break;
        case csvFlowDirection:
            m_flowDirection = static_cast<FlowDirection>(integer());
            break;
        case csvEmissivity:
            m_dEmissivity = readEmissivity = number();
            break;
        case csvVapourDiffusion:
            m_dVapourDiffusion = readVapourDiffusion = number();
            break;
        case csvVolumetricMass:
            m_dVolumetricMass = number();
            break;
        case csvDynamicViscosity:
            m_dDynamicViscosity = number();
            break;
        case csvGasConductivity:
            m_dGasConductivity = number();
            break;
        case csvSpecificHeat:
            m_dSpecificThermalCapacity = number();
            break;
        case csvRed:
            m_color.x = static_cast<float>(number());
            break;
        case csvGreen:
            m_color.y = static_cast<float>(number());
            break;
        case csvBlue:
            m_color.z = static_cast<float>(number());
            break;
        case csvThickness:
            m_dThickness = number();
            break;
        case csvLayerThickness:
            m_dLayerThickness = number();
            break;
        case csvNotes:
            ci::UTF8ToStdString(field, m_strNotes);
            break;
        case csvJambHeight:
            m_dJambHeight = number();
            break;
        case csvUFactorSurface:
            m_iUFactorSurface = integer();
            break;
        case csvOpacity:
            m_dOpacity = number();
            break;
        case csvConductivityZ:
            m_conductivity.z = readLambdaZ = number();
            break;
        case csvRadiativeAbsorption:
            m_dRadiativeAbsorption = number();
            break;
        default:
            break;
        }
    }
    m_dThickness = csvImportedThickness;

    const bool material =
        !m_strName.empty() && (readLambdaX > 0.0 || readLambdaY > 0.0 || readEmissivity > 0.0 ||
                               readVapourDiffusion > 0.0 || readLambdaZ > 0.0);
    if (material && !refusal.empty())
        throw ci::NumberTextError(refusal);
    return material;
}

} // namespace ci::heat_conduction_2d
