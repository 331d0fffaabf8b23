/*
 * Imports an exchange file in stages, each of which can refuse it with a reason. The file is
 * loaded and parsed under limits, its structures and boundaries are read into parameter maps, and
 * the generator of the bridge kind turns these into generator input. All of this happens on
 * scratch objects; layer pictures are only noted as paths until the generator's own check has
 * passed. Then the pictures are registered, the generator runs a second time to pick up their ids,
 * and the finished map is swapped into the caller's input.
 */
#include "EdilclimaImport.h"

#include "EdilclimaStructureImport.h"
#include "EdilclimaXml.h"

#include "BridgeGenerator.h"
#include "BridgeGeneratorInput.h"

#include "NumberText.h"
#include "ProcessLog.h"
#include "StringUtils.h"
#include "Translation.h"
#include "heat_conduction_2d/Climatic.h"
#include "image/gl/ImageLibraryOGL.h"
#include "parameter/Parameters.h"

#include <tinyxml2.h>

#include <cstring>
#include <fstream>
#include <ostream>
#include <system_error>

namespace Veltrin
{

namespace
{

// Exchange files carry no DTD. tinyxml2 never reads one, so the entities it
// declares would pass unresolved into the texts: such a file is refused.
bool hasDocumentType(const tinyxml2::XMLDocument& document)
{
    // tinyxml2 keeps a declaration such as <!DOCTYPE a> as an unknown node with the text "DOCTYPE
    // a". It stands before the root element, so the top-level nodes are enough to search.
    for (const tinyxml2::XMLNode* node = document.FirstChild(); node; node = node->NextSibling())
        if (const tinyxml2::XMLUnknown* unknown = node->ToUnknown())
            if (const char* value = unknown->Value(); value && std::strncmp(value, "DOCTYPE", 7) == 0)
                return true;
    return false;
}

// Loads the file into `document`: only a regular file within the size
// limit; tinyxml2 refuses documents nested deeper than its element-depth
// limit.
std::string loadExchangeFile(const std::string& path, tinyxml2::XMLDocument& document)
{
    std::error_code error;
    const std::filesystem::path file(path);
    // With an error_code a missing path gives false instead of an exception, so both cases share
    // one message. An empty return value of this function means success.
    if (!std::filesystem::is_regular_file(file, error))
        return "it is missing or not a regular file";
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return "its size cannot be read (" + error.message() + ")";
    // Checked before the buffer below is allocated, so the file cannot make it larger than the
    // limit. Exactly 16777216 bytes still pass; one more is refused as larger than 16 MiB.
    if (size > maxEdilclimaFileSize)
        return "it is larger than " + std::to_string(maxEdilclimaFileSize / (1024 * 1024)) + " MiB";
    std::ifstream stream(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // A file that became shorter since its size was taken fails here, because read must deliver
    // the full count.
    if (!stream.read(text.data(), static_cast<std::streamsize>(text.size())))
        return "it cannot be read";
    // Parse copies the text into the document, so the local buffer may go when this function
    // returns.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
    {
        const char* reason = document.ErrorStr();
        return std::string("it is not a readable XML document: ") + (reason ? reason : "unknown error");
    }
    if (hasDocumentType(document))
        return "it declares a document type, which exchange files never do";
    return {};
}

// Runs the generator of the kind; false for a kind that has none.
bool generateKind(const std::string& kind, const tinyxml2::XMLElement* bridgeElement,
                  const std::vector<ci::ParameterMap>& structures, const ci::ParameterMap& boundaries,
                  BridgeGeneratorInput& input)
{
    // The comparison is exact, so "if" or " IF" counts as an unknown kind. UF, UC and R share one
    // generator, which is told the kind.
    if (kind == "IF")
        return generateIF(bridgeElement, structures, boundaries, input);
    if (kind == "C")
        return generateC(bridgeElement, structures, boundaries, input);
    if (kind == "UF" || kind == "UC" || kind == "R")
        return generateUF_UC_R(bridgeElement, structures, boundaries, kind, input);
    if (kind == "P")
        return generateP(bridgeElement, structures, boundaries, input);
    return false;
}

bool refuse(const std::string& path, const std::string& reason, std::string* refusal)
{
    // The log line names the file, while the caller's text holds the reason alone. The constant
    // false lets a caller refuse and return in one statement.
    errorLog() << "Edilclima import of \"" << path << "\" refused: " << reason << '\n';
    if (refusal)
        *refusal = reason;
    return false;
}

// The bridge of a loaded file into `input`, as importEdilclima says.
bool importBridge(const std::string& path, const tinyxml2::XMLElement* bridgeElement, const std::string& kind,
                  const boost::shared_ptr<ci::UnitsManager>& units,
                  const boost::shared_ptr<const ClimaticCountries>& countries, BridgeGeneratorInput& input,
                  const std::filesystem::path& resourceFolder, std::string* refusal);

} // namespace

bool importBoundary(const tinyxml2::XMLElement* bridgeElement,
                    const std::vector<ci::ParameterMap>& structures,
                    const boost::shared_ptr<ci::UnitsManager>& units,
                    const boost::shared_ptr<const ClimaticCountries>& countries, ci::ParameterMap& boundaries)
{
    BridgeGenerator::addBoundaryParam("internal_boundary", ci::Translation::getTranslation("Internal"), 20.0,
                                      boundaries);

    // Stays at 10.0 unless a structure of type 5 or 7 holds a temperature. The loop does not stop
    // at the first: with 8.0 and then 12.0 the result is 12.0.
    double unheated = 10.0;
    for (const ci::ParameterMap& structure : structures)
    {
        int type = 0;
        ci::get_param("type", structure, type);
        const auto temperature = structure.find("temperature");
        if ((type == 5 || type == 7) && temperature != structure.end())
            if (const double* value = boost::any_cast<double>(&temperature->second))
                unheated = *value;
    }
    BridgeGenerator::addBoundaryParam("unheated_boundary", ci::Translation::getTranslation("Unheated"),
                                      unheated, boundaries);

    ci::ParameterMap external;
    external["air_temperature"] = xml::getElementDouble(bridgeElement, "tempEst");
    // The integer part of the code; a value beyond int reads as no town.
    const double number = xml::getElementDouble(bridgeElement, "localita");
    // The open bounds leave room for the cut toward zero: 2147483647.5 still becomes 2147483647.
    // The test has to precede the cast, which is undefined for a value that does not fit; NaN
    // fails both comparisons and gives -1.
    const int code = number > -2147483649.0 && number < 2147483648.0 ? static_cast<int>(number) : -1;
    constexpr int countryIndex = 2;
    // Index 2 needs at least three countries. Without them, or without a known town, the boundary
    // keeps the plain "tempEst" temperature.
    if (code != -1 && countries && countries->size() > static_cast<std::size_t>(countryIndex))
    {
        const ci::heat_conduction_2d::ClimaticCountry& country = (*countries)[countryIndex];
        const int town = country.getClimaticTown(code);
        if (town >= 0 && static_cast<std::size_t>(town) < country.m_towns.size())
        {
            external["use_climatic_zone"] = true;
            external["air_temperature_climatic_country"] = countryIndex;
            external["air_temperature_climatic_city_id"] =
                country.m_towns[static_cast<std::size_t>(town)].m_strCityID;
            external["air_temperature_climatic_town_id"] = town;
            external["air_temperature_climatic_altitude"] =
                static_cast<float>(xml::getElementDouble(bridgeElement, "altitudine"));
            external["air_temperature_affected_by_altitude"] = true;
            external["air_temperature_use_winter_project_t"] = true;
            // Has to come last: it is handed `external` with the "air_temperature" prefix, so the
            // keys above must already be in the map.
            external["climatic_zone"] =
                ci::heat_conduction_2d::generateClimaticString(countries, "air_temperature", external, units);
        }
    }
    BridgeGenerator::addBoundaryParam("external_boundary", ci::Translation::getTranslation("External"),
                                      external, boundaries);
    return true;
}

bool importEdilclima(const std::string& path, const boost::shared_ptr<ci::UnitsManager>& units,
                     const boost::shared_ptr<const ClimaticCountries>& countries, BridgeGeneratorInput& input,
                     const std::filesystem::path& resourceFolder, std::string* refusal)
{
    // The document owns the elements and texts used from here on, so it has to outlive
    // importBridge. Entities such as &amp; are resolved in the texts, and their whitespace is
    // kept.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (const std::string reason = loadExchangeFile(path, document); !reason.empty())
        return refuse(path, reason, refusal);

    const tinyxml2::XMLElement* bridgeElement = document.FirstChildElement("ponteTermico");
    if (!bridgeElement)
        return refuse(path, "it has no \"ponteTermico\" element", refusal);
    const char* kindText = xml::getElementText(bridgeElement, "tipo");
    if (!kindText)
        return refuse(path, "it names no bridge kind (\"tipo\")", refusal);

    // A number element that holds no number refuses the whole file.
    try
    {
        // The catch covers the whole import, so a bad number found at any depth ends in the same
        // refusal as the other faults.
        return importBridge(path, bridgeElement, kindText, units, countries, input, resourceFolder, refusal);
    }
    catch (const ci::NumberTextError& error)
    {
        return refuse(path, error.what(), refusal);
    }
}

namespace
{

bool importBridge(const std::string& path, const tinyxml2::XMLElement* bridgeElement, const std::string& kind,
                  const boost::shared_ptr<ci::UnitsManager>& units,
                  const boost::shared_ptr<const ClimaticCountries>& countries, BridgeGeneratorInput& input,
                  const std::filesystem::path& resourceFolder, std::string* refusal)
{
    // Everything is built on scratch copies: the pictures are registered and
    // the input replaced only once the whole file has been accepted.
    EdilClimaImportStruct record;
    // The record takes the caller's image library, which is why registration has to wait until
    // nothing can be refused any more.
    record.imageLibrary = input.imageLibrary;
    record.resourceFolder = resourceFolder;
    // Makes importLayer store one path per layer and set "texture_id" to -1 for now.
    record.deferPictures = true;
    std::vector<ci::ParameterMap> structures;
    if (!importStructures(record, bridgeElement, structures))
        return refuse(path, "a structure or layer lacks \"tipo\", \"strati\", \"descrizione\" or \"disegno\"",
                      refusal);

    ci::ParameterMap boundaries;
    importBoundary(bridgeElement, structures, units, countries, boundaries);

    BridgeGeneratorInput scratch(input);
    // Stored as a std::wstring object, because a bare literal would be held as a character pointer
    // and not be found as a wstring.
    scratch.parameters["source"] = std::wstring(L"Edilclima");
    if (!generateKind(kind, bridgeElement, structures, boundaries, scratch))
        return refuse(path, "the bridge kind \"" + kind + "\" is not one of IF, C, UF, UC, R and P", refusal);

    // The check runs on a further copy, so what syncMaterials changes there does not reach
    // `scratch`.
    BridgeGeneratorInput checked(scratch);
    checked.syncMaterials();
    if (const std::wstring fault = BridgeGenerator::checkInput(checked); !fault.empty())
    {
        std::string reason;
        ci::stdStringToUTF8(fault, reason);
        return refuse(path, "the generator refuses it: " + reason, refusal);
    }

    // Pairs paths with layers by position, so `structures` must still have the order and the
    // layers importStructures gave it.
    registerLayerPictures(record, structures);
    // The first run worked with layers whose "texture_id" was -1; this one builds the parameters
    // again from layers that hold the registered ids.
    generateKind(kind, bridgeElement, structures, boundaries, scratch);
    // The caller's parameters change only here, after the last refusal; the old map goes away with
    // `scratch`.
    input.parameters.swap(scratch.parameters);
    return true;
}

} // namespace

} // namespace Veltrin
