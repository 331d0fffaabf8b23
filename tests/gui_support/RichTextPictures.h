#pragma once

// Header-only, so that the toolkit's rich-text library is linked only by the tests that read a
// rich-text control; the support library itself does not use it.

#include <wx/image.h>
#include <wx/richtext/richtextctrl.h>

#include <vector>

namespace ci::test
{

// The pictures of a rich-text control's paragraphs, in the order of the text.
inline std::vector<wxImage> picturesIn(wxRichTextCtrl& control)
{
    std::vector<wxImage> images;
    for (auto p = control.GetBuffer().GetChildren().GetFirst(); p; p = p->GetNext())
        if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(p->GetData()))
            for (auto c = paragraph->GetChildren().GetFirst(); c; c = c->GetNext())
                if (auto* picture = dynamic_cast<wxRichTextImage*>(c->GetData()))
                {
                    wxImage image;
                    picture->GetImageBlock().Load(image);
                    images.push_back(image);
                }
    return images;
}

// The size each picture of the control is shown at on its page, in the order
// of the text: the control lays its content out first.
inline std::vector<wxSize> pictureSizesShownIn(wxRichTextCtrl& control)
{
    control.LayoutContent();
    std::vector<wxSize> sizes;
    for (auto p = control.GetBuffer().GetChildren().GetFirst(); p; p = p->GetNext())
        if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(p->GetData()))
            for (auto c = paragraph->GetChildren().GetFirst(); c; c = c->GetNext())
                if (auto* picture = dynamic_cast<wxRichTextImage*>(c->GetData()))
                    sizes.push_back(picture->GetCachedSize());
    return sizes;
}

} // namespace ci::test
