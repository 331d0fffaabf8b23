#pragma once

// Turns an Edilclima exchange file into the input of the thermal-bridge
// generator: the node template of the bridge kind, its layer sets, widths and
// options, and the internal, unheated and external boundaries.
//
// The file comes from outside the program: it is imported whole or not at
// all. A file that is refused (unreadable, too large, not XML, incomplete,
// of an unknown kind, or holding values the generator refuses) leaves the
// input's maps and image library as they were and writes one error-log line.

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tinyxml2
{
class XMLElement;
}

namespace ci
{
class UnitsManager;
}

namespace ci::heat_conduction_2d
{
class ClimaticCountry;
}

namespace Veltrin
{

class BridgeGeneratorInput;

// Real exchange files are a few kilobytes.
constexpr std::uintmax_t maxEdilclimaFileSize = 16u * 1024u * 1024u;

using ClimaticCountries = std::vector<ci::heat_conduction_2d::ClimaticCountry>;

// True when a bridge parameter map was written, with "source" = "Edilclima".
// The layer pictures are read from "Images/Edilclima" of `resourceFolder`,
// the folder set at start-up (ProjectData::getResourceFolder); an empty
// folder gives no pictures. A refused file says why in `refusal` (when
// given), a number element that holds no number named with its line and text.
bool importEdilclima(const std::string& path, const boost::shared_ptr<ci::UnitsManager>& units,
                     const boost::shared_ptr<const ClimaticCountries>& countries, BridgeGeneratorInput& input,
                     const std::filesystem::path& resourceFolder, std::string* refusal = nullptr);

// The three boundary entries: internal at 20 °C, unheated at 10 °C or the
// temperature of the last structure of type 5 or 7 that has one, external at
// "tempEst" with the climatic zone of the town "localita" in country 2.
bool importBoundary(const tinyxml2::XMLElement* bridgeElement,
                    const std::vector<ci::ParameterMap>& structures,
                    const boost::shared_ptr<ci::UnitsManager>& units,
                    const boost::shared_ptr<const ClimaticCountries>& countries,
                    ci::ParameterMap& boundaries);

// The bridge kinds; each stores "bridge_parameters" in the input.
bool generateIF(const tinyxml2::XMLElement* bridgeElement, const std::vector<ci::ParameterMap>& structures,
                const ci::ParameterMap& boundaries, BridgeGeneratorInput& input);
bool generateC(const tinyxml2::XMLElement* bridgeElement, const std::vector<ci::ParameterMap>& structures,
               const ci::ParameterMap& boundaries, BridgeGeneratorInput& input);
// `kind` is "UF", "UC" or "R".
bool generateUF_UC_R(const tinyxml2::XMLElement* bridgeElement,
                     const std::vector<ci::ParameterMap>& structures, const ci::ParameterMap& boundaries,
                     const std::string& kind, BridgeGeneratorInput& input);
bool generateP(const tinyxml2::XMLElement* bridgeElement, const std::vector<ci::ParameterMap>& structures,
               const ci::ParameterMap& boundaries, BridgeGeneratorInput& input);

} // namespace Veltrin
