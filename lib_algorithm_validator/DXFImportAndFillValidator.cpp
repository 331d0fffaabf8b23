/*
 * Carries a drawing's fills into the section in two phases. The constructor runs the base class's
 * import and resolves one material per fill, so m_fillMaterials[k] belongs to m_fills[k].
 * validate() later has the region-fill chain rebuild the areas, then flood-fills them by that
 * shared index. It does not need the material lookup any more, and it reports progress through a
 * notifier lent to the chain for the length of the call.
 */
#include "DXFImportAndFillValidator.h"

#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"

#include "StringUtils.h"
#include "Translation.h"
#include "heat_conduction_2d/MaterialLookup.h"

#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <algorithm>
#include <vector>

namespace Veltrin
{

namespace
{

using ci::heat_conduction_2d::MaterialLookup;

// The material of a fill: the first library of the mode's order that holds
// the layer's name, else a default material carrying the name (`found`
// false).
ci::heat_conduction_2d::Material materialNamed(const std::string& layer, int fillMode, MaterialLookup* lookup,
                                               bool& found)
{
    ci::heat_conduction_2d::Material material;
    ci::UTF8ToStdString(layer, material.m_strName);
    // With NoFill, or a mode outside the two below, the order stays empty: no library is asked and
    // the default material is returned.
    std::vector<MaterialLookup::Library> order;
    if (fillMode == DXFImportAndFillValidator::UserMaterialsFirst)
        order = {MaterialLookup::UserMaterials, MaterialLookup::DefaultMaterials};
    else if (fillMode == DXFImportAndFillValidator::DefaultMaterialsFirst)
        order = {MaterialLookup::DefaultMaterials, MaterialLookup::UserMaterials};
    found = false;
    if (lookup != nullptr)
    {
        // The name is copied because findMaterial() receives the material itself to write to; the
        // second library must still be asked for the layer's name.
        const std::wstring name = material.m_strName;
        for (const MaterialLookup::Library library : order)
            if (lookup->findMaterial(name, library, material))
            {
                found = true;
                break;
            }
    }
    return material;
}

// Takes this node's notifier off the region-fill chain again, also when the
// fill throws, so that no later validation reports into a finished task.
class NotifierLoan
{
public:
    NotifierLoan(ci::AlgorithmValidator* chain, const ci::AlgorithmValidator::StepNotifier& notifier)
        : m_chain(chain)
    {
        if (m_chain != nullptr)
            m_chain->setStepNotifier(notifier);
    }
    ~NotifierLoan()
    {
        // The chain was whole when the notifier was installed; should an input
        // have expired since, the nodes keep it rather than end the program.
        try
        {
            if (m_chain != nullptr)
                m_chain->setStepNotifier(ci::AlgorithmValidator::StepNotifier());
        }
        catch (const boost::bad_weak_ptr&)
        {
        }
    }
    // A copy would take the notifier off the chain when it ended, while the original was still in
    // use.
    NotifierLoan(const NotifierLoan&) = delete;
    NotifierLoan& operator=(const NotifierLoan&) = delete;

private:
    ci::AlgorithmValidator* m_chain;
};

} // namespace

// The base class is initialised before the members, so linesEditor still holds its pointer when
// its graph is read; the move into the member comes afterwards.
DXFImportAndFillValidator::DXFImportAndFillValidator(const std::string& name, const std::wstring& file,
                                                     boost::shared_ptr<LinesEditor> linesEditor,
                                                     boost::shared_ptr<AreasEditor> areasEditor,
                                                     boost::shared_ptr<ci::AlgorithmValidator> regionFill,
                                                     MaterialLookup* lookup, double scaleFactor,
                                                     double lengthStep, double angleStep, bool centre,
                                                     double weldTolerance, int fillMode)
    : ci::geometry::DXFImportAlgorithmValidator2D(name, file, linesEditor ? linesEditor->getGraph() : nullptr,
                                                  scaleFactor, lengthStep, angleStep, centre, weldTolerance),
      m_pLinesEditor(std::move(linesEditor)), m_pAreasEditor(std::move(areasEditor)),
      m_pRegionFill(std::move(regionFill)), m_iFillMode(fillMode)
{
    // The qualified call runs the import alone; this class's own validate() would go on to fill
    // areas.
    m_bImported = ci::geometry::DXFImportAlgorithmValidator2D::validate();
    if (m_bImported)
        for (const fill_t& fill : m_fills)
        {
            bool found = false;
            m_fillMaterials.push_back(materialNamed(fill.second, m_iFillMode, lookup, found));
            // Every fill gets a material, but a layer without a match is listed once: unmatched
            // layers A, B, A give three materials and the list A, B.
            if (!found && std::find(m_defaultMaterialLayers.begin(), m_defaultMaterialLayers.end(),
                                    fill.second) == m_defaultMaterialLayers.end())
                m_defaultMaterialLayers.push_back(fill.second);
        }
    // validate() returns early on a valid node, so without this the areas might never be filled.
    invalidate();
}

DXFImportAndFillValidator::~DXFImportAndFillValidator() = default;

int DXFImportAndFillValidator::getRequiredSteps() const
{
    // A chain of 5 steps and 3 fills gives 8; without a chain only the fills count.
    return (m_pRegionFill ? m_pRegionFill->getTotalRequiredSteps() : 0) + static_cast<int>(m_fills.size());
}

bool DXFImportAndFillValidator::validate()
{
    if (!validateInputs(false))
        return false;
    if (valid)
        return true;
    if (!m_bImported)
        return false;
    // Stays alive until the function returns, so the chain reports through this node's notifier
    // during the rebuild.
    const NotifierLoan loan(m_pRegionFill.get(), stepNotifier);
    // The rebuild comes before the fills, which need areas that match the current lines.
    if (m_pRegionFill)
        m_pRegionFill->validate();
    notifySteps(0, ci::Translation::getTranslation("Filling areas from DXF"));
    for (std::size_t k = 0; k < m_fills.size(); ++k)
    {
        if (m_pAreasEditor)
            m_pAreasEditor->floodFill(m_fills[k].first, m_fillMaterials[k]);
        // Reported even without an areas editor, so that the number of steps matches
        // getRequiredSteps().
        notifySteps(1, std::wstring());
    }
    return AlgorithmValidator::validate();
}

} // namespace Veltrin
