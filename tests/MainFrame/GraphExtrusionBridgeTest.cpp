// The 3D structure tab's bridge on a real tab window: undo and redo reach the
// editor and refresh the tab, a drag disables the tab until it ends, and the
// callbacks it leaves on editors never reach a destroyed bridge.

#include "GraphExtrusionBridge.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "NB3DPanel.h"
#include "NullEditor.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/frame.h>

#include <memory>

namespace graph_extrusion_bridge_test
{

using namespace Veltrin;
using Vec3 = ci::geometry::Graph2DGUIManagerBase<double>::vec3_t;

// A tab that counts its refreshes.
class CountingTab : public NB3DPanel
{
public:
    explicit CountingTab(wxWindow* parent) : NB3DPanel(parent) {}
    void updateControls() override { ++refreshes; }
    int refreshes = 0;
};

// An extrusion editor with one placement history: a press in the move mode
// with a current section starts a move, the release stores it.
class MovingEditor : public gui_manager_test::NullEditorOf<ci::geometry::GraphExtrusionGUIManager>
{
public:
    MovingEditor()
    {
        m_iOperationMode = OperationMoveSection;
        m_iCurrentSection = 0;
    }
    bool computeSnappedPosition(const vec3_t&, double, bool, bool, vec3_t&, vec3_t&) const override
    {
        return false;
    }
    boost::shared_ptr<const ci::geometry::GraphExtrusionRenderingDataManager>
    getRenderingDataManager() const override
    {
        return {};
    }
    bool OnMouseLeftDown(const vec3_t&, double) override
    {
        if (m_iOperationMode != OperationMoveSection || m_iOperationStep != 0 || m_iCurrentSection < 0)
            return false;
        m_iOperationStep = 1;
        notifyOperationStarted();
        return true;
    }
    bool OnMouseLeftUp(const vec3_t&, double) override
    {
        if (m_iOperationStep != 1)
            return false;
        m_iOperationStep = 0;
        ++placements;
        notifyOperationFinished();
        return true;
    }
    void undo() override { --placements; }
    void redo() override { ++placements; }
    bool canUndo() const override { return placements > 0; }
    bool canRedo() const override { return placements < 1; }
    void noSection() { m_iCurrentSection = -1; }

    int placements = 0;
};

class GraphExtrusionBridgeTest : public ::testing::Test
{
protected:
    GraphExtrusionBridgeTest() : frame(new wxFrame(nullptr, wxID_ANY, "3D")), tab(new CountingTab(frame))
    {
        tab->init();
    }
    ~GraphExtrusionBridgeTest() override { frame->Destroy(); }

    GraphExtrusionBridge& bridge() { return *tab->getGraphExtrusionBridge(); }

    wxFrame* frame;
    CountingTab* tab;
    const Vec3 at{1, 2, 0};
};

TEST_F(GraphExtrusionBridgeTest, WithoutAnEditorNothingCanBeUndone)
{
    EXPECT_FALSE(bridge().canUndo());
    EXPECT_FALSE(bridge().canRedo());
    bridge().undo();
    bridge().redo();
    EXPECT_EQ(tab->refreshes, 0);

    tab->setGraphExtrusionManager(boost::make_shared<MovingEditor>());
    tab->setGraphExtrusionManager({});
    EXPECT_FALSE(bridge().canUndo());
    EXPECT_FALSE(bridge().canRedo());
    bridge().undo();
    EXPECT_EQ(tab->refreshes, 0);
}

TEST_F(GraphExtrusionBridgeTest, AMoveDisablesTheTabUntilItEndsAndUndoRedoRefreshIt)
{
    const auto editor = boost::make_shared<MovingEditor>();
    tab->setGraphExtrusionManager(editor);

    ASSERT_TRUE(editor->OnMouseLeftDown(at, 0.1));
    EXPECT_FALSE(tab->IsEnabled()) << "the whole tab is disabled during the drag";
    EXPECT_EQ(tab->refreshes, 0);
    ASSERT_TRUE(editor->OnMouseLeftUp(at, 0.1));
    EXPECT_TRUE(tab->IsEnabled());
    EXPECT_EQ(tab->refreshes, 1);

    EXPECT_TRUE(bridge().canUndo());
    bridge().undo();
    EXPECT_EQ(editor->placements, 0);
    EXPECT_EQ(tab->refreshes, 2);
    EXPECT_TRUE(bridge().canRedo());
    bridge().redo();
    EXPECT_EQ(editor->placements, 1);
    EXPECT_EQ(tab->refreshes, 3);

    editor->noSection();
    EXPECT_FALSE(editor->OnMouseLeftDown(at, 0.1));
    EXPECT_TRUE(tab->IsEnabled()) << "a press without a current section changes nothing";
    EXPECT_EQ(tab->refreshes, 3);
}

TEST_F(GraphExtrusionBridgeTest, AReplacedEditorKeepsItsCallbacksAndNoneOutliveTheBridge)
{
    const auto first = boost::make_shared<MovingEditor>();
    const auto second = boost::make_shared<MovingEditor>();
    tab->setGraphExtrusionManager(first);
    tab->setGraphExtrusionManager(second);
    EXPECT_TRUE(second->getOperationStartedCallback());
    EXPECT_TRUE(second->getOperationFinishedCallback());
    first->OnMouseLeftDown(at, 0.1);
    EXPECT_FALSE(tab->IsEnabled()) << "the previous editor keeps the callbacks it had";
    first->OnMouseLeftUp(at, 0.1);
    EXPECT_TRUE(tab->IsEnabled());

    // The tab lets its bridge go (as when it is rebuilt): the editor's
    // callbacks then do nothing.
    const boost::weak_ptr<GraphExtrusionBridge> gone = tab->getGraphExtrusionBridge();
    tab->init();
    ASSERT_TRUE(gone.expired());
    const int refreshes = tab->refreshes;
    second->OnMouseLeftDown(at, 0.1);
    EXPECT_TRUE(tab->IsEnabled());
    second->OnMouseLeftUp(at, 0.1);
    EXPECT_EQ(tab->refreshes, refreshes);
}

TEST_F(GraphExtrusionBridgeTest, AnEditorOfAnotherKindGetsNoCallbacks)
{
#ifndef NDEBUG
    GTEST_SKIP() << "another kind of editor is asserted against in debug builds";
#endif
    const auto plain = boost::make_shared<gui_manager_test::NullEditor>();
    tab->setGraphExtrusionManager(plain);
    EXPECT_FALSE(bridge().canUndo());
    bridge().undo();
    EXPECT_EQ(tab->refreshes, 1) << "undo still reaches the editor and refreshes";
}

} // namespace graph_extrusion_bridge_test
