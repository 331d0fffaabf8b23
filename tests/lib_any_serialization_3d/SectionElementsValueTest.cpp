// The 3D section-element list as a value of the graph extrusion step's
// parameter map, stored through the value serializer.

#include "AnySerializationTypes.h"
#include "AnySerializationTypes3D.h"

#include "any_serialization/AnySerializer.h"
#include "geometry/graph_extrusion/GraphExtrusion.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "heat_conduction_3d/SectionElement.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <gtest/gtest.h>

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>

#include <sstream>

namespace
{

using ci::geometry::GraphExtrusionValidator;
using ci::heat_conduction_3d::SectionElementArea;
using ci::heat_conduction_3d::SectionElementLinear;
using ci::heat_conduction_3d::SectionElementList;

class SectionElementsValueTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Veltrin::addAnySerializationTypes();
        Veltrin::addAnySerializationTypes3D();
    }
};

TEST_F(SectionElementsValueTest, TheStepRoundTripsWithItsSectionElements)
{
    auto step = boost::make_shared<GraphExtrusionValidator>(
        "graph_extrusion", boost::make_shared<ci::geometry::GraphExtrusionInput>(),
        boost::make_shared<ci::geometry::GraphExtrusion>());
    step->getGraphExtrusionInput()->insertGraphID(0, 0);
    auto linear = boost::make_shared<SectionElementLinear>();
    linear->setPoints({{0, 0, 0}, {0, 0, 2}});
    linear->getParameterMap()["psi"] = 0.05;
    auto area = boost::make_shared<SectionElementArea>();
    area->setPoints({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}});
    step->getParameterMap()["section_elements"] = SectionElementList{linear, area};

    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out);
        const boost::shared_ptr<ci::AlgorithmValidator> node = step;
        archive << node;
    }
    EXPECT_NE(out.str().find("ci_hc3d_section_elements_vec_t"), std::string::npos);

    for (int reader = 0; reader < 2; ++reader)
    {
        std::istringstream in(out.str());
        boost::shared_ptr<ci::AlgorithmValidator> node;
        if (reader == 0)
        {
            ci::serialization::CheckedBinaryIArchive archive(in);
            archive >> node;
        }
        else
        {
            boost::archive::binary_iarchive archive(in);
            archive >> node;
        }
        auto* loaded = dynamic_cast<GraphExtrusionValidator*>(node.get());
        ASSERT_NE(loaded, nullptr);
        SectionElementList* elements = nullptr;
        ASSERT_TRUE(ci::get_param("section_elements", loaded->getParameterMap(), elements));
        ASSERT_EQ(elements->size(), 2u);
        EXPECT_EQ((*elements)[0]->getValue(), 0.05);
        EXPECT_EQ((*elements)[0]->getDimension(), 2.0);
        EXPECT_EQ((*elements)[1]->getDimension(), 2.0);
        EXPECT_EQ((*elements)[1]->m_typeName, L"area_3d");
        EXPECT_EQ(loaded->getGraphExtrusionInput()->size(), 1);
    }
}

} // namespace
