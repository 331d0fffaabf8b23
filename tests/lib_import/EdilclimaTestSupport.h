#pragma once

// What the Edilclima tests share: a temporary folder, exchange files written
// from the fixtures or from text, a resource folder with the layer pictures,
// the climatic country list of the fixtures (the test country at index 2) and
// the state of a generator input that a refused file must leave alone.

#include "EdilclimaImport.h"

#include "BridgeGeneratorInput.h"

#include "ProcessLog.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/ClimaticCountryLoader.h"
#include "image/gl/ImageLibraryOGL.h"
#include "parameter/Parameters.h"
#include "wx_utility/gui/AddImage.h"

#include <boost/make_shared.hpp>

#include <wx/image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace edilclima_test
{

namespace fs = std::filesystem;

class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        static std::atomic<int> counter{0};
        m_path = fs::temp_directory_path() /
                 ("veltrin_edilclima_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        // A test may leave a folder read-only.
        for (auto it = fs::recursive_directory_iterator(m_path, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error))
            if (it->is_directory(error) && !it->is_symlink(error))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(m_path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

inline std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string fixture(const std::string& name)
{
    return readText(fs::path(VELTRIN_TEST_DATA_DIR) / "edilclima" / name);
}

// A plain picture of `side` pixels, written as PNG.
inline void writePicture(const fs::path& path, int side = 32)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    fs::create_directories(path.parent_path());
    wxImage picture(side, side);
    picture.SetRGB(wxRect(0, 0, side, side), 200, 120, 40);
    ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8(path.string()), wxBITMAP_TYPE_PNG));
}

// A resource folder holding the pictures the fixtures name.
inline void writeFixturePictures(const fs::path& resources)
{
    for (const char* name : {"intonaco", "laterizio", "calcestruzzo", "isolante"})
        writePicture(resources / "Images" / "Edilclima" / (std::string(name) + ".png"));
}

// The country list of the fixtures: two empty placeholders, then the test
// country, read from tests/data/edilclima/Data/it_IT.
inline boost::shared_ptr<const Veltrin::ClimaticCountries> testCountries(const fs::path& userFolder)
{
    auto countries = boost::make_shared<ci::heat_conduction_2d::ClimaticCountryList>();
    ci::heat_conduction_2d::ClimaticCountryLoader loader(fs::path(VELTRIN_TEST_DATA_DIR) / "edilclima",
                                                         userFolder, countries, {});
    loader.loadStartUpCountries();
    return countries;
}

inline std::size_t pictureCount(const Veltrin::BridgeGeneratorInput& input)
{
    return input.imageLibrary ? input.imageLibrary->getImages().size() : 0;
}

inline std::size_t logLines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

inline const ci::ParameterMap& mapAt(const ci::ParameterMap& map, const std::string& key)
{
    const ci::ParameterMap* inner = nullptr;
    EXPECT_TRUE(ci::get_param(key.c_str(), map, inner)) << key;
    static const ci::ParameterMap none;
    return inner ? *inner : none;
}

inline double doubleAt(const ci::ParameterMap& map, const std::string& key)
{
    double value = std::nan("");
    EXPECT_TRUE(ci::get_param(key.c_str(), map, value)) << key;
    return value;
}

// An input that already holds a detail and a picture, as a project would.
inline Veltrin::BridgeGeneratorInput inputWithDetail(const fs::path& folder)
{
    Veltrin::BridgeGeneratorInput input;
    input.parameters["bridge_parameters"] =
        ci::ParameterMap{{"__descriptor_name__", std::string("__wall1__")}};
    input.parameters["note"] = std::string("kept");
    input.materialsMap["left_layers 1"] = ci::heat_conduction_2d::Material();
    writePicture(folder / "existing.png");
    EXPECT_GE(ci::wx::addImage(wxString::FromUTF8((folder / "existing.png").string()), input.imageLibrary,
                               false, false),
              0);
    return input;
}

// What a refused import must leave as it was.
struct InputState
{
    std::vector<std::string> keys;
    std::vector<std::string> bridgeKeys;
    std::vector<std::string> materials;
    std::size_t pictures = 0;

    bool operator==(const InputState& other) const
    {
        return keys == other.keys && bridgeKeys == other.bridgeKeys && materials == other.materials &&
               pictures == other.pictures;
    }
};

inline InputState stateOf(const Veltrin::BridgeGeneratorInput& input)
{
    InputState state;
    for (const auto& entry : input.parameters)
        state.keys.push_back(entry.first);
    if (const ci::ParameterMap* bridge = nullptr;
        ci::get_param("bridge_parameters", input.parameters, bridge))
        for (const auto& entry : *bridge)
            state.bridgeKeys.push_back(entry.first);
    for (const auto& entry : input.materialsMap)
        state.materials.push_back(entry.first);
    state.pictures = pictureCount(input);
    return state;
}

} // namespace edilclima_test
