/*
 * Sets up a report window whose tag factory holds two tags, a double and a string, and whose
 * parameter callbacks both read and write the fixture's reportParams. A test queues its answers in
 * dialogs before it triggers a modal dialog, and confirmParameters builds such an answer for the
 * parameter dialogs. Editing then goes through the frame's template control, which the small
 * readers look into. TearDown fails the test when an answer was left unused, then takes the
 * windows down, child before parent.
 */
#pragma once

// The report window on real windows for the template-editing tests: a tag
// factory filled in code, the window over a parent frame, the dialogs
// answered, and small readers of the template's document.

#include "RichTextHandlers.h"
#include "RichTextReportFrame.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "ReportTagFactory.h"
#include "Settings.h"
#include "support/ScratchFolder.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

#include <boost/make_shared.hpp>

namespace Veltrin::test
{

// The report window with a switch that makes the template editor refuse
// new tables, as it does where no table may go.
class ReportWindowWithTableSwitch : public RichTextReportFrame
{
public:
    using RichTextReportFrame::RichTextReportFrame;

    // While false, writeTable passes straight through to the real window; a test sets it to make
    // the next insertion yield null.
    bool m_bRefuseTables = false;

protected:
    wxRichTextTable* writeTable(int rows, int cols, const wxRichTextAttr& tableAttr,
                                const wxRichTextAttr& cellAttr) override
    {
        return m_bRefuseTables ? nullptr : RichTextReportFrame::writeTable(rows, cols, tableAttr, cellAttr);
    }
};

// Confirms a parameter dialog with the given values over its own.
inline ci::test::ModalDialogAnswers::Answer confirmParameters(ci::ParameterMap changes)
{
    // The map is captured by value because the answer runs later, when the caller's argument may
    // be gone.
    return [changes](wxDialog& dialog)
    {
        auto* parameters = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg*>(&dialog);
        if (!parameters)
        {
            ADD_FAILURE() << "not a parameter dialog";
            return int(wxID_CANCEL);
        }
        // Starts from the dialog's own values, so a key not named in changes keeps what the dialog
        // held.
        ci::ParameterMap values = parameters->getParameters();
        for (const auto& [key, value] : changes)
            values[key] = value;
        parameters->setParameters(values);
        return int(wxID_OK);
    };
}

class ReportEditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installRichTextHandlers();
        const ci::ParameterMap values{{"u", 0.123456}, {"name", std::wstring(L"Wall")}};
        // "bind" names the key in values that the tag shows, so the tag u_value prints the value
        // stored under "u". With the format %.6f, 0.123456 keeps its six decimals.
        const auto described = [](const std::string& bind, const std::string& type, const std::wstring& tag)
        {
            return ci::ParameterMap{{"type", type},
                                    {"bind", bind},
                                    {"name", std::wstring(L"Name of ") + tag},
                                    {"__tag__", tag},
                                    {"format", std::wstring(L"%.6f")}};
        };
        factory->generateTags(values, {described("u", "double", L"u_value"), described("name", "string", L"name")},
                              nullptr, L"Project");
        parent = new wxFrame(nullptr, wxID_ANY, "main");
        parent->Show();
        frame = new ReportWindowWithTableSwitch(
            factory, settings, [this](ci::ParameterMap& out) { out = reportParams; },
            [this](const ci::ParameterMap& in) { reportParams = in; }, wxT("report1.xml"),
            wxT(VELTRIN_RESOURCE_DIR), parent, wxT("Print report"), wxID_ANY, wxDefaultPosition, wxDefaultSize,
            wxDEFAULT_FRAME_STYLE);
        // Each test starts from an empty template, whatever the window put there on opening.
        templ().Clear();
    }

    void TearDown() override
    {
        EXPECT_EQ(dialogs.pending(), 0u) << "a dialog the test expected was not shown";
        frame->Destroy();
        parent->Destroy();
        // Destroy on a top-level window defers the deletion, so events are run here while the
        // members captured by the window's callbacks still exist.
        ci::test::processPendingEvents();
    }

    wxRichTextCtrl& templ() { return *frame->getTemplateCtrl(); }
    wxRichTextCtrl& report() { return *frame->getReportCtrl(); }
    wxString templateText() { return templ().GetBuffer().GetTextForRange(templ().GetBuffer().GetOwnRange()); }

    // The first object of the class in the template's top-level paragraphs.
    template <class T> T* firstObject()
    {
        // Looks only at direct children of the buffer's own paragraphs: an object inside a table
        // cell is not found. Returns null when there is no match.
        for (wxRichTextObjectList::compatibility_iterator p = templ().GetBuffer().GetChildren().GetFirst(); p;
             p = p->GetNext())
            if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(p->GetData()))
                for (wxRichTextObjectList::compatibility_iterator c = paragraph->GetChildren().GetFirst(); c;
                     c = c->GetNext())
                    if (T* found = dynamic_cast<T*>(c->GetData()))
                        return found;
        return nullptr;
    }

    boost::shared_ptr<ReportTagFactory> factory =
        boost::make_shared<ReportTagFactory>(boost::make_shared<ci::UnitsManager>());
    boost::shared_ptr<Settings> settings = boost::make_shared<Settings>();
    ci::ParameterMap reportParams;
    ci::test::ModalDialogAnswers dialogs;
    // Raw pointers, because wxWidgets deletes windows through Destroy.
    wxFrame* parent = nullptr;
    ReportWindowWithTableSwitch* frame = nullptr;
    ci::test::ScratchFolder files;
};

} // namespace Veltrin::test
