// The two bounded undo stacks, each driven through a table of scripts: what
// they keep, what undo and redo apply or hand back, and where they stop.

#include "undo_stack/UndoStack.h"
#include "undo_stack/CopyUndoStack.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace undo_stack_test
{

// A record that logs what it is applied as: "+n" forward, "-n" inverted.
struct LoggedRecord
{
    // The record keeps only a pointer to the log, so the vector must outlive every apply() call on
    // the record.
    LoggedRecord(int id_, std::vector<std::string>* log_) : id(id_), log(log_) {}
    void invert() { inverted = !inverted; }
    void apply()
    {
        // Throwing before the log is touched means a failed apply leaves no entry, so the log
        // lists only what really took effect.
        if (failing)
            throw std::runtime_error("apply failed");
        // The sign is read at the moment of the call: record 3 logs "-3" when applied while
        // inverted and "+3" otherwise.
        log->push_back((inverted ? "-" : "+") + std::to_string(id));
    }

    int id;
    std::vector<std::string>* log;
    bool inverted = false;
    bool failing = false;
};

using Stack = ci::UndoStack<LoggedRecord>;

// Separators go only between words, so an empty list gives "", which is how the tables below write
// "nothing kept" or "nothing applied".
std::string join(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// Script words: "pN" pushes record N, "u" undoes, "U" undoes and discards,
// "r" redoes, "d" drops what could be redone after the next record,
// "pN*K" pushes records N..N+K-1, "u*K" undoes K times.
struct UndoCase
{
    // Used as the suffix of the generated test's name, so it must be unique within the table and
    // made of letters, digits or underscores.
    const char* name;
    int depth;
    const char* script;
    const char* kept;    // record ids on the stack, oldest first
    const char* applied; // what undo and redo applied, in order
    bool canUndo;
    bool canRedo;
};

class UndoStackTable : public ::testing::TestWithParam<UndoCase>
{
};

TEST_P(UndoStackTable, KeepsAppliesAndOffersWhatTheScriptLeaves)
{
    const UndoCase& c = GetParam();
    Stack stack(c.depth);
    std::vector<std::string> log;
    // Holds a second reference to each record, so those the stack drops can still be checked at
    // the end.
    std::vector<boost::shared_ptr<LoggedRecord>> made;
    std::istringstream script(c.script);
    for (std::string word; script >> word;)
    {
        int repeat = 1;
        // Splits off the repeat count: "p1*41" becomes word "p1" with repeat 41, while a plain "u"
        // runs once.
        const auto star = word.find('*');
        if (star != std::string::npos)
        {
            repeat = std::stoi(word.substr(star + 1));
            word = word.substr(0, star);
        }
        for (int i = 0; i < repeat; ++i)
        {
            if (word[0] == 'p')
            {
                // Adding i numbers repeated pushes in sequence, so "p1*41" makes records 1 to 41.
                made.push_back(boost::make_shared<LoggedRecord>(std::stoi(word.substr(1)) + i, &log));
                // Pushing does not apply the record, since its change counts as already made; that
                // is why no expected log has a "+n" for a push.
                stack.push(made.back());
            }
            else if (word == "u")
                stack.undo(false);
            else if (word == "U")
                stack.undo(true);
            else if (word == "r")
                stack.redo(false);
            else if (word == "d")
                stack.dropRedoableAfterNext();
        }
    }

    // The list includes records that were undone but can still be redone: "p1 p2 d u" keeps "1 2"
    // with record 2 waiting for a redo.
    std::vector<std::string> kept;
    for (const auto& record : stack.getStack())
        kept.push_back(std::to_string(record->id));
    EXPECT_EQ(join(kept), c.kept);
    EXPECT_EQ(join(log), c.applied);
    EXPECT_EQ(stack.canUndo(), c.canUndo);
    EXPECT_EQ(stack.canRedo(), c.canRedo);
    // An undo has to invert the record to apply it and then turn it back, or the next redo would
    // log "-n" instead of "+n". Dropped records are checked too.
    for (const auto& record : made)
        EXPECT_FALSE(record->inverted) << "record " << record->id << " left in its inverse form";
}

// In the depth case the 41st push drops record 1, so the 41st undo finds nothing. In "p1 p2 p3 p4
// u u u d r" three undos leave 2, 3 and 4 redoable; "d" drops 3 and 4 but spares 2, which "r" then
// applies as "+2".
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoStackTable,
    ::testing::Values(
        UndoCase{
            "DepthBoundKeepsTheLast40", 40, "p1*41 u*41",
            "2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 "
            "36 "
            "37 38 39 40 41",
            "-41 -40 -39 -38 -37 -36 -35 -34 -33 -32 -31 -30 -29 -28 -27 -26 -25 -24 -23 -22 -21 -20 -19 -18 "
            "-17 -16 -15 -14 -13 -12 -11 -10 -9 -8 -7 -6 -5 -4 -3 -2",
            false, true},
        UndoCase{"DepthZeroRecordsNothing", 0, "p1 p2 u r", "", "", false, false},
        UndoCase{"NegativeDepthRecordsNothing", -3, "p1 u", "", "", false, false},
        UndoCase{"PushAfterTwoUndosDropsThem", 40, "p1 p2 p3 u u p4", "1 4", "-3 -2", true, false},
        UndoCase{"UndoDiscardRightAfterAPushRemovesIt", 40, "p1 p2 U", "1", "-2", true, false},
        UndoCase{"DropAfterNextKeepsTheNextRedoable", 40, "p1 p2 p3 p4 u u u d r", "1 2", "-4 -3 -2 +2", true,
                 false},
        UndoCase{"DropAfterNextWithNothingToRedoKeepsAll", 40, "p1 p2 d u", "1 2", "-2", true, true},
        UndoCase{"UndoDiscardDropsTheRedoableToo", 40, "p1 p2 p3 u U", "1", "-3 -2", true, false},
        UndoCase{"NextUndoAfterADiscardReachesTheRecordBefore", 40, "p1 p2 U u", "1", "-2 -1", false, true},
        UndoCase{"RedoAppliesTheSameRecordForward", 40, "p1 p2 u r u", "1 2", "-2 +2 -2", true, true},
        UndoCase{"UndoAtTheBottomAndRedoAtTheTopDoNothing", 40, "p1 u u r r r", "1", "-1 +1", true, false}),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

TEST(UndoStackTest, AFailingUndoLeavesTheStackAndTheRecordAsTheyWere)
{
    Stack stack(40);
    std::vector<std::string> log;
    auto first = boost::make_shared<LoggedRecord>(1, &log);
    auto second = boost::make_shared<LoggedRecord>(2, &log);
    stack.push(first);
    stack.push(second);
    second->failing = true;

    EXPECT_THROW(stack.undo(false), std::runtime_error);
    EXPECT_FALSE(second->inverted);
    // The position counts the records currently in effect: 2 here because the undo failed, and 1
    // further down after one that succeeded.
    EXPECT_EQ(stack.getPosition(), 2u);
    EXPECT_FALSE(stack.canRedo());

    EXPECT_THROW(stack.undo(true), std::runtime_error); // nor does a discarding one drop it
    EXPECT_EQ(stack.getStack().size(), 2u);

    // One undo has to succeed first so that there is something to redo; the failure is then
    // switched back on for the redo.
    second->failing = false;
    stack.undo(false);
    second->failing = true;
    EXPECT_THROW(stack.redo(false), std::runtime_error);
    EXPECT_EQ(stack.getPosition(), 1u);
    EXPECT_TRUE(stack.canRedo());
}

TEST(UndoStackTest, AssignmentSharesTheRecordsAndKeepsThePosition)
{
    Stack stack(40);
    std::vector<std::string> log;
    for (int i = 1; i <= 3; ++i)
        stack.push(boost::make_shared<LoggedRecord>(i, &log));
    stack.undo(false);

    // Built with a depth other than 40, so the depth check below shows that assignment replaces
    // it.
    Stack copy(5);
    copy = stack;
    const Stack constructed(stack);
    for (const Stack* s : std::vector<const Stack*>{&copy, &constructed})
    {
        EXPECT_EQ(s->getDepth(), 40);
        EXPECT_EQ(s->getPosition(), 2u);
        // Compares shared pointers, so an equal but separate record would not pass.
        EXPECT_EQ(s->getStack().back(), stack.getStack().back());
    }
    // Both stacks write to one log through the shared record: "-3" came from the source's undo,
    // "+3" from the copy's redo.
    copy.redo(false);
    EXPECT_EQ(join(log), "-3 +3");
    EXPECT_TRUE(stack.canRedo()); // the source keeps its own position
}

// Script words: a letter pushes that state, "u" and "r" undo and redo (the
// state handed back is logged, "-" when none), "c" clears.
struct CopyCase
{
    const char* name;
    int depth;
    const char* script;
    const char* kept;     // states in the list, oldest first
    const char* restored; // states handed back by undo and redo
    const char* current;  // the present state ("" when the list is empty)
    bool canUndo;
    bool canRedo;
};

class CopyUndoStackTable : public ::testing::TestWithParam<CopyCase>
{
};

TEST_P(CopyUndoStackTable, KeepsAndHandsBackWhatTheScriptLeaves)
{
    const CopyCase& c = GetParam();
    ci::CopyUndoStack<std::string> stack(c.depth);
    std::vector<std::string> restored;
    std::istringstream script(c.script);
    for (std::string word; script >> word;)
    {
        // "u", "r" and "c" are taken as commands, so the states in the scripts use capital
        // letters.
        if (word == "u" || word == "r")
        {
            // The result points to the state that has become current, or is null when there is no
            // further step. Its text is copied at once, before later words change the stack.
            const std::string* state = word == "u" ? stack.undo() : stack.redo();
            restored.push_back(state != nullptr ? *state : "-");
        }
        else if (word == "c")
            stack.clear();
        else
            stack.push(word);
    }

    std::vector<std::string> kept(stack.getStack().begin(), stack.getStack().end());
    EXPECT_EQ(join(kept), c.kept);
    EXPECT_EQ(join(restored), c.restored);
    EXPECT_EQ(stack.getCurrent() != nullptr ? *stack.getCurrent() : "", c.current);
    EXPECT_EQ(stack.canUndo(), c.canUndo);
    EXPECT_EQ(stack.canRedo(), c.canRedo);
}

// Here the depth counts the present state as well: depth 3 after "A B C D" holds B, C and D, which
// allows two undos (C, B) and then "-". A depth of zero or less means no limit, whereas in the
// record stack above it means nothing is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyUndoStackTable,
    ::testing::Values(
        CopyCase{"DepthThreeKeepsTheLastThree", 3, "A B C D", "B C D", "", "D", true, false},
        CopyCase{"UndoStopsAtTheOldestKept", 3, "A B C D u u u", "B C D", "C B -", "B", false, true},
        CopyCase{"PushAfterUndoingDropsTheLaterStates", 3, "A B C D u u E", "B E", "C B", "E", true, false},
        CopyCase{"RedoWalksForwardAndStopsAtTheLast", 3, "A B C u u r r r", "A B C", "B A B C -", "C", true,
                 false},
        CopyCase{"DepthZeroKeepsEveryState", 0, "A B C D E F G H u u u u u u u u", "A B C D E F G H",
                 "G F E D C B A -", "A", false, true},
        CopyCase{"NegativeDepthKeepsEveryState", -1, "A B C D", "A B C D", "", "D", true, false},
        CopyCase{"DepthOneKeepsOnlyThePresent", 1, "A B u", "B", "-", "B", false, false},
        CopyCase{"EmptyStackOffersNothing", 3, "u r", "", "- -", "", false, false},
        CopyCase{"ClearEmptiesAndTheNextPushStartsAgain", 3, "A B c C", "C", "", "C", false, false}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

} // namespace undo_stack_test
