/*
 * Checks the base bridge between a tab and its editor through a minimal subclass and an editor
 * that counts calls. The tests connect editors with setGraphManager, drive undo and redo through
 * the bridge, and read the counters and the shared pointers' use counts. Together they cover a
 * bridge with no editor, a replaced editor, the optional change callback and the release at the
 * end.
 */
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DBridge.h"

#include "NullEditor.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace
{

using Bridge = TorviKastelworksWidgets::TorviGraph2DBridge<double>;

// An editor that counts its undo and redo and can always do both.
class CountingEditor : public gui_manager_test::NullEditor
{
public:
    void undo() override { ++undos; }
    void redo() override { ++redos; }
    bool canUndo() const override { return true; }
    bool canRedo() const override { return true; }

    int undos = 0;
    int redos = 0;
};

// The least bridge: forwards to its editor, and changes the editor's data
// by itself in `apply`.
class MinimalBridge : public Bridge
{
public:
    void undo() override
    {
        if (m_graphManager)
            m_graphManager->undo();
    }
    void redo() override
    {
        if (m_graphManager)
            m_graphManager->redo();
    }
    bool canUndo() const override { return m_graphManager && m_graphManager->canUndo(); }
    bool canRedo() const override { return m_graphManager && m_graphManager->canRedo(); }

    // Uses redo as a countable change to the editor's data. The notification stands outside the
    // check, so it also runs with no editor, which the first test relies on.
    void apply()
    {
        if (m_graphManager)
            m_graphManager->redo();
        notifyDataModified();
    }
};

TEST(TorviGraph2DBridgeTest, WithoutAnEditorNothingCanBeUndone)
{
    MinimalBridge bridge;
    EXPECT_FALSE(bridge.canUndo());
    EXPECT_FALSE(bridge.canRedo());
    bridge.undo();
    bridge.redo();
    EXPECT_NO_THROW(bridge.apply());
}

TEST(TorviGraph2DBridgeTest, OnlyTheLastEditorIsDrivenAndThePreviousOneIsLetGo)
{
    MinimalBridge bridge;
    auto first = boost::make_shared<CountingEditor>();
    auto second = boost::make_shared<CountingEditor>();
    bridge.setGraphManager(first);
    // Two owners: the test's own pointer and the bridge. A count of 1 after the switch shows that
    // the bridge kept no second reference to the old editor.
    EXPECT_EQ(first.use_count(), 2);
    bridge.setGraphManager(second);
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_EQ(second.use_count(), 2);

    EXPECT_TRUE(bridge.canUndo());
    EXPECT_TRUE(bridge.canRedo());
    bridge.undo();
    bridge.redo();
    bridge.undo();
    EXPECT_EQ(second->undos, 2);
    EXPECT_EQ(second->redos, 1);
    EXPECT_EQ(first->undos + first->redos, 0);

    bridge.setGraphManager(nullptr);
    EXPECT_EQ(second.use_count(), 1);
    EXPECT_FALSE(bridge.canUndo());
}

TEST(TorviGraph2DBridgeTest, TheTabHearsOfChangesOnlyWhenItAskedTo)
{
    MinimalBridge bridge;
    auto editor = boost::make_shared<CountingEditor>();
    bridge.setGraphManager(editor);
    bridge.apply(); // no callback set: the change is made all the same
    EXPECT_EQ(editor->redos, 1);

    int notified = 0;
    // The callback captures a local by reference, so the bridge must not call it after this test's
    // scope ends.
    bridge.m_dataModifiedCallback = [&notified] { ++notified; };
    bridge.apply();
    EXPECT_EQ(editor->redos, 2);
    EXPECT_EQ(notified, 1);
}

TEST(TorviGraph2DBridgeTest, TheBridgeReleasesItsEditorWhenItGoes)
{
    auto editor = boost::make_shared<CountingEditor>();
    {
        // Held through the base type, as a tab would hold it; leaving the scope destroys the
        // bridge, and the editor's count falls back to the test's own pointer.
        const boost::shared_ptr<Bridge> bridge = boost::make_shared<MinimalBridge>();
        bridge->setGraphManager(editor);
        EXPECT_EQ(editor.use_count(), 2);
    }
    EXPECT_EQ(editor.use_count(), 1);
}

} // namespace
