#pragma once

// A saved view of the project: the camera (the public base), the settings and
// display state that applying the view brings back, the view's identity and
// the arrangement of the labels anchored to its report page. The project
// document holds its views through shared pointers; the saved-views manager
// captures and applies them, the canvas lays out their report pages.

#include "CameraView.h"
#include "ViewSettings.h"

#include "math/vec2.h"
#include "math/vec3.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <map>

namespace boost::serialization
{
class access;
}

namespace Veltrin
{

class Camera2DGUIManager;
class OrderedLabel;

class View : public CameraView
{
public:
    using OrderedLabels = std::multimap<float, boost::shared_ptr<OrderedLabel>>;
    using vec2 = ci::math::vec2<double>;

    // The default camera and settings, no ordered labels and the next id;
    // a temporary view has the id -1 and takes none.
    explicit View(bool temporary = false);
    // A copy is a new saved view: everything is copied, then it takes the
    // next id. The ordered labels are shared with the source.
    View(const View& other);
    // Member-wise, the id included; the ordered labels are shared.
    View& operator=(const View& other);
    // The camera and settings given, the next id, no ordered labels.
    View(const CameraView& camera, const ViewSettings& settings);
    virtual ~View();

    // The "report" sub-map's bool "active" is true: the view has a report page.
    bool report() const;
    // The page is active and "blank": it is drawn without the model image.
    bool blankReport() const;

    // The paper format of the active page: width and height in metres, ratio
    // height over width. False, with the outputs untouched, without an active page.
    bool getReportPaperSize(float& width, float& height, float& ratio) const;
    // The page rectangle and the model-image rectangle in the camera's plane
    // for a scene box, the paper width in metres and the print resolution in
    // dpi. `depth` goes to the camera's fit of the box. False, with every
    // output untouched, without an active page.
    bool getReportPaper(const vec3& boxMin, const vec3& boxMax, const Camera2DGUIManager& camera,
                        double depth, vec2& pageMin, vec2& pageMax, vec2& imageMin, vec2& imageMax,
                        float& paperWidth, int& dpi) const;
    // The page rectangle alone.
    bool getReportPage(const vec3& boxMin, const vec3& boxMax, const Camera2DGUIManager& camera, double depth,
                       vec2& pageMin, vec2& pageMax) const;

    ViewSettings m_viewSettings;
    // Identity of the saved view: the labels key their per-view values by it.
    std::int32_t m_iID;
    // The report-anchored labels by their vertical order on the page.
    OrderedLabels m_orderedLabels;

    // The next id to hand out. Atomic: views are created on the GUI thread
    // while projects load on task threads; it only grows.
    static std::atomic<std::int32_t> m_iGlobalIDCount;

private:
    friend class boost::serialization::access;
    // Written as class version 8; versions 0 to 7 are read and upgraded
    // (ViewArchive.cpp). A newer version throws "Obsolete software".
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace Veltrin
