// The appearance of the edited material: its colour through the colour picker
// beside the swatch, its texture through the texture picker, and the size at
// which the texture is laid on the areas.

#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"

#include "wxTorviColorCtrl/TorviColorCtrl.h"
#include "wxTorviColorCtrl/TorviColorPanel.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidget.h"
#include "wxTorviImageLibraryDlg/ImageLibraryRules.h"
#include "wxTorviImageLibraryDlg/TorviImageLibraryDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <boost/bind/bind.hpp>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/image.h>

#include <cstring>

namespace TorviKastelworksWidgets
{

using ci::heat_conduction_2d::Material;

namespace
{
unsigned char swatchByte(float component)
{
    return static_cast<unsigned char>(int(component * 255) & 255);
}
} // namespace

void TorviConstructionMaterialsPanel::bindAppearance(bool bind)
{
    using Self = TorviConstructionMaterialsPanel;
    const auto link = [bind, this](wxEvtHandler* source, auto type, auto handler)
    {
        if (bind)
            source->Bind(type, handler, this);
        else
            source->Unbind(type, handler, this);
    };
    link(m_pColourSwatch, wxEVT_LEFT_DOWN, &Self::OnColourLeftDown);
    link(m_pColorPicker, wxEVT_COMMAND_COLOR_PANEL_COLOR_CHANGED, &Self::OnColourChanged);
    link(m_pTextureButton, wxEVT_BUTTON, &Self::OnTextureButton);
    link(m_pClearTextureButton, wxEVT_BUTTON, &Self::OnClearTextureButton);
    link(m_pTextureSmallerButton, wxEVT_BUTTON, &Self::OnTextureDecreaseSize);
    link(m_pTextureLargerButton, wxEVT_BUTTON, &Self::OnTextureIncreaseSize);
}

bool TorviConstructionMaterialsPanel::SetBackgroundColour(const wxColour& colour)
{
    // The strip holds the texture buttons on a panel of its own, which would
    // otherwise keep the old colour behind them.
    if (m_pTextureStrip)
        m_pTextureStrip->SetBackgroundColour(colour);
    return TorviConstructionMaterialsPanelBase::SetBackgroundColour(colour);
}

void TorviConstructionMaterialsPanel::OnColourLeftDown(wxMouseEvent& event)
{
    const auto& c = m_material->m_color;
    m_pColorPicker->Move(m_pColourSwatch->GetScreenPosition() + wxPoint(m_pColourSwatch->GetSize().x, 0));
    m_pColorPicker->setRGB(color::Rgb(c.x, c.y, c.z));
    m_pColorPicker->Show();
    event.Skip();
}

void TorviConstructionMaterialsPanel::OnColourChanged(wxCommandEvent& event)
{
    const color::Rgb picked = m_pColorPicker->getRGB();
    m_pColourSwatch->SetBackgroundColour(
        wxColour(swatchByte(picked.x), swatchByte(picked.y), swatchByte(picked.z), 255));
    m_pColourSwatch->Refresh();
    m_material->m_color = ci::math::vec4<float>(picked.x, picked.y, picked.z, 1.0f);
    event.Skip();
}

void TorviConstructionMaterialsPanel::showTexturePicture()
{
    const ci::image::bmp_image* picture = texturePicture(*m_material, m_imageLibraries);
    const std::vector<unsigned char> rgb = picture ? thumbnailRGB(*picture) : std::vector<unsigned char>();
    const wxSize size = m_pTextureButton->GetSize();
    if (rgb.empty() || size.x <= 0 || size.y <= 0)
        m_pTextureButton->SetBitmap(m_blankTexture);
    else
    {
        wxImage image(picture->getWidth(), picture->getHeight(), false);
        std::memcpy(image.GetData(), rgb.data(), rgb.size());
        image.Rescale(size.x, size.y, wxIMAGE_QUALITY_BICUBIC);
        m_pTextureButton->SetBitmap(wxBitmap(image));
    }
    m_pTextureButton->SetBitmapMargins(0, 0);
}

void TorviConstructionMaterialsPanel::OnTextureButton(wxCommandEvent& event)
{
    TorviImageLibraryDlg dialog(this, m_graphicLayout,
                                boost::bind(&TorviConstructionMaterialsPanel::imageLibraryDeleted, this,
                                            boost::placeholders::_1, boost::placeholders::_2));
    ci::wx::PlacementHold placement(dialog);
    placement.place(ci::wx::besideControl(*m_pTextureButton, ci::wx::paneRect(*this), dialog.GetSize()));
    dialog.setLibraries(m_imageLibraries);
    int library = -1;
    int image = -1;
    if (dialog.ShowModal() == wxID_OK && dialog.getLastSelection(library, image) &&
        takePickedTexture(*m_material, m_imageLibraries, library, image) && m_materialModifiedCallback)
        m_materialModifiedCallback();
    updateControls(false);
    event.Skip();
}

void TorviConstructionMaterialsPanel::OnClearTextureButton(wxCommandEvent& event)
{
    m_pTextureButton->SetBitmap(m_blankTexture);
    m_pTextureButton->SetBitmapMargins(0, 0);
    m_material->m_iTextureLibraryID = -1;
    m_material->m_iTextureID = -1;
    if (m_materialModifiedCallback)
        m_materialModifiedCallback();
    event.Skip();
}

void TorviConstructionMaterialsPanel::stepTextureSize(bool increase)
{
    m_material->m_dTextureSize = textureSizeStep(m_material->m_dTextureSize, increase);
    m_pTextureSize->ChangeValue(wxString::Format("%.2f", m_material->m_dTextureSize));
    // The owner hears of the new size as of a size typed and confirmed.
    auto* enter = new wxCommandEvent(wxEVT_TEXT_ENTER, m_pTextureSize->GetId());
    enter->SetEventObject(this);
    wxQueueEvent(this, enter);
}

void TorviConstructionMaterialsPanel::OnTextureDecreaseSize(wxCommandEvent& event)
{
    stepTextureSize(false);
    event.Skip();
}

void TorviConstructionMaterialsPanel::OnTextureIncreaseSize(wxCommandEvent& event)
{
    stepTextureSize(true);
    event.Skip();
}

void TorviConstructionMaterialsPanel::imageLibraryDeleted(int library, int image)
{
    forgetRemovedTexture(*m_material, library, image);
    if (m_libraryWindow && m_libraryWindow->m_pBrowser)
        m_libraryWindow->m_pBrowser->enumerateCustomLibraryNodes(
            [library, image](Material& material) { return forgetRemovedTexture(material, library, image); });
    if (m_imageDeletedCallback)
        m_imageDeletedCallback(library, image);
}

} // namespace TorviKastelworksWidgets
