#include "Corvane.h"

#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>

#include "Application.h"
#include "CmdList.h"
#include "CopyrightCmd.h"
#include "DisplayArea.h"
#include "DrawArea.h"
#include "DrelWindow.h"
#include "EdgeInformation.h"
#include "EmlContinueCmd.h"
#include "EmlInterruptCmd.h"
#include "EmlSetupCmd.h"
#include "EmlStopCmd.h"
#include "EmulationCmd.h"
#include "LargeMemory.h"
#include "GraphInformation.h"
#include "LegendCmd.h"
#include "ProgressCmd.h"
#include "ProgressData.h"
#include "LoadCmd.h"
#include "MenuBar.h"
#include "NodeEdge.h"
#include "NodeInformation.h"
#include "NodeWindowPool.h"
#include "NormalModeCmd.h"
#include "ResourceFile.h"
#include "RegularFile.h"
#include "RuxCmd.h"
#include "StandardInputCmd.h"
#include "StdinContinueCmd.h"
#include "StdinInterruptCmd.h"
#include "SwitchToSearcherCmd.h"
#include "TextOutput.h"
#include "TreeScalerCmd.h"
#include "TreeSearcherCmd.h"
#include "ViewCmds.h"
#include "VisualizeAlgoCmd.h"
#include "tree_reader.h"

namespace drel {

Corvane* theTreeClient = nullptr;

namespace {

constexpr int nodeColours = 20;
constexpr int edgeCategories = 1;

// Separations outside 0..32 are taken as the nearest end.
int clampSeparation(int v)
{
    return std::min(std::max(v, 0), 32);
}

// Reads one line up to its line feed (or the end), keeping at most `keep` characters. Only the
// first headLineLimit characters are looked at: a header line runs far shorter, and a file with
// no line feed in its first megabytes should not be read through to decide what it is. A line
// cut there leaves `complete` false, and nothing after it is read.
constexpr std::size_t headLineLimit = 4096;

std::string headLine(FILE* in, std::size_t keep, bool& complete)
{
    std::string line;
    complete = false;
    for (std::size_t seen = 0; seen < headLineLimit; ++seen) {
        int c = std::getc(in);
        if (c == EOF || c == '\n') {
            complete = true;
            break;
        }
        if (line.size() < keep)
            line.push_back(static_cast<char>(c));
    }
    return line;
}

bool isDirectory(const char* path)
{
    struct stat st;
    return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

Corvane::Corvane()
    : Plexor(nodeColours, edgeCategories), _progress(std::make_unique<ProgressData>())
{
    theTreeClient = this;
}

Corvane::~Corvane()
{
    removeHandlers();
    if (theTreeClient == this)
        theTreeClient = nullptr;
}

void Corvane::removeHandlers()
{
    if (!_handlerWidget)
        return;
    XtRemoveEventHandler(_handlerWidget, Button1MotionMask, False, PointerDragHandler, this);
    XtRemoveEventHandler(_handlerWidget, ButtonReleaseMask, False, ButtonReleaseHandler, this);
    XtRemoveEventHandler(_handlerWidget, KeyPressMask, False, KeyPressHandler, this);
    _handlerWidget = nullptr;
}

int Corvane::numericValue(const char* text, int defaultValue)
{
    // Only the first 32 characters count, as for a value copied into a short buffer.
    return leadingInt(text, defaultValue, 32);
}

double Corvane::radiusFor(int value, int sibling, int level, int subtree)
{
    int bound = std::min({(sibling + 2) / 2, (level + 2) / 2, (subtree + 2) / 2});
    if (value <= 4)
        return 1.0;
    if (value > 10 * bound)
        return bound;
    return value / 10.0;
}

int Corvane::graphicInit()
{
    _loadCmd->activate();

    _infoWindows = std::make_unique<NodeWindowPool>(10, theWindow ? theWindow->widget() : nullptr,
                                                    &_tree, _graphInformation.get());

    if (theDrawArea && theDrawArea->drawingWidget()) {
        _handlerWidget = theDrawArea->drawingWidget();
        XtAddEventHandler(_handlerWidget, Button1MotionMask, False, PointerDragHandler, this);
        XtAddEventHandler(_handlerWidget, ButtonReleaseMask, False, ButtonReleaseHandler, this);
        XtAddEventHandler(_handlerWidget, KeyPressMask, False, KeyPressHandler, this);
    }

    int level, subtree, sibling, radiusValue, interval;
    {
        ResourceFile resources("StandardResource.rsc");
        _userAlgorithmName = resources.lookupWithDefault("UserDefinedCommandName", "User Algorithm");
        level = numericValue(resources.lookupWithDefault("TreeLevelSeparationValue", "2"), 2);
        subtree = numericValue(resources.lookupWithDefault("TreeSubtreeSeparationValue", "4"), 4);
        sibling = numericValue(resources.lookupWithDefault("TreeSiblingSeparationValue", "4"), 4);
        radiusValue = numericValue(resources.lookupWithDefault("TreeNodeRadiusValue", "10"), 10);
        interval = numericValue(
            resources.lookupWithDefault("VisualizeAlgorithmTimeIntervall", "1000"), 1000);
    }
    level = clampSeparation(level);
    subtree = clampSeparation(subtree);
    sibling = clampSeparation(sibling);
    if (interval < 1)
        interval = 1000;

    _tree.set_separations(sibling, level, subtree);
    _nodeRadius = radiusFor(radiusValue, sibling, level, subtree);

    DrawArea* area = theDrawArea;
    _visualizeCmd = std::make_unique<VisualizeAlgoCmd>("Visualize Algorithm", 0, interval,
                                                        _graphInformation.get(), &_tree);
    _scalerCmd = std::make_unique<TreeScalerCmd>("Scaler...", 0);
    _browserCmd = std::make_unique<SwitchToSearcherCmd>("Browser Mode", 0, area);
    _searcherCmd = std::make_unique<TreeSearcherCmd>("unvisible Searcher", 0, area, &_tree,
                                                     _graphInformation.get());
    _normalCmd = std::make_unique<NormalModeCmd>("Normal Mode", 0, area);
    _userAlgorithmCmd = std::make_unique<RuxCmd>(_userAlgorithmName.c_str(), 0);
    _copyrightCmd = std::make_unique<CopyrightCmd>("Copyright", 1);
    _emulationCmd = std::make_unique<EmulationCmd>("Start Emulation", 0);
    _setupCmd = std::make_unique<EmlSetupCmd>("Setup...", 0);
    _stopCmd = std::make_unique<EmlStopCmd>("Stop Emulation", 0);
    _interruptCmd = std::make_unique<EmlInterruptCmd>("Interrupt", 0);
    _continueCmd = std::make_unique<EmlContinueCmd>("Continue", 0);
    _stdinCmd = std::make_unique<StandardInputCmd>("Standard In", 1);
    _stdinInterruptCmd = std::make_unique<StdinInterruptCmd>("Interrupt2", 0);
    _stdinContinueCmd = std::make_unique<StdinContinueCmd>("Continue2", 0);

    _crosshair = std::make_unique<CursorOwner>(XC_crosshair);

    _scalerCmd->setRanges(sibling, subtree);
    return 1;
}

int Corvane::menuInit(MenuBar* menuBar)
{
    _browserCmd->addToActivationList(_searcherCmd.get());
    _browserCmd->addToActivationList(_normalCmd.get());
    _browserCmd->addToDeactivationList(_browserCmd.get());

    _normalCmd->addToActivationList(_browserCmd.get());
    _normalCmd->addToDeactivationList(_normalCmd.get());
    _normalCmd->addToDeactivationList(_searcherCmd.get());

    _emulationCmd->addToActivationList(_interruptCmd.get());
    _emulationCmd->addToActivationList(_stopCmd.get());
    _emulationCmd->addToDeactivationList(_emulationCmd.get());

    _interruptCmd->addToActivationList(_continueCmd.get());
    _interruptCmd->addToDeactivationList(_interruptCmd.get());

    _continueCmd->addToActivationList(_interruptCmd.get());
    _continueCmd->addToDeactivationList(_continueCmd.get());

    _stopCmd->addToActivationList(_emulationCmd.get());
    _stopCmd->addToDeactivationList(_stopCmd.get());
    _stopCmd->addToDeactivationList(_interruptCmd.get());
    _stopCmd->addToDeactivationList(_continueCmd.get());

    _stdinInterruptCmd->addToActivationList(_stdinContinueCmd.get());
    _stdinInterruptCmd->addToDeactivationList(_stdinInterruptCmd.get());

    _stdinContinueCmd->addToActivationList(_stdinInterruptCmd.get());
    _stdinContinueCmd->addToDeactivationList(_stdinContinueCmd.get());

    if (menuBar) {
        CmdList applications;
        applications.add(_visualizeCmd.get());
        applications.add(_scalerCmd.get());
        applications.add(_browserCmd.get());
        applications.add(_normalCmd.get());
        menuBar->addCommands(&applications, "Applications");

        CmdList algorithm;
        algorithm.add(_userAlgorithmCmd.get());
        AddAlgorithmCommands(&algorithm);
        menuBar->addCommands(&algorithm, "Algorithm");

        CmdList emulation;
        emulation.add(_emulationCmd.get());
        emulation.add(_setupCmd.get());
        emulation.add(_interruptCmd.get());
        emulation.add(_continueCmd.get());
        emulation.add(_stopCmd.get());
        menuBar->addCommands(&emulation, "Emulation");

        CmdList online;
        online.add(_stdinInterruptCmd.get());
        online.add(_stdinContinueCmd.get());
        menuBar->addCommands(&online, "Online");

        CmdList about;
        about.add(_copyrightCmd.get());
        menuBar->addCommands(&about, "Corvane");
    }

    _loadCmd->activate();
    return 1;
}

int Corvane::loadFile(FILE* file, const char* path)
{
    CloseNodeWindows();
    _scalerCmd->hideDialog();
    _emulationCmd->stop();

    _userAlgorithmCmd->deactivate();
    _userAlgorithmFile = 0;
    _emulationCmd->deactivate();
    _setupCmd->deactivate();

    if (!path || isDirectory(path))
        return 1;

    FILE* in = openRegularFile(path);
    if (!in)
        return 1;
    bool complete = false;
    std::string first = headLine(in, 20, complete);
    std::string second = complete ? headLine(in, 10, complete) : std::string();

    _scalerCmd->activate();
    if (_searcherCmd->isActive())
        _normalCmd->activate();
    else
        _browserCmd->activate();

    if (theDisplayArea) {
        theDisplayArea->clearStatus();
        theDisplayArea->clearMessages();
    }
    printf("File %s has been loaded.\n\n", path);

    if (first == "#TYPE: COMPLETE TREE") {
        if (second == "#TIME: SET") {
            _emulationCmd->activate();
            _setupCmd->activate();
            _emulationCmd->readTotalTime(path);
            _tree.set_standard_information(1);
            _progress->fileLoaded(path, true);
        } else {
            _progress->fileLoaded(path, false);
            LoadCompleteTree(path);
        }
    } else {
        _progress->clear();
        if (HandleOtherFile(file, path) == 0) {
            _userAlgorithmCmd->activate();
            _userAlgorithmFile = 1;
            _userAlgorithmCmd->setInputFile(file, path);
            _tree.set_standard_information(1);
        }
    }

    std::fclose(in);
    return 1;
}

void Corvane::LoadCompleteTree(const char* path)
{
    _visualizeCmd->activate();
    read_complete_tree(path, _tree);
    if (_tree.is_empty()) {
        printf("ERROR : FILE CORRUPT\n");
        ClearPicture();
    } else {
        PaintTree(true);
    }
}

void Corvane::ClearPicture()
{
    // Whatever was drawn before belongs to a tree that is gone; a picture of it would answer
    // exposures and offer nodes that no longer exist.
    _paintedNodes = 0;
    if (NodeInformation* nodes = nodeInformation())
        nodes->setNodeCount(0);
    if (theDrawArea)
        theDrawArea->repaint();
}

NodeInformation* Corvane::nodeInformation() const
{
    return _graphInformation ? _graphInformation->nodeInformation() : nullptr;
}

EdgeInformation* Corvane::edgeInformation() const
{
    return _graphInformation ? _graphInformation->edgeInformation() : nullptr;
}

void Corvane::PaintTreePaced(bool full, paint_pacer& pacer)
{
    const double began = paint_pacer::now_ms();
    PaintTree(full);
    if (theApplication && theApplication->display())
        XFlush(theApplication->display());
    pacer.painted(began, paint_pacer::now_ms());
}

void Corvane::PaintTree(bool full)
{
    NodeInformation* nodes = nodeInformation();
    EdgeInformation* edges = edgeInformation();
    if (!nodes || !edges)
        return;

    _paintedNodes = _tree.get_count();
    // The picture is made anew below. A tree read whole is painted seldom, and its old picture
    // would take memory beside the layout's working records; a growing tree keeps the arrays.
    if (!_tree.is_growing())
        nodes->setNodeCount(0);
    double maxX = 0.0, maxY = 0.0;
    _tree.position_tree(maxX, maxY);
    nodes->setNodeCount(_paintedNodes);

    if (full || _firstPaint) {
        SetRadiusOfNodes(_nodeRadius);
        _firstPaint = 0;
    }
    HandTreeToPicture();

    const int n = _paintedNodes;
    const double r = _nodeRadius;
    double w, h, f;
    if (n <= 3) {
        w = maxX + 4 * r;
        h = maxY + 4 * r;
        f = 0.5;
    } else {
        w = maxX + 2 * r;
        h = maxY + 2 * r;
        f = n <= 12 ? 0.125 : 0.05;
    }
    if (theDrawArea)
        theDrawArea->setWorld(Rect<double>(-f * w, -f * h, w + f * w, h + f * h), false);
}

void Corvane::SetRadiusOfNodes(double radius)
{
    _nodeRadius = radius;
    for (int i = 1; i <= _maxNodeCategories; ++i)
        if (NodeCategory* category = nodeCategory(i))
            category->setRadius(radius);
}

void Corvane::HandTreeToPicture()
{
    NodeInformation* nodes = nodeInformation();
    EdgeInformation* edges = edgeInformation();
    if (!nodes || !edges)
        return;
    for (int i = 1; i <= _paintedNodes; ++i)
        nodes->setNode(_tree.get_node_colour(i), i, _tree.get_Xcoord(i), _tree.get_Ycoord(i), true,
                       -1);
    // A file may declare fewer edges than a tree of its size has; only stored edges exist. They
    // are drawn by the repaint of the new world that follows.
    const int edgeCount = std::min(_paintedNodes - 1, _tree.edge_count);
    // The picture keeps one list of edges per parent, each in the order the edges came, and
    // draws list by list. Handed over in that order, by parent and in the file's order for
    // each parent, the edges lie in memory as they are drawn. Edges with an end beyond the
    // picture's nodes would not be stored anyway.
    const int n = _paintedNodes;
    auto inPicture = [this, n](int i) {
        const tree_edge& e = _tree.edges[i];
        return e.first >= 1 && e.first <= n && e.second >= 1 && e.second <= n;
    };
    LargeVector<int> next(static_cast<std::size_t>(std::max(n, 0)) + 2, 0);
    int stored = 0;
    for (int i = 1; i <= edgeCount; ++i)
        if (inPicture(i)) {
            ++next[static_cast<std::size_t>(_tree.edges[i].first) + 1];
            ++stored;
        }
    for (std::size_t p = 1; p < next.size(); ++p)
        next[p] += next[p - 1];
    LargeVector<int> order(static_cast<std::size_t>(stored));
    for (int i = 1; i <= edgeCount; ++i)
        if (inPicture(i))
            order[static_cast<std::size_t>(next[static_cast<std::size_t>(_tree.edges[i].first)]++)] = i;
    LargeVector<int>().swap(next);
    for (int i : order)
        edges->store(1, _tree.edges[i].first, _tree.edges[i].second);
}

progress_model* Corvane::progressFeed()
{
    return _progress->feed();
}

void Corvane::AddNode(int parent, int number, int colour)
{
    if (progress_model* p = progressFeed())
        p->add_node(parent, number, colour);
    _tree.add_node(parent, number, colour);
    PaintTree(parent == 0);
}

void Corvane::AddNode(int parent, int number, int colour, int redraw)
{
    if (progress_model* p = progressFeed())
        p->add_node(parent, number, colour);
    _tree.add_node(parent, number, colour);
    if (redraw != 0)
        PaintTree(parent == 0);
}

void Corvane::PaintNode(int number, int colour)
{
    if (progress_model* p = progressFeed())
        p->paint_node(number, colour);
    if (colour < 1 || colour > 20) {
        printf("Corvane: Not Accessible Colour was chosen.\n");
        return;
    }
    if (!_tree.is_highlighted(number)) {
        if (NodeInformation* nodes = nodeInformation()) {
            nodes->eraseNode(number);
            nodes->drawNode(colour, number, -1);
        }
        _tree.set_node_colour(number, colour);
    }
    _tree.set_under_colour(number, colour);
}

void Corvane::PaintNodeQuietly(int number, int colour)
{
    if (colour < 1 || colour > 20)
        return;
    if (!_tree.is_highlighted(number))
        _tree.set_node_colour(number, colour);
    _tree.set_under_colour(number, colour);
}

int Corvane::SetNodeInformation(int number, const char* text)
{
    if (progress_model* p = progressFeed())
        p->set_node_information(number, text);
    int result = _tree.set_node_info(number, text);
    if (result)
        RefreshNodeWindow(number);
    return result;
}

int Corvane::AddNodeInformation(int number, const char* text)
{
    if (progress_model* p = progressFeed())
        p->add_node_information(number, text);
    int result = _tree.append_node_info(number, text);
    if (result)
        RefreshNodeWindow(number);
    return result;
}

void Corvane::RefreshNodeWindow(int number)
{
    if (_infoWindows && number >= 1 && number <= _tree.get_count() && _tree.is_displayed(number))
        _infoWindows->showNode(number);
}

void Corvane::CloseNodeWindows()
{
    if (_infoWindows)
        _infoWindows->closeAll();
}

void Corvane::RepaintTree()
{
    if (_tree.is_empty())
        printf("ERROR in Corvane::RepaintTree(). No Tree to paint.\n");
    else
        PaintTree(true);
}

void Corvane::SetUpperBound(double value)
{
    if (progress_model* p = progressFeed())
        p->set_upper_bound(value);
    if (value == _upperBound)
        return;
    _upperBound = value;
    printStatus("UpperBound %f:\n", value);
}

void Corvane::SetLowerBound(double value)
{
    if (progress_model* p = progressFeed())
        p->set_lower_bound(value);
    if (value == _lowerBound)
        return;
    _lowerBound = value;
    printStatus("Lower Bound %f:\n", value);
}

void Corvane::ShowBounds(bool hasUpper, double upper, bool hasLower, double lower)
{
    // The status panel holds one text: both bounds go in it together.
    if (hasUpper)
        _upperBound = upper;
    if (hasLower)
        _lowerBound = lower;
    if (hasUpper && hasLower)
        printStatus("UpperBound %f:\nLower Bound %f:\n", upper, lower);
    else if (hasUpper)
        printStatus("UpperBound %f:\n", upper);
    else if (hasLower)
        printStatus("Lower Bound %f:\n", lower);
    else
        printStatus("%s", "");
}

void Corvane::button3Press(Point<double> point)
{
    NodeInformation* nodes = nodeInformation();
    if (!nodes)
        return;
    int a = nodes->nodeNearest(point);
    if (_tree.is_empty() || a < 1 || a > _tree.get_count())
        return;
    if (_tree.is_displayed(a) == 0 && _infoWindows)
        _infoWindows->showNode(a);
}

int Corvane::applicationStarted()
{
    // An input that ends without a single byte (/dev/null, a desktop launcher) is no online run.
    if (isatty(STDIN_FILENO) || !_stdinCmd->waitForInput())
        return 0;
    _scalerCmd->activate();
    _stdinInterruptCmd->activate();
    _stdinCmd->runOnline();
    _stdinInterruptCmd->deactivate();
    _stdinContinueCmd->deactivate();
    return 0;
}

void Corvane::addToMenus(CmdList* file, CmdList* edit, CmdList* view)
{
    Plexor::addToMenus(file, edit, view);
    if (!_legendCmd)
        _legendCmd = std::make_unique<LegendCmd>("Legend", 1);
    view->add(_legendCmd.get());
    if (!_progressCmd)
        _progressCmd = std::make_unique<ProgressCmd>("Progress", 1);
    view->add(_progressCmd.get());
}

int Corvane::HandleOtherFile(FILE*, const char*)
{
    return 0;
}

void Corvane::AddAlgorithmCommands(CmdList*) {}

void Corvane::DeactivateAlgorithmCommands()
{
    _visualizeCmd->deactivate();
    _userAlgorithmCmd->deactivate();
}

void Corvane::ActivateViewCommands()
{
    _scalerCmd->activate();
    _browserCmd->activate();
}

void Corvane::AlgorithmStopped(int stopped, int exitCode)
{
    if (stopped == 0)
        return;
    _visualizeCmd->activate();
    if (_userAlgorithmFile == 1)
        _userAlgorithmCmd->activate();
    printf("Algorithm has come to a stop.\n");
    if (exitCode != 0)
        printf("Program did exit with %d.\n", exitCode);
    else
        printf("Program exited normally.\n");
}

Cursor Corvane::crosshair() const
{
    return _crosshair ? _crosshair->get() : None;
}

void Corvane::PointerDragHandler(Widget, XtPointer clientData, XEvent* event, Boolean*)
{
    auto* self = static_cast<Corvane*>(clientData);
    if (!self->_searcherCmd || !theDrawArea || event->type != MotionNotify)
        return;
    const WorldTransform& t = theDrawArea->transform();
    self->_searcherCmd->searchAt(Point<double>(t.worldX(event->xmotion.x),
                                               t.worldY(event->xmotion.y)));
}

void Corvane::ButtonReleaseHandler(Widget, XtPointer clientData, XEvent*, Boolean*)
{
    auto* self = static_cast<Corvane*>(clientData);
    if (!self->_searcherCmd)
        return;
    self->_searcherCmd->endSearch();
    if (self->_searcherCmd->isActive() && self->_crosshair)
        self->_crosshair->define();
}

void Corvane::KeyPressHandler(Widget, XtPointer clientData, XEvent* event, Boolean*)
{
    auto* self = static_cast<Corvane*>(clientData);
    if (!self->_emulationCmd || event->type != KeyPress)
        return;
    KeySym symbol = NoSymbol;
    char buffer[8];
    XLookupString(&event->xkey, buffer, sizeof buffer, &symbol, nullptr);
    if (symbol == XK_space)
        self->_emulationCmd->singleStepKey();
}

}  // namespace drel
