#pragma once

// A project section built by the validator graph, for the tests of the
// boundary editors: its dictionary holds the section-wide boundary maps the
// graph files; conditions are listed as filed and compared with those of the
// same graph saved and read back.

#include "ValidatorGraphInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "any_serialization/AnySerialization.h"
#include "heat_conduction_2d/BoundaryDictionaryKeys.h"
#include "image/ImageLibrary.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace gui_manager_test
{

// One filed condition: its sub-key, its "id", its "name" and its whole map in
// stored form.
struct FiledBoundary
{
    std::string key;
    int id = 0;
    std::wstring name;
    std::string bytes;

    bool operator==(const FiledBoundary& o) const
    {
        return key == o.key && id == o.id && name == o.name && bytes == o.bytes;
    }
};

inline std::ostream& operator<<(std::ostream& out, const FiledBoundary& b)
{
    return out << b.key << " id " << b.id << " name " << std::string(b.name.begin(), b.name.end());
}

inline std::string storedForm(const ci::ParameterMap& map)
{
    std::ostringstream stream(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(stream, boost::archive::no_header);
        archive << map;
    }
    return stream.str();
}

class BoundarySection
{
public:
    using Graph = ci::heat_conduction_2d::ValidatorGraph2D;
    using Dictionary = ci::DictionaryAlgorithmValidator;

    BoundarySection() : graph(makeGraph(images)) { graph->clear(true); }

    boost::shared_ptr<Dictionary> dictionary() const { return dictionaryOf(*graph); }

    static boost::shared_ptr<Dictionary> dictionaryOf(const Graph& graph)
    {
        return boost::dynamic_pointer_cast<Dictionary>(graph.getDictionaryValidator(0, 0, 0));
    }

    // The conditions in sub-key order.
    static std::vector<FiledBoundary> filed(const Dictionary& dictionary)
    {
        std::vector<FiledBoundary> list;
        for (const auto& [key, entry] :
             dictionary.getValidators(ci::heat_conduction_2d::boundariesDictionaryGroup))
        {
            const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(entry.lock());
            FiledBoundary b;
            b.key = key;
            b.id = node ? ci::iparam("id", std::as_const(*node).getParameterMap()) : -100;
            if (node)
            {
                ci::get_param("name", std::as_const(*node).getParameterMap(), b.name);
                b.bytes = storedForm(std::as_const(*node).getParameterMap());
            }
            list.push_back(b);
        }
        return list;
    }
    std::vector<FiledBoundary> filed() const { return filed(*dictionary()); }

    // The conditions of the same graph after a save and a read into a graph
    // of another project.
    std::vector<FiledBoundary> filedAfterRoundTrip() const
    {
        ci::AnySerializer<boost::archive::binary_oarchive>::init();
        ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
        std::ostringstream out(std::ios::binary);
        {
            boost::archive::binary_oarchive archive(out, boost::archive::no_header);
            archive << static_cast<const Graph&>(*graph);
        }
        auto otherImages = boost::make_shared<ci::image::ImageLibrary>();
        const std::unique_ptr<Graph> loaded = makeGraph(otherImages);
        std::istringstream in(out.str(), std::ios::binary);
        ci::serialization::CheckedBinaryIArchive archive(in, boost::archive::no_header);
        archive >> *loaded;
        return filed(*dictionaryOf(*loaded));
    }

    boost::shared_ptr<ci::image::ImageLibrary> images = boost::make_shared<ci::image::ImageLibrary>();
    std::unique_ptr<Graph> graph;

private:
    static std::unique_ptr<Graph> makeGraph(const boost::shared_ptr<ci::image::ImageLibrary>& images)
    {
        return std::make_unique<Graph>(ci::math::vec2<double>(1, 1), Graph::Tasks{},
                                       boost::shared_ptr<ci::i_unknown_t>(), images);
    }
};

} // namespace gui_manager_test
