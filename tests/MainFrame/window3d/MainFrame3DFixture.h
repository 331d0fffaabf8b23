#pragma once

// The 3D main window of an empty project, shown, for the window tests of its
// tabs: sections added as the Structure tab adds them, pages and sections
// chosen as a user chooses them, and the stage tasks ended.

#include "AnySerializationTypes.h"
#include "AnySerializationTypes3D.h"
#include "GuiTestEnvironment.h"
#include "MainFrame3D.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProjectData3D.h"
#include "wxTorviComboBox/TorviComboBox.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/filefn.h>

#include <cstddef>

namespace Veltrin::test
{

class MainFrame3DFixture : public ::testing::Test
{
protected:
    // `with2DTypes`: the value types of the 2D archive registered too, for
    // tests whose sections hold them (a glazing system).
    explicit MainFrame3DFixture(bool with2DTypes = false) : m_with2DTypes(with2DTypes) {}

    void SetUp() override
    {
        if (m_with2DTypes)
            registerOnce<addAnySerializationTypes>();
        registerOnce<addAnySerializationTypes3D>();
        previousFolder = wxGetCwd();
        wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
        document =
            boost::make_shared<ProjectData3D>(shared.countries, *shared.settings, ProjectDataSettings());
        frame = showNewWindow(new MainFrame3D(nullptr, document, shared.settings, shared.units,
                                              shared.countries, VELTRIN_RESOURCE_DIR, wxEmptyString,
                                              shared.application));
    }
    void TearDown() override
    {
        destroyWindow(frame);
        wxSetWorkingDirectory(previousFolder);
    }

    // The project with `sections` sections, its lists rebuilt.
    void withSections(int sections)
    {
        while (document->getNumSections() < sections)
        {
            document->addSection();
            frame->sectionAdded();
        }
        frame->setCurrentConstructionLines(0);
        frame->select3DSection(0, 0, 0, 0);
        frame->generateProjectManagers(false, false);
        ci::test::processPendingEvents();
    }
    void settleTasks() { Veltrin::test::settleTasks(*frame); }
    void showPage(int windowId)
    {
        frame->getMainNotebook()->SetSelection(static_cast<std::size_t>(frame->pagePosition(windowId)));
        settleTasks();
    }
    // A user's choice of `item` in `combo`, as the list sends it.
    void choose(TorviKastelworksWidgets::TorviComboBox* combo, int item)
    {
        combo->SetSelection(item);
        wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
        event.SetEventObject(combo);
        event.SetInt(item);
        combo->GetEventHandler()->ProcessEvent(event);
        settleTasks();
    }

    SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    boost::shared_ptr<ProjectData3D> document;
    MainFrame3D* frame = nullptr;
    wxString previousFolder;

private:
    // Each registration once per process.
    template <void (*Register)()> static void registerOnce()
    {
        static const bool registered = []
        {
            Register();
            return true;
        }();
        (void)registered;
    }

    bool m_with2DTypes;
};

} // namespace Veltrin::test
