#pragma once

// The view of the curve editor: the key editor's canvas with a labelled grid
// under the curve. On a time axis in seconds the vertical lines fall on
// months, days, hours, minutes or seconds by the visible span; on another
// axis they are numbers in its display unit. Horizontal lines mark the
// selected key's value and the quarters of the view, labelled in the value's
// display unit.

#include "wxTorviSpEditor/SpEditorGLCanvas.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci
{
class UnitsManager;
namespace rendering
{
template <class CharT> class OGLText;
}
} // namespace ci

namespace TorviKastelworksWidgets
{

class CurveEditorGLCanvas : public SpEditorGLCanvas
{
public:
    CurveEditorGLCanvas(wxWindow* parent, SpEditorMainPanel* panel, int samples);
    ~CurveEditorGLCanvas() override;

    // Fits the view to the keys and shows the key controls.
    void init();
    // The folder holding the bitmap font "font1.ogf".
    void setFolders(const std::wstring& folder);
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& manager, const std::wstring& timeUnit,
                         const std::wstring& valueUnit);

    void glPreDraw() override;
    void glPostDraw() override {}

    // Text in client pixels, the top of the text at y above the bottom edge,
    // the glyphs below it: begin, any number of writes, end.
    void glBeginWriteStrings(float red, float green, float blue);
    void glWriteString(int x, int y, const std::wstring& text) const;
    void glEndWriteStrings();

    const std::vector<double>& monthStarts() const { return m_monthStarts; }

    // A tick's label as the last drawing placed it: its left edge and width in client pixels.
    struct PlacedLabel
    {
        std::wstring text;
        int left = 0;
        int width = 0;
    };
    const std::vector<PlacedLabel>& tickLabels() const { return m_tickLabels; }

private:
    // The width of `text` in the canvas font, in pixels.
    int textWidth(const std::wstring& text) const;

    std::vector<PlacedLabel> m_tickLabels;
    boost::shared_ptr<ci::rendering::OGLText<wchar_t>> m_font;
    std::vector<double> m_monthStarts;
    std::vector<std::wstring> m_monthNames;
    std::wstring m_folder;
    boost::shared_ptr<ci::UnitsManager> m_pUnitsManager;
    std::wstring m_timeUnit;
    std::wstring m_valueUnit;
};

} // namespace TorviKastelworksWidgets
