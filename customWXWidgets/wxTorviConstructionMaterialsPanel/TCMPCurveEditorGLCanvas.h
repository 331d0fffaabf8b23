#pragma once

// The canvas of the property curve editor: the curve key editor's canvas with
// a grid under the curve, through the selected keys and at the quarters of
// the view, each line labelled in the units the key fields show.

#include "wxTorviSpEditor/SpEditorGLCanvas.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ci::rendering
{
template <class CharT> class OGLText;
}

namespace TorviKastelworksWidgets
{

class TCMPCurveEditorGLCanvas : public SpEditorGLCanvas
{
public:
    TCMPCurveEditorGLCanvas(wxWindow* parent, SpEditorMainPanel* panel, int samples);
    ~TCMPCurveEditorGLCanvas() override;

    // Fits the view to the keys and shows the curve's settings.
    void init();
    // The folder of the bitmap font "font1.ogf".
    void setFolders(const std::wstring& fontsFolder);

    void glPreDraw() override;
    void glPostDraw() override {}

    // Text in client pixels over the view: begin (colour), write (x, y from
    // the top, the text's top-left corner), end.
    void glBeginWriteStrings(float red, float green, float blue);
    void glWriteString(int x, int y, const std::wstring& text) const;
    void glEndWriteStrings();

    // The labels of a vertical line at time `x` and of a horizontal line at
    // value `y`: the stored numbers as the key fields show them.
    std::wstring timeLabel(float x) const;
    std::wstring valueLabel(float y) const;

    // The width in pixels of `text` in the font; 0 before the font is loaded.
    int textWidth(const std::wstring& text) const;

private:
    boost::shared_ptr<ci::rendering::OGLText<wchar_t>> m_font;
    std::wstring m_fontsFolder;
};

} // namespace TorviKastelworksWidgets
