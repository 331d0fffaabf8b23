#pragma once

// The DXF import that fills the drawing's hatched areas with materials. The
// constructor imports the drawing at once, on the thread that makes the node
// (the main window's), and there also looks up the material named after each
// hatch's layer, in the order the fill mode gives; validate(), run later as a
// task, rebuilds the section's areas from its construction lines through the
// region-fill node and fills the area at each hatch's seed point. The node is
// never stored.

#include "DXFImportInst.h"
#include "Graph2DCyclicInst.h"

#include "heat_conduction_2d/Material.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{
class MaterialLookup;
}

namespace ci::geometry
{
template <class G, class G2> class Graph2DGUIManager;
template <class G2D, class GCyc> class Graph2DCyclicGUIManager;
} // namespace ci::geometry

namespace Veltrin
{

class DXFImportAndFillValidator : public ci::geometry::DXFImportAlgorithmValidator2D
{
public:
    using LinesEditor =
        ci::geometry::Graph2DGUIManager<ci::geometry::LinesGraph2D, ci::geometry::AreasGraph2D>;
    using AreasEditor =
        ci::geometry::Graph2DCyclicGUIManager<ci::geometry::LinesGraph2D, ci::geometry::AreasGraph2D>;
    using Material = ci::heat_conduction_2d::Material;
    // The fill modes of the import dialog.
    enum FillMode
    {
        NoFill = 0,
        UserMaterialsFirst = 1,
        DefaultMaterialsFirst = 2
    };

    DXFImportAndFillValidator() = default;
    // `lookup` (may be null: no library is asked) is used in the constructor
    // only; `regionFill` rebuilds the areas the editor fills.
    DXFImportAndFillValidator(const std::string& name, const std::wstring& file,
                              boost::shared_ptr<LinesEditor> linesEditor,
                              boost::shared_ptr<AreasEditor> areasEditor,
                              boost::shared_ptr<ci::AlgorithmValidator> regionFill,
                              ci::heat_conduction_2d::MaterialLookup* lookup, double scaleFactor,
                              double lengthStep, double angleStep, bool centre, double weldTolerance,
                              int fillMode);
    ~DXFImportAndFillValidator() override;

    // False when an input failed or the drawing could not be imported;
    // otherwise fills and returns true. The region-fill chain carries this
    // node's step notifier while it runs, and none afterwards.
    bool validate() override;
    // The region-fill chain's steps and one per fill.
    int getRequiredSteps() const override;

    bool imported() const { return m_bImported; }
    // One per fill record, in the same order.
    const std::vector<Material>& getFillMaterials() const { return m_fillMaterials; }
    // The hatch layers (UTF-8, as the drawing names them) whose areas get the
    // default material under the layer's name because no library asked holds
    // a material of that name: each once, in the order of their first hatch.
    const std::vector<std::string>& getDefaultMaterialLayers() const { return m_defaultMaterialLayers; }

private:
    boost::shared_ptr<LinesEditor> m_pLinesEditor;
    boost::shared_ptr<AreasEditor> m_pAreasEditor;
    boost::shared_ptr<ci::AlgorithmValidator> m_pRegionFill;
    int m_iFillMode = NoFill;
    bool m_bImported = false;
    std::vector<Material> m_fillMaterials;
    std::vector<std::string> m_defaultMaterialLayers;
};

} // namespace Veltrin
