// The materials of the 3D model, read from the boundary copy step's mesh.

#include "Archive3DTestSupport.h"
#include "TetrahedralMeshTestSupport.h"

#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"
#include "heat_conduction_3d/algorithm_validator/UsedMaterialsAlgorithmValidatorArchive.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace
{

using namespace ci::test3d;
using Step = ci::heat_conduction_3d::UsedMaterialsAlgorithmValidator;

// A boundary copy step that holds a given mesh and is always valid.
class HeldMesh : public ci::geometry::BoundaryCopyGraphExtrusionValidator
{
public:
    // The mesh is a member of the base class. It is set here directly and shared with the caller,
    // not copied.
    explicit HeldMesh(const boost::shared_ptr<BoundaryMesh>& held)
        : BoundaryCopyGraphExtrusionValidator("copy")
    {
        mesh = held;
    }
    // Replaces the base's validation, so the held mesh stays in place when the step validates its
    // inputs.
    bool validate() override { return true; }
};

// Throws if the list is absent or of another type, so a step that wrote no list is not mistaken
// for one that found no materials.
std::vector<std::wstring> namesOf(const Step& step)
{
    std::vector<std::wstring> names;
    for (const auto& m :
         boost::any_cast<std::vector<ci::ParameterMap>>(step.getParameterMap().at("materials")))
        names.push_back(boost::any_cast<std::wstring>(m.at("name")));
    return names;
}

// A used-materials step fed by a held mesh. The settings callback captures this, so a Wired must
// stay where it was built: the step of a copy would still count in the first one.
struct Wired
{
    boost::shared_ptr<HeldMesh> copy;
    boost::shared_ptr<Step> step = boost::make_shared<Step>("used_materials");
    int calls = 0;

    explicit Wired(const std::vector<Material>& materials, bool provider = true)
    {
        // One box of height 1 per material: three materials give the heights 0, 1, 2 and 3.
        // Without materials an empty mesh is used instead of a stack.
        std::vector<double> z = {0.0};
        for (std::size_t k = 0; k < materials.size(); ++k)
            z.push_back(double(k + 1));
        copy = boost::make_shared<HeldMesh>(materials.empty() ? boost::make_shared<BoundaryMesh>()
                                                              : BoxStack(1.0, 1.0, z, materials).mesh);
        ci::AlgorithmValidator::connect(copy, step, "boundary_copy_graph_extrusion", "used_materials");
        if (provider)
            step->settings_provider = [this](ci::ParameterMap& settings)
            {
                EXPECT_TRUE(settings.empty());
                ++calls;
            };
    }
};

TEST(UsedMaterials3DTest, ListsEachMaterialOnceInFirstUseOrder)
{
    // Wood fills boxes 0 and 2 but is listed once, at its first place.
    Wired wired({material(L"Wood", 0.13), material(L"Steel", 50.0), material(L"Wood", 0.13)});
    ASSERT_TRUE(wired.step->validate());
    EXPECT_EQ(wired.calls, 1);
    EXPECT_EQ(namesOf(*wired.step), (std::vector<std::wstring>{L"Wood", L"Steel"}));
    EXPECT_EQ(wired.step->getUsedMaterials().size(), 2u);

    // A mesh without volumes is still valid and gives an empty list.
    Wired empty({});
    ASSERT_TRUE(empty.step->validate());
    EXPECT_TRUE(namesOf(*empty.step).empty());
}

TEST(UsedMaterials3DTest, DoesNotValidateWithoutSettings)
{
    Wired wired({material(L"Wood", 0.13)}, false);
    // An earlier result, which a failed validation has to leave untouched.
    wired.step->getParameterMap()["materials"] =
        std::vector<ci::ParameterMap>{{{"name", std::wstring(L"Old")}}};
    EXPECT_FALSE(wired.step->validate());
    EXPECT_EQ(namesOf(*wired.step), std::vector<std::wstring>{L"Old"});
}

TEST(UsedMaterials3DTest, ArchiveVersions)
{
    const Step step("used_materials");
    const std::string bytes = saveRecord(step);
    // Starts without the name, so the name checked below must come from the record.
    Step loaded;
    EXPECT_EQ(loadError(bytes, loaded), "");
    EXPECT_EQ(loaded.getName(), "used_materials");
    EXPECT_EQ(loadError(withTopVersion(bytes, 2), loaded), "Obsolete software");
}

} // namespace
