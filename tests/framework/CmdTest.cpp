// Commands without a display: execution order, activation lists, one level of undo.

#include <gtest/gtest.h>  // before the X headers, whose macros clash with it

#include "framework/Cmd.h"
#include "framework/CmdInterface.h"
#include "framework/CmdList.h"
#include "framework/NoUndoCmd.h"
#include "framework/UndoCmd.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Shared by the commands and interfaces below, so one sequence shows how their calls interleave.
// SetUp empties it, and tests empty it again to look at a single step.
std::vector<std::string> journal;

class TestCmd : public drel::Cmd {
public:
    TestCmd(const char* name, int active) : Cmd(name, active) {}
    void doAction() override { journal.push_back(std::string("do ") + name()); }
    void undoAction() override { journal.push_back(std::string("undo ") + name()); }
};

class TestNoUndoCmd : public drel::NoUndoCmd {
public:
    TestNoUndoCmd(const char* name, int active) : NoUndoCmd(name, active) {}
    void doAction() override { journal.push_back(std::string("do ") + name()); }
};

// Records what the command tells it; it has no widget.
class RecordingInterface : public drel::CmdInterface {
public:
    explicit RecordingInterface(drel::Cmd* cmd) : CmdInterface(cmd) {}
    void activate() override
    {
        // The base class changes the state first; the entry is added once that is done.
        CmdInterface::activate();
        journal.push_back(std::string("on ") + name());
    }
    void deactivate() override
    {
        CmdInterface::deactivate();
        journal.push_back(std::string("off ") + name());
    }
};

// Supplies the globals that executing a command works with: the Undo command to switch on or off
// and the last undoable command. Tests that execute commands therefore use this fixture.
class CmdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal.clear();
        undo = std::make_unique<drel::UndoCmd>("Undo");
        drel::theUndoCmd = undo.get();
        drel::theLastUndoableCmd = nullptr;
    }
    void TearDown() override
    {
        // The fixture still owns the Undo command here and frees it only after TearDown, so the
        // global is cleared before it could dangle.
        drel::theUndoCmd = nullptr;
        drel::theLastUndoableCmd = nullptr;
    }
    std::unique_ptr<drel::UndoCmd> undo;
};

// Puts c on both lists to make the order visible: it is switched on with b and e, then off with d.
// The reverse order would leave it active.
TEST_F(CmdTest, ListsRunAfterTheActionActivationsBeforeDeactivations)
{
    TestCmd a("a", 1);
    TestCmd b("b", 0), c("c", 0), d("d", 1), e("e", 0);
    RecordingInterface ib(&b), ic(&c), id(&d), ie(&e);
    a.addToActivationList(&b);
    a.addToActivationList(&c);
    a.addToActivationList(&e);
    a.addToDeactivationList(&c);
    a.addToDeactivationList(&d);
    journal.clear();

    a.execute();

    EXPECT_EQ(journal, (std::vector<std::string>{"do a", "on b", "on c", "on e", "off c", "off d"}));
    EXPECT_TRUE(b.isActive());
    EXPECT_FALSE(c.isActive()) << "a command on both lists ends inactive";
    EXPECT_FALSE(d.isActive());
    EXPECT_TRUE(e.isActive());
    EXPECT_TRUE(undo->isActive());
    EXPECT_EQ(drel::theLastUndoableCmd, &a);

    // Undo reverts every listed command once per listing, so each is back where it was before
    // a ran; c, reverted twice, ends inactive as it began.
    journal.clear();
    undo->execute();
    // The activation list is reverted first, then the deactivation list. c goes from inactive to
    // active at its first revert and back to inactive at its second, while b, e and d are listed
    // once and change once.
    EXPECT_EQ(journal, (std::vector<std::string>{"undo a", "off b", "on c", "off e", "off c", "on d"}));
    EXPECT_FALSE(b.isActive());
    EXPECT_FALSE(c.isActive());
    EXPECT_TRUE(d.isActive());
    EXPECT_FALSE(e.isActive());
    EXPECT_FALSE(undo->isActive());
    EXPECT_EQ(drel::theLastUndoableCmd, nullptr);
    EXPECT_FALSE(ic.isActive());
    EXPECT_FALSE(ib.isActive());
    EXPECT_TRUE(id.isActive());
}

TEST_F(CmdTest, InactiveCommandDoesNothingAtAll)
{
    TestCmd done("done", 1);
    // Gives Undo something to hold, so the test can show that the refused command below does not
    // replace it.
    done.execute();  // Undo now active, done is the last undoable command
    TestCmd a("a", 0), b("b", 0), c("c", 1);
    a.addToActivationList(&b);
    a.addToDeactivationList(&c);
    journal.clear();

    a.execute();

    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(b.isActive());
    EXPECT_TRUE(c.isActive());
    EXPECT_TRUE(undo->isActive());
    EXPECT_EQ(drel::theLastUndoableCmd, &done);
}

TEST_F(CmdTest, NoUndoCommandSwitchesUndoOffAndUndoThenDoesNothing)
{
    TestCmd a("a", 1);
    TestNoUndoCmd n("n", 1);
    a.execute();
    ASSERT_TRUE(undo->isActive());
    // A command without undo clears the candidate that a left behind; otherwise Undo would revert
    // a although n ran after it.
    n.execute();
    EXPECT_FALSE(undo->isActive());
    EXPECT_EQ(drel::theLastUndoableCmd, nullptr);

    // Executed programmatically while inactive, Undo does nothing.
    journal.clear();
    undo->execute();
    EXPECT_TRUE(journal.empty());

    // Even when forced active, there is nothing left to undo.
    undo->activate();
    undo->execute();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(undo->isActive());
}

TEST_F(CmdTest, CommandInItsOwnDeactivationListSwitchesItselfOff)
{
    TestNoUndoCmd once("once", 1);
    once.addToDeactivationList(&once);
    once.execute();
    // The first run did its action before working through the list that switched it off, so this
    // second call finds the command inactive and adds no entry.
    once.execute();
    EXPECT_EQ(journal, (std::vector<std::string>{"do once"}));
    EXPECT_FALSE(once.isActive());
}

TEST_F(CmdTest, RevertUndoesOnlyTheLastChange)
{
    TestCmd c("c", 0);
    c.activate();
    // After this call the recorded state is active, so the revert keeps c active instead of
    // returning to the inactive state it was created in.
    c.activate();  // no change, but recorded: the state before was active
    c.revert();
    EXPECT_TRUE(c.isActive());
    c.deactivate();
    c.revert();
    EXPECT_TRUE(c.isActive());
}

TEST_F(CmdTest, InterfacesStartInTheCommandsStateAndFollowIt)
{
    TestCmd off("off", 0);
    // Two interfaces on one command, as when it appears in two menus; a change has to reach both.
    RecordingInterface first(&off), second(&off);
    EXPECT_FALSE(first.isActive());
    EXPECT_FALSE(second.isActive());
    off.activate();
    EXPECT_TRUE(first.isActive());
    EXPECT_TRUE(second.isActive());
    EXPECT_STREQ(first.name(), "off");
}

TEST_F(CmdTest, InterfaceAndCommandMayGoInEitherOrder)
{
    // Interface first: the command no longer calls it.
    auto cmd = std::make_unique<TestCmd>("c", 1);
    {
        // Destroyed at the closing brace while the command lives on, so the command must drop its
        // pointer to it before the deactivate below.
        RecordingInterface gone(cmd.get());
    }
    journal.clear();
    cmd->deactivate();
    EXPECT_TRUE(journal.empty());

    // Command first: the interface no longer refers to it.
    RecordingInterface orphan(cmd.get());
    // The interface outlives its command here and is destroyed at the end of the test with a null
    // command.
    cmd.reset();
    EXPECT_EQ(orphan.command(), nullptr);
}

TEST_F(CmdTest, DeletedCommandIsNoLongerTheOneToUndo)
{
    auto a = std::make_unique<TestCmd>("a", 1);
    a->execute();
    // theLastUndoableCmd is a plain pointer, so the command's destruction has to clear it, or the
    // Undo below would call into a deleted object.
    a.reset();
    EXPECT_EQ(drel::theLastUndoableCmd, nullptr);
    journal.clear();
    undo->execute();
    EXPECT_TRUE(journal.empty());
}

// Needs no fixture because no command is executed. Duplicates have to be kept, since undo reverts
// a command once per listing.
TEST(CmdListTest, KeepsOrderAndDuplicates)
{
    TestCmd a("a", 1), b("b", 1);
    drel::CmdList list;
    EXPECT_EQ(list.size(), 0);
    list.add(&a);
    list.add(&b);
    list.add(&a);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0], &a);
    EXPECT_EQ(list[1], &b);
    EXPECT_EQ(list[2], &a);
}

TEST(CmdNamesTest, ClassNamesAndUndoFlags)
{
    TestCmd plain("plain", 1);
    TestNoUndoCmd noUndo("noUndo", 1);
    drel::UndoCmd undo("Undo");
    // TestCmd does not override className, so the name of the framework class comes through.
    EXPECT_STREQ(plain.className(), "Cmd");
    EXPECT_TRUE(plain.hasUndo());
    EXPECT_FALSE(noUndo.hasUndo());
    EXPECT_FALSE(undo.isActive()) << "Undo starts inactive";
    EXPECT_FALSE(undo.hasUndo());
}

}  // namespace
