// The 3D structure tab's bridge on a real tab window: undo and redo reach the
// editor and refresh the tab, a drag disables the tab until it ends, and the
// callbacks it leaves on editors never reach a destroyed bridge.

#include "GraphExtrusionBridge.h"
#include "GraphExtrusionStack.h"
#include "NB3DPanel.h"
#include "NullEditor.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/frame.h>

#include <chrono>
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
    // Only counts and leaves the base's refresh out, so the count goes up by exactly one for each
    // call that reaches the tab.
    void updateControls() override { ++refreshes; }
    int refreshes = 0;
};

// The section stack editor on a one-section stack, armed to move section 0,
// with press times set by the test.
struct MovingEditor
{
    // The initialiser reads the stack's input and step, which works because the stack is declared
    // before the editor. Members are initialised in order of declaration, so moving the editor
    // above the stack would hand it unconstructed pointers.
    MovingEditor()
        : editor(boost::make_shared<ci::geometry::GraphExtrusionGUIManager>(nullptr, stack.input, stack.step,
                                                                            40))
    {
        editor->setClock(clock);
        editor->getRenderingDataManager()->generate();
        editor->setCurrentSection(0);
        editor->startOperation(ci::geometry::GraphExtrusionGUIManager::OperationMoveSection);
    }
    bool press() { return editor->OnMouseLeftDown(Vec3(0.5, 0.5, 0), 0.01); }
    bool release()
    {
        // The press and the release lie 300 ms apart on the editor's own clock, without any real
        // waiting.
        clock->advance(std::chrono::milliseconds(300));
        // The pointer goes from x 0.5 to 0.8 at the same y, so a finished move leaves 0.3 in the
        // section's x translation.
        return editor->OnMouseLeftUp(Vec3(0.8, 0.5, 0), 0.01);
    }
    // Reads the stack's input again on each call, so it shows what a move, an undo or a redo has
    // written there.
    double tx() const
    {
        double value = 0.0;
        ci::get_param("s_tx", stack.input->getGraphParams(0), value);
        return value;
    }

    extrusion_test::Stack stack = extrusion_test::squareStack(1);
    boost::shared_ptr<ci::geometry::ManualEditorClock> clock =
        boost::make_shared<ci::geometry::ManualEditorClock>();
    boost::shared_ptr<ci::geometry::GraphExtrusionGUIManager> editor;
};

class GraphExtrusionBridgeTest : public ::testing::Test
{
protected:
    GraphExtrusionBridgeTest() : frame(new wxFrame(nullptr, wxID_ANY, "3D")), tab(new CountingTab(frame))
    {
        tab->init(Veltrin::TabPanelInitStruct());
    }
    // The tab is a child window and is deleted with its frame, so it must not be deleted
    // separately.
    ~GraphExtrusionBridgeTest() override { frame->Destroy(); }

    // Looked up on each call instead of being kept, because another init of the tab replaces the
    // bridge.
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

    MovingEditor moving;
    tab->setGraphExtrusionManager(moving.editor);
    // An empty pointer takes the editor away again. The refresh count is still zero at the end, so
    // neither attaching nor detaching an editor may refresh the tab.
    tab->setGraphExtrusionManager({});
    EXPECT_FALSE(bridge().canUndo());
    EXPECT_FALSE(bridge().canRedo());
    bridge().undo();
    EXPECT_EQ(tab->refreshes, 0);
}

TEST_F(GraphExtrusionBridgeTest, AMoveDisablesTheTabUntilItEndsAndUndoRedoRefreshIt)
{
    MovingEditor moving;
    tab->setGraphExtrusionManager(moving.editor);

    // The refresh count runs through the whole test: 0 during the drag, then 1 after the release,
    // 2 after the undo and 3 after the redo.
    ASSERT_TRUE(moving.press());
    EXPECT_FALSE(tab->IsEnabled()) << "the whole tab is disabled during the drag";
    EXPECT_EQ(tab->refreshes, 0);
    ASSERT_TRUE(moving.release());
    EXPECT_TRUE(tab->IsEnabled());
    EXPECT_EQ(tab->refreshes, 1);
    EXPECT_NEAR(moving.tx(), 0.3, 1e-12);

    EXPECT_TRUE(bridge().canUndo());
    bridge().undo();
    EXPECT_NEAR(moving.tx(), 0.0, 1e-12);
    EXPECT_EQ(tab->refreshes, 2);
    EXPECT_TRUE(bridge().canRedo());
    bridge().redo();
    EXPECT_NEAR(moving.tx(), 0.3, 1e-12);
    EXPECT_EQ(tab->refreshes, 3);

    // With -1 no section is current, so the press is not taken and no operation starts. A start
    // reported here would leave the tab disabled, as no release follows.
    moving.editor->setCurrentSection(-1);
    EXPECT_FALSE(moving.press());
    EXPECT_TRUE(tab->IsEnabled()) << "a press without a current section changes nothing";
    EXPECT_EQ(tab->refreshes, 3);
}

TEST_F(GraphExtrusionBridgeTest, AReplacedEditorKeepsItsCallbacksAndNoneOutliveTheBridge)
{
    MovingEditor first;
    MovingEditor second;
    tab->setGraphExtrusionManager(first.editor);
    tab->setGraphExtrusionManager(second.editor);
    EXPECT_TRUE(second.editor->getOperationStartedCallback());
    EXPECT_TRUE(second.editor->getOperationFinishedCallback());
    // The second editor is the attached one by now, yet the first still disables and enables the
    // same tab.
    first.press();
    EXPECT_FALSE(tab->IsEnabled()) << "the previous editor keeps the callbacks it had";
    first.release();
    EXPECT_TRUE(tab->IsEnabled());

    // The tab lets its bridge go (as when it is rebuilt): the editor's
    // callbacks then do nothing.
    const boost::weak_ptr<GraphExtrusionBridge> gone = tab->getGraphExtrusionBridge();
    // Building the tab anew drops its bridge while the second editor, still alive, keeps its
    // callbacks. The weak pointer can only expire if those callbacks hold no owning reference.
    tab->init(Veltrin::TabPanelInitStruct());
    ASSERT_TRUE(gone.expired());
    // Taken after the init, so that a refresh made by the init itself would not count against the
    // callbacks.
    const int refreshes = tab->refreshes;
    second.press();
    EXPECT_TRUE(tab->IsEnabled());
    second.release();
    EXPECT_EQ(tab->refreshes, refreshes);
}

TEST_F(GraphExtrusionBridgeTest, AnEditorOfAnotherKindGetsNoCallbacks)
{
#ifndef NDEBUG
    // Skipping returns from the test at once, so the lines below run only where NDEBUG is defined.
    GTEST_SKIP() << "another kind of editor is asserted against in debug builds";
#endif
    const auto plain = boost::make_shared<gui_manager_test::NullEditor>();
    tab->setGraphExtrusionManager(plain);
    EXPECT_FALSE(bridge().canUndo());
    // The bridge passes the undo on without asking canUndo, which has just answered false. With no
    // editor at all the count would stay at zero.
    bridge().undo();
    EXPECT_EQ(tab->refreshes, 1) << "undo still reaches the editor and refreshes";
}

} // namespace graph_extrusion_bridge_test
