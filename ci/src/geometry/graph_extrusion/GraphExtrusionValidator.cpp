// The section stack node, its archive form and its export keys.

#include "geometry/graph_extrusion/GraphExtrusionValidator.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusion.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "serialization/required_pointer.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <stdexcept>

namespace ci::geometry
{

GraphExtrusionValidator::GraphExtrusionValidator()
    : input(boost::make_shared<GraphExtrusionInput>()), extrusion(boost::make_shared<GraphExtrusion>())
{
}

GraphExtrusionValidator::GraphExtrusionValidator(const std::string& name,
                                                 const boost::shared_ptr<GraphExtrusionInput>& stack,
                                                 const boost::shared_ptr<GraphExtrusion>& record)
    : ParameterMapAlgorithmValidator(name, DescriptorList()), input(stack), extrusion(record)
{
}

GraphExtrusionValidator& GraphExtrusionValidator::operator=(const GraphExtrusionValidator& other)
{
    if (this == &other)
        return *this;
    ParameterMapAlgorithmValidator::operator=(other);
    input = other.input ? boost::make_shared<GraphExtrusionInput>(*other.input)
                        : boost::make_shared<GraphExtrusionInput>();
    extrusion = other.extrusion ? boost::make_shared<GraphExtrusion>(*other.extrusion)
                                : boost::make_shared<GraphExtrusion>();
    return *this;
}

GraphExtrusionValidator::~GraphExtrusionValidator() = default;

void GraphExtrusionValidator::clear()
{
    ParameterMapAlgorithmValidator::clear();
    input->clear();
    extrusion->clear();
}

bool GraphExtrusionValidator::validate()
{
    for (const boost::weak_ptr<AlgorithmValidator>& in : inValidators)
    {
        const boost::shared_ptr<AlgorithmValidator> node(in);
        if (!node->validate())
            return false;
    }
    if (isValid())
        return true;
    return AlgorithmValidator::validate();
}

void GraphExtrusionValidator::getGraphs(std::vector<boost::shared_ptr<Graph2DBase>>& graphs) const
{
    for (const boost::weak_ptr<AlgorithmValidator>& in : inValidators)
    {
        const boost::shared_ptr<AlgorithmValidator> node(in);
        if (const auto* holder = dynamic_cast<const Graph2DAlgorithmValidator*>(node.get()))
            graphs.push_back(holder->getGraph());
    }
}

void GraphExtrusionValidator::inputValidatorRemoved(int k)
{
    for (int i = input->size() - 1; i >= 0; --i)
        if (static_cast<int>(input->getGraphIDs()[i]) == k)
            input->removeGraphID(i);
    for (int i = 0; i < input->size(); ++i)
    {
        const int id = static_cast<int>(input->getGraphIDs()[i]);
        if (id > k)
            input->setGraphID(id - 1, i);
    }
}

} // namespace ci::geometry

namespace ci::geometry
{

template <class Archive> void GraphExtrusionValidator::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        // Read apart and taken over whole: a refused record changes nothing.
        GraphExtrusionValidator loaded;
        ar >> make_nvp("validator", boost::serialization::base_object<ParameterMapAlgorithmValidator>(loaded));
        serialization::loadRequiredPointer(ar, "graph_extrusion_input", loaded.input);
        serialization::loadRequiredPointer(ar, "graph_extrusion", loaded.extrusion);
        takeOverStoredPart(loaded);
        parameter_map.swap(loaded.parameter_map);
        input.swap(loaded.input);
        extrusion.swap(loaded.extrusion);
    }
    else
    {
        ar << make_nvp("validator", boost::serialization::base_object<ParameterMapAlgorithmValidator>(*this));
        ar << make_nvp("graph_extrusion_input", input);
        ar << make_nvp("graph_extrusion", extrusion);
    }
}

template void GraphExtrusionValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void GraphExtrusionValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void GraphExtrusionValidator::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::geometry

namespace
{
using GraphExtrusionValidatorSharedCount132 =
    boost_132::detail::sp_counted_base_impl<ci::geometry::GraphExtrusionValidator*,
                                            boost::checked_deleter<ci::geometry::GraphExtrusionValidator>>;
} // namespace

BOOST_CLASS_EXPORT_KEY2(GraphExtrusionValidatorSharedCount132, "__shared_ptr_ci_geometry_graph_extrusion_validator")
BOOST_CLASS_EXPORT_IMPLEMENT(GraphExtrusionValidatorSharedCount132)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::GraphExtrusionValidator)
