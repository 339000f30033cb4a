// GoogleTest before the X headers, whose macros (None, Bool) it would trip over.
#include <gtest/gtest.h>

#include "frontend/ClientInterface.h"
#include "frontend/DisplayArea.h"
#include "tests/support/GuiFixture.h"
#include "frontend/core/ResourceFile.h"
#include "tests/support/TempDir.h"
#include "TestApplication.h"

#include <Xm/ScrollBar.h>
#include <Xm/Text.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using drel::DisplayArea;

namespace {

// XmTextGetString hands out an allocated copy that the caller must release with XtFree, so the
// text is moved into a std::string first. A null result becomes the empty string.
std::string textOf(Widget text) {
    char* value = XmTextGetString(text);
    std::string result = value ? value : "";
    XtFree(value);
    return result;
}

// The member types are those of the Xt resources. XtVaGetValues writes through untyped pointers,
// so a wider or narrower type here would be filled wrongly.
struct Geometry {
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
};

// The position is relative to the parent widget, so x is 0 for a panel at the left edge of the
// form.
Geometry geometryOf(Widget w) {
    Geometry g;
    XtVaGetValues(w, XtNx, &g.x, XtNy, &g.y, XtNwidth, &g.width, XtNheight, &g.height, nullptr);
    return g;
}

// A display area in its own 800 x 300 window, with a temporary resource directory.
class DisplayAreaTest : public ::testing::Test {
protected:
    // The location has to be in place before build(), because the resource file is looked up while
    // the area is constructed.
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        drel::ResourceFile::setLocationForTesting("GRAPH", dir.path().c_str());
    }
    // The area goes before the application its widgets belong to. The location is forgotten last,
    // so that the next test does not look in this test's directory.
    void TearDown() override {
        area.reset();
        app.reset();
        drel::ResourceFile::forgetLocationForTesting();
    }
    // Call this before build(); an area that already exists was constructed from the earlier
    // content.
    void writeResources(const std::string& content) {
        dir.write("GRAPHStandardResource.rsc", content);
    }
    // args: the command line after the program name.
    // One application per process: Motif keeps per-display caches that a second display
    // connection would find stale. A second build in the same test makes a new window.
    void build(int enabled = 1, std::vector<std::string> args = {}) {
        // Only the first build of a test makes the application, so args given to a later build
        // have no effect.
        if (!app) app = std::make_unique<drel_test::TestApplication>(std::move(args));
        // The old area is released while its window still exists; only then is the window
        // destroyed and a new one made.
        area.reset();
        if (top) XtDestroyWidget(top);
        top = app->topLevel(800, 300);
        // The capture covers nothing but the constructor, so resourceMessages holds just what the
        // area reported while it was being constructed.
        testing::internal::CaptureStderr();  // "NO RESOURCE-FILE CALLED ..." when there is none
        area = std::make_unique<DisplayArea>(top, "displayArea", enabled);
        resourceMessages = testing::internal::GetCapturedStderr();
        area->manage();
        app->show(top);
        // This must follow manage(): for an area that is not managed the decision is "off", as
        // RightDisplayDecision checks at its end.
        area->initRightDisplay();
    }
    // Messages are read from the right panel and the status from the left one.
    std::string messages() const { return textOf(area->rightText()); }
    std::string status() const { return textOf(area->leftText()); }
    template <typename F>
    std::string stdoutOf(F&& f) {
        // The capture redirects the stream underneath stdio, so text still buffered from before
        // would turn up in the captured output if it were not flushed first.
        std::fflush(stdout);
        testing::internal::CaptureStdout();
        f();
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }

    drel_test::TempDir dir{"da"};
    std::string resourceMessages;
    std::unique_ptr<drel_test::TestApplication> app;
    // The current window. build() destroys the previous one itself before it stores a new one
    // here.
    Widget top = nullptr;
    std::unique_ptr<DisplayArea> area;
};

TEST_F(DisplayAreaTest, PanelsAndTheirWidgets) {
    build();
    // The test never sets this pointer; building the area must do it, because drel::printf and
    // drel::printStatus are called without an area.
    EXPECT_EQ(drel::theDisplayArea, area.get());
    EXPECT_STREQ(XtName(area->widget()), "displayArea");
    // X resources address widgets by name, so a changed name would cut off the settings written
    // for it.
    EXPECT_STREQ(XtName(area->leftWindow()), "lscrW");
    EXPECT_STREQ(XtName(area->leftText()), "leftDisplay");
    EXPECT_STREQ(XtName(area->rightWindow()), "rscrW");
    EXPECT_STREQ(XtName(area->rightText()), "rightDisplay");
    EXPECT_FALSE(XmTextGetEditable(area->rightText()));
    EXPECT_FALSE(XmTextGetEditable(area->leftText()));
    EXPECT_TRUE(area->rightDisplayOn());
    EXPECT_EQ(stdoutOf([] { drel::printf("nothing on stdout\n"); }), "");
    EXPECT_EQ(messages(), "nothing on stdout\n");
}

TEST_F(DisplayAreaTest, StatusPanelIsHiddenUntilTheFirstStatusEvenAnEmptyOne) {
    build();
    EXPECT_FALSE(XtIsManaged(area->leftWindow()));
    EXPECT_EQ(geometryOf(area->rightWindow()).x, 0);  // the message panel takes the whole width

    drel::printf("a message\n");
    EXPECT_FALSE(XtIsManaged(area->leftWindow()));

    drel::printStatus("%s", "");
    EXPECT_TRUE(XtIsManaged(area->leftWindow()));
    EXPECT_EQ(status(), "");
    // The panels are laid out anew by the toolkit, so the events are handled before the position
    // is read.
    app->pump();
    EXPECT_GT(geometryOf(area->rightWindow()).x, 0);

    drel::printStatus("UpperBound %f:\n", 12.5);
    drel::printStatus("node: %d\n", 7);
    // A status replaces the one before it, so nothing is left of the UpperBound line.
    EXPECT_EQ(status(), "node: 7\n");
    // "node: 7\n" has 8 characters with its line end, so position 8 is the end of the text.
    EXPECT_EQ(XmTextGetInsertionPosition(area->leftText()), 8);

    area->clearStatus();
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(XtIsManaged(area->leftWindow()));  // stays visible once shown
}

TEST_F(DisplayAreaTest, MessagesAreAppendedAndContinueOnTheSameLine) {
    build();
    EXPECT_EQ(drel::printf("File %s has been loaded.", "t.tree"), 28);  // characters formatted
    drel::printf("%s", "\n\n");
    drel::printf("partial ");
    drel::printf("line %d\n", 2);
    area->appendMessage("free text\n");
    EXPECT_EQ(messages(), "File t.tree has been loaded.\n\npartial line 2\nfree text\n");
    // The insertion position must follow the text as it grows, whichever call added to it.
    EXPECT_EQ(XmTextGetInsertionPosition(area->rightText()), XmTextGetLastPosition(area->rightText()));

    area->clearMessages();
    EXPECT_EQ(messages(), "");
    drel::printf("again");
    EXPECT_EQ(messages(), "again");
}

TEST_F(DisplayAreaTest, PercentSignsAreShownAsTheyAre) {
    build();
    // appendMessage takes plain text, not a format, so a lone percent sign needs no doubling.
    area->appendMessage("100%");
    // The formatted result must not be used as a format again: the "%n" and "%s" in the argument
    // would then be taken as conversions. Together with the calls around it the panel reads
    // "100%", " a%d %s %n", "5%".
    drel::printf("%s", " a%d %s %n");
    drel::printf("%d%%\n", 5);
    EXPECT_EQ(messages(), "100% a%d %s %n5%\n");
    area->setStatus("%s%s%s");
    EXPECT_EQ(status(), "%s%s%s");
    drel::printStatus("%s", "50%");
    EXPECT_EQ(status(), "50%");
}

TEST_F(DisplayAreaTest, OutputLongerThanTheBufferIsShownWhole) {
    build();
    // More than three buffers long, with a different last character, so that a lost or cut tail
    // shows in the comparison.
    std::string longText(3 * drel::TextBufferSize + 17, 'x');
    longText.back() = 'E';
    // The returned count is that of the whole text, including the two angle brackets, not of the
    // part that fits the buffer.
    EXPECT_EQ(drel::printf("<%s>", longText.c_str()), static_cast<int>(longText.size()) + 2);
    EXPECT_EQ(messages(), "<" + longText + ">");
    // With its terminating null this text takes exactly TextBufferSize characters, the longest
    // that still fits.
    std::string edge(drel::TextBufferSize - 1, 'y');  // exactly fills the buffer
    drel::printf("%s", edge.c_str());
    EXPECT_EQ(messages(), "<" + longText + ">" + edge);
    EXPECT_EQ(drel::printStatus("%s", longText.c_str()), static_cast<int>(longText.size()));
    EXPECT_EQ(status(), longText);
}

TEST_F(DisplayAreaTest, DisplayAreaRatioPlacesTheStatusPanel) {
    // The rows without a usable number, which are no file, "wide" and an empty value, must all
    // give 50 percent.
    struct Case {
        const char* resource;  // null: no resource file
        int percent;
    };
    for (const Case& c : {Case{nullptr, 50}, Case{"DisplayAreaRatio: 30\n", 30},
                          Case{"DisplayAreaRatio: 70\n", 70}, Case{"DisplayAreaRatio: wide\n", 50},
                          Case{"DisplayAreaRatio:\n", 50}}) {
        // The file of the previous round would otherwise still be there for a row without one.
        // Removing a file that does not exist is no error for fs::remove.
        fs::remove(dir.file("GRAPHStandardResource.rsc"));
        if (c.resource) writeResources(c.resource);
        build();
        if (!c.resource) {
            EXPECT_EQ(resourceMessages,
                      "NO RESOURCE-FILE CALLED " + dir.file("GRAPHStandardResource.rsc") + "\n");
        }
        // The left panel is not managed before the first status, so its geometry means nothing
        // until this call and the pump after it.
        drel::printStatus("status");
        app->pump();
        Geometry form = geometryOf(area->widget());
        Geometry left = geometryOf(area->leftWindow());
        Geometry right = geometryOf(area->rightWindow());
        // The boundary in pixels, in integer arithmetic: for 30 percent of the 800 pixels it is
        // 800 * 30 / 100 = 240. The left panel must end, and the right one begin, within 4 pixels
        // of it.
        const int edge = form.width * c.percent / 100;
        ASSERT_EQ(form.width, 800);
        EXPECT_EQ(left.x, 0) << c.percent;
        EXPECT_NEAR(left.x + left.width, edge, 4) << c.percent;
        EXPECT_NEAR(right.x, edge, 4) << c.percent;
        EXPECT_NEAR(right.x + right.width, form.width, 4) << c.percent;
    }
}

TEST_F(DisplayAreaTest, NoRightDisplaySendsMessagesToStandardOutput) {
    build(1, {"-noRightDisplay"});
    EXPECT_FALSE(area->rightDisplayOn());
    // The option moves only the messages. The status printed further down must leave standard
    // output empty and appear in its panel.
    EXPECT_EQ(stdoutOf([] {
                  drel::printf("ERROR : FILE CORRUPT\n");
                  drel::printf("%s", "100%");
                  drel::theDisplayArea->appendMessage("free line\n");
              }),
              "ERROR : FILE CORRUPT\n100%free line\n");
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(stdoutOf([] { drel::printStatus("Lower Bound %f:\n", 1.0); }), "");
    EXPECT_EQ(status(), "Lower Bound 1.000000:\n");
    EXPECT_TRUE(XtIsManaged(area->leftWindow()));
}

TEST_F(DisplayAreaTest, RightDisplayDecision) {
    build(1, {"-xrm", "*foo: bar", "file.tree"});  // toolkit options are gone before the area looks
    // Of "corvane", "-xrm", "*foo: bar" and "file.tree" the toolkit takes the middle two, which
    // leaves 2.
    EXPECT_EQ(app->application()->argc(), 2);
    EXPECT_TRUE(area->rightDisplayOn());

    // Arrays rather than literals, because argv is made of pointers to non-const char.
    char program[] = "corvane", other[] = "x", flag[] = "-noRightDisplay", near[] = "-noRightDisplayX";
    char* withFlag[] = {other, flag, nullptr};
    area->initRightDisplay(2, withFlag);  // the program name is checked too
    EXPECT_FALSE(area->rightDisplayOn());
    char* withFlagFirst[] = {flag, nullptr};
    area->initRightDisplay(1, withFlagFirst);
    EXPECT_FALSE(area->rightDisplayOn());
    // The whole word must match: one more letter at the end makes it a different argument. The
    // display, off after the previous call, comes on again, so each call decides anew.
    char* nearMiss[] = {program, near, nullptr};
    area->initRightDisplay(2, nearMiss);
    EXPECT_TRUE(area->rightDisplayOn());
    // With a count of 0 the null argv must not be read, and without the option the display is on.
    area->initRightDisplay(0, nullptr);
    EXPECT_TRUE(area->rightDisplayOn());

    // Not shown: an unmanaged form still has its height.
    area->unmanage();
    Dimension height = 0;
    XtVaGetValues(area->widget(), XtNheight, &height, nullptr);
    // Shows that the height cannot tell whether the area is shown, so the decision that follows
    // has to rest on something else.
    EXPECT_GT(height, 1);
    // Only the program name is passed here, so it is the unmanaged form and not an option that
    // turns the display off.
    area->initRightDisplay(1, nearMiss);
    EXPECT_FALSE(area->rightDisplayOn());
}

TEST_F(DisplayAreaTest, WithoutDisplayAreaBothGoToStandardOutput) {
    build(0);
    EXPECT_EQ(drel::displayAreaEnabled, 0);
    EXPECT_EQ(stdoutOf([] {
                  drel::printf("New Information received at node %d.\n", 3);
                  drel::printStatus("UpperBound %f:\n", 2.5);
                  drel::printf("%s", "a%d");
              }),
              "New Information received at node 3.\nUpperBound 2.500000:\na%d");
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(status(), "");
    // Unlike in an enabled area, printing a status does not bring up the left panel.
    EXPECT_FALSE(XtIsManaged(area->leftWindow()));

    // Text longer than the buffer must also come out whole on this path, which does not go through
    // a panel.
    std::string longText(2 * drel::TextBufferSize, 'z');
    EXPECT_EQ(stdoutOf([&] { drel::printf("%s", longText.c_str()); }), longText);
}

TEST_F(DisplayAreaTest, MessagePanelShowsItsEndAfterManyMessages) {
    build();
    // A Motif scroll bar is at its end when its value is maximum minus slider size: with a maximum
    // of 3000 and a slider of 20 that is 2980. The text positions check the same from the other
    // side: the last one is visible and the first is not.
    auto atEnd = [&] {
        int value = 0, maximum = 0, slider = 0;
        XtVaGetValues(area->rightScrollBar(), XmNvalue, &value, XmNmaximum, &maximum, XmNsliderSize,
                      &slider, nullptr);
        // If everything fitted, value and maximum - slider would both be 0 and the next check
        // would prove nothing.
        EXPECT_GT(maximum, slider) << "the text must need scrolling";
        EXPECT_EQ(value, maximum - slider);
        Position x = 0, y = 0;
        EXPECT_TRUE(XmTextPosToXY(area->rightText(), XmTextGetLastPosition(area->rightText()), &x, &y));
        EXPECT_FALSE(XmTextPosToXY(area->rightText(), 0, &x, &y));
    };
    // More lines than a window can be high in pixels.
    for (int i = 1; i <= 3000; ++i) drel::printf("message number %d\n", i);
    drel::printf("the last one");
    app->pump();
    area->updateDisplay();
    atEnd();

    // The first status narrows the message panel, which wraps anew and still shows its end.
    for (int i = 0; i < 30; ++i)
        drel::printf("a long message that wraps once the status panel takes its share of the width\n");
    // The earlier checks ran at full width. This call takes width from the message panel, and
    // atEnd() must hold again without another updateDisplay().
    drel::printStatus("status");
    app->pump();
    atEnd();
}

TEST_F(DisplayAreaTest, OutputAfterTheAreaIsGoneGoesToStandardOutput) {
    build();
    area.reset();
    // The pointer must be cleared with the area, since the printing functions would otherwise use
    // a destroyed object.
    EXPECT_EQ(drel::theDisplayArea, nullptr);
    EXPECT_EQ(stdoutOf([] {
                  drel::printf("late %d\n", 1);
                  drel::printStatus("status\n");
              }),
              "late 1\nstatus\n");
}

}  // namespace


namespace {

// The display area as the program's start-up builds it, inside the "Corvane" window.
class StartedDisplayAreaTest : public ::testing::Test {
protected:
    std::string stdoutOf(const std::function<void()>& f) {
        // Flushed before the capture, so that output buffered earlier does not count as output of
        // f.
        std::fflush(stdout);
        testing::internal::CaptureStdout();
        f();
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }
    // Copies the text and then releases the string that XmTextGetString allocated.
    std::string panel(Widget text) {
        char* value = XmTextGetString(text);
        std::string result = value ? value : "";
        XtFree(value);
        return result;
    }
    drel_test::GuiApp app;
};

class NoPanelsClient : public drel::ClientInterface {
public:
    // Returning 0 makes start-up build the area disabled, so that messages and status both go to
    // standard output.
    int hasDisplayArea() override { return 0; }
};

TEST_F(StartedDisplayAreaTest, MessagesGoToThePanelOfTheShownArea) {
    app.start();
    ASSERT_NE(drel::theDisplayArea, nullptr);
    EXPECT_TRUE(drel::theDisplayArea->rightDisplayOn());
    EXPECT_EQ(stdoutOf([] { drel::printf("on the panel\n"); }), "");
    EXPECT_EQ(panel(drel::theDisplayArea->rightText()), "on the panel\n");
}

TEST_F(StartedDisplayAreaTest, NoRightDisplayOnTheCommandLine) {
    app.start(nullptr, {"-noRightDisplay"});
    ASSERT_NE(drel::theDisplayArea, nullptr);
    EXPECT_FALSE(drel::theDisplayArea->rightDisplayOn());
    EXPECT_EQ(stdoutOf([] {
                  // Only this line is expected in the captured text; the status that follows
                  // belongs to the left panel even with the option given.
                  drel::printf("File %s has been loaded.\n\n", "t.tree");
                  drel::printStatus("UpperBound %f:\n", 3.0);
              }),
              "File t.tree has been loaded.\n\n");
    EXPECT_EQ(panel(drel::theDisplayArea->rightText()), "");
    EXPECT_EQ(panel(drel::theDisplayArea->leftText()), "UpperBound 3.000000:\n");
}

TEST_F(StartedDisplayAreaTest, ClientWithoutDisplayAreaPrintsEverythingOnStandardOutput) {
    app.start(new NoPanelsClient);
    // The area exists even though the client wants none, so code that calls theDisplayArea
    // directly, as appendMessage is called below, still works.
    ASSERT_NE(drel::theDisplayArea, nullptr);
    EXPECT_EQ(stdoutOf([] {
                  drel::printf("ERROR : FILE CORRUPT\n");
                  drel::printStatus("\n Emulation Stopped.\n\n");
                  drel::theDisplayArea->appendMessage("free text line\n");
              }),
              "ERROR : FILE CORRUPT\n\n Emulation Stopped.\n\nfree text line\n");
    EXPECT_EQ(panel(drel::theDisplayArea->rightText()), "");
    EXPECT_EQ(panel(drel::theDisplayArea->leftText()), "");
}

}  // namespace

// The message panel keeps the last MessagePanelLines lines, however the text comes: line by line,
// many lines at once, or lines in pieces.
TEST_F(DisplayAreaTest, MessagePanelKeepsTheLastLinesOfItsResource) {
    // A limit of 0 is raised to 1, and a value that is not a number gives 10000 lines.
    struct Case {
        const char* resource;
        std::size_t kept;
    };
    for (const Case& c : {Case{"MessagePanelLines: 3\n", 3}, Case{"MessagePanelLines: 0\n", 1},
                          Case{"MessagePanelLines: many\n", 10000}}) {
        SCOPED_TRACE(c.resource);
        writeResources(c.resource);
        build();
        EXPECT_EQ(area->maxMessageLines(), c.kept);
        std::string all;
        // Prints the text and records it, so that the expected panel can be worked out from the
        // same input.
        auto add = [&](const std::string& text) {
            drel::printf("%s", text.c_str());
            all += text;
        };
        add("one\n");
        add("two\nthree\nfour\n");
        // "fi" and "ve" arrive separately but form one line, which must be counted once.
        add("fi");
        add("ve\nsix");
        // What is shown is the end of all that was printed, cut at a line's start.
        std::string expected = all;
        // A line not ended yet counts.
        std::size_t lines = std::count(all.begin(), all.end(), '\n') + (all.back() != '\n');
        // Drops whole lines from the front. The text has 5 line ends and an unfinished "six",
        // which makes 6 lines: a limit of 3 leaves "four\nfive\nsix", a limit of 1 leaves "six",
        // and 10000 leaves all of it.
        while (lines > c.kept) {
            expected.erase(0, expected.find('\n') + 1);
            --lines;
        }
        EXPECT_EQ(messages(), expected);
        // Lines counted before the clearing must not count against the new text. Even with a limit
        // of 1, "seven\n" stays, because its line end does not start another line.
        area->clearMessages();
        add("seven\n");
        EXPECT_EQ(messages(), "seven\n");
    }
}
