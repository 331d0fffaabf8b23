#pragma once

// The label editor as the canvas meets it: an editor of the common interface
// that holds the drawing labels of the project. The canvas gives it its
// camera, its fonts and the callback through which a change of the label
// selection reaches the main window, hands it the screen settings of every
// frame and draws its labels; its operation positions (consecutive pairs)
// are window pixels.
//
// An interface: the labels subsystem supplies the editor. GUI thread only.

#include "Graph2DGUIManagerBaseInst.h"
#include "LabelScreenSettings.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <set>
#include <vector>

namespace ci::rendering
{
template <class CharT> class OGLText;
}

namespace Veltrin
{

class Camera2DGUIManager;
class LabelValidator;
class OrderedLabel;

class LabelGUIManager : public ci::geometry::Graph2DGUIManagerBase<double>
{
public:
    using LabelPtr = boost::shared_ptr<LabelValidator>;
    using Labels = std::vector<boost::weak_ptr<LabelValidator>>;
    using Selection = std::set<LabelPtr>;
    using Fonts = std::vector<boost::shared_ptr<ci::rendering::OGLText<wchar_t>>>;
    // The labels now selected, and whether the change came from the user.
    using SelectionCallback = boost::function<void(const Selection&, bool)>;

    using Graph2DGUIManagerBase<double>::Graph2DGUIManagerBase;

    // The labels in the editor's order; an entry may have expired.
    virtual Labels getLabels() const = 0;
    virtual bool isLayerVisible(int layer) const = 0;

    // The report-anchored labels of a saved view, keyed by their vertical order: laid out on its
    // page once, and prepared for every frame that shows the page.
    using ReportOrdering = std::multimap<float, boost::shared_ptr<OrderedLabel>>;
    virtual void arrangeReport(ReportOrdering& /*ordering*/) {}
    virtual void preArrangeReport(ReportOrdering& /*ordering*/) {}

    void setLabelScreenSettings(const LabelScreenSettings& settings) { m_labelScreenSettings = settings; }
    const LabelScreenSettings& getLabelScreenSettings() const { return m_labelScreenSettings; }

    // Handed over by the canvas.
    void setCamera(const boost::shared_ptr<Camera2DGUIManager>& camera) { m_camera = camera; }
    void setFonts(const Fonts& fonts) { m_fonts = fonts; }
    void setLabelSelectionCallback(const SelectionCallback& callback) { m_labelSelectionCallback = callback; }
    const boost::shared_ptr<Camera2DGUIManager>& getCamera() const { return m_camera; }
    const Fonts& getFonts() const { return m_fonts; }
    const SelectionCallback& getLabelSelectionCallback() const { return m_labelSelectionCallback; }

    // Read by the canvas: the step of the current operation (0 when one
    // starts) and the selection.
    int getOperationStep() const { return m_iOperationStep; }
    const Selection& getSelectedLabels() const { return m_selectedLabels; }

protected:
    ~LabelGUIManager() = default;

    boost::shared_ptr<Camera2DGUIManager> m_camera;
    Fonts m_fonts;
    SelectionCallback m_labelSelectionCallback;
    int m_iOperationStep = 0;
    Selection m_selectedLabels;
    LabelScreenSettings m_labelScreenSettings;
};

} // namespace Veltrin
