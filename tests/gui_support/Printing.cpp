/*
 * Prints by way of wxWidgets' preview and generic print classes: one function drives a preview
 * that is already open, the other makes an answer to queue in ModalDialogAnswers before the print
 * dialog comes up.
 */
#include "Printing.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/generic/prntdlgg.h>
#include <wx/print.h>

namespace ci::test
{

bool printShownPreview(const std::string& file)
{
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* shown = dynamic_cast<wxPreviewFrame*>(window))
            preview = shown;
    // With several previews open, the last one in the toolkit's window list is used.
    if (preview == nullptr)
    {
        ADD_FAILURE() << "no print preview is open";
        return false;
    }
    wxPrintPreviewBase* printPreview = nullptr;
    for (wxWindow* child : preview->GetChildren())
        if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child))
            printPreview = bar->GetPrintPreview();
    if (printPreview == nullptr)
    {
        ADD_FAILURE() << "the print preview has no control bar";
        return false;
    }
    printPreview->GetPrintDialogData().GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
    printPreview->GetPrintDialogData().GetPrintData().SetFilename(file);
    const bool printed = printPreview->Print(false);
    preview->Close(true);
    // Closing a top-level window puts off its deletion to the event loop, so that is run here. The
    // preview object goes with its frame, so it must not be used after Close.
    processPendingEvents();
    return printed;
}

ModalDialogAnswers::Answer printAllPages()
{
    return [](wxDialog& dialog)
    {
        auto* print = dynamic_cast<wxGenericPrintDialog*>(&dialog);
        if (!print)
        {
            ADD_FAILURE() << "not the PostScript print dialog";
            return int(wxID_CANCEL);
        }
        wxPrintDialogData& data = print->GetPrintDialogData();
        data.SetAllPages(true);
        // The range is set to match the flag: with pages 1 to 4 available, it becomes 1 to 4.
        data.SetFromPage(data.GetMinPage());
        data.SetToPage(data.GetMaxPage());
        return int(wxID_OK);
    };
}

} // namespace ci::test
