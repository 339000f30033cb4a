#include "Corvane.h"

#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <climits>
#include <ctime>

#include "framework/Application.h"
#include "framework/CmdList.h"
#include "CopyrightDiag.h"
#include "frontend/DisplayArea.h"
#include "frontend/DrawArea.h"
#include "frontend/DrelWindow.h"
#include "graph/EdgeInformation.h"
#include "EmlContinueCmd.h"
#include "EmlInterruptCmd.h"
#include "EmlSetupDiag.h"
#include "EmlStopCmd.h"
#include "EmulationCmd.h"
#include "tree/core/file_check.h"
#include "tree/core/file_header.h"
#include "FindDiag.h"
#include "Finder.h"
#include "FoldGlyphs.h"
#include "FoldTreeCmd.h"
#include "frontend/core/LargeMemory.h"
#include "LegendDiag.h"
#include "graph/GraphInformation.h"
#include "ProgressData.h"
#include "frontend/LoadCmd.h"
#include "framework/MenuBar.h"
#include "graph/NodeEdge.h"
#include "graph/NodeInformation.h"
#include "NodeWindowPool.h"
#include "NormalModeCmd.h"
#include "frontend/core/ResourceFile.h"
#include "frontend/core/RegularFile.h"
#include "OverviewDiag.h"
#include "ProgressDiag.h"
#include "RunEngine.h"
#include "RuxCmd.h"
#include "StandardInputCmd.h"
#include "StatisticsDiag.h"
#include "StdinContinueCmd.h"
#include "StdinInterruptCmd.h"
#include "SwitchToSearcherCmd.h"
#include "frontend/core/TextOutput.h"
#include "TreeScalerCmd.h"
#include "TreeSearcherCmd.h"
#include "frontend/ViewCmds.h"
#include "VisualizeAlgoCmd.h"
#include "tree/core/overview.h"
#include "tree/core/tree_picture.h"
#include "tree/core/tree_reader.h"

namespace drel {

Corvane* theTreeClient = nullptr;

namespace {

constexpr int nodeColours = 20;
constexpr int edgeCategories = 1;

bool isDirectory(const char* path)
{
    struct stat st;
    return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

Corvane::Corvane()
    : Plexor(nodeColours, edgeCategories),
      _runEngine(std::make_unique<RunEngine>(*this)),
      _progress(std::make_unique<ProgressData>())
{
    theTreeClient = this;
}

Corvane::~Corvane()
{
    _loadDone.clear();
    cancelLoad();
    _frameDone.clear();
    _afterPiece.clear();
    finishFrame(false);
    if (_frameDoneTimer)
        XtRemoveTimeOut(_frameDoneTimer);
    if (_afterPieceTimer)
        XtRemoveTimeOut(_afterPieceTimer);
    if (_refoldTimer)
        XtRemoveTimeOut(_refoldTimer);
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
    return numeric_value(text, defaultValue);
}

double Corvane::radiusFor(int value, int sibling, int level, int subtree)
{
    return node_radius_for(value, sibling, level, subtree);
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

    picture_values values;
    int interval;
    {
        ResourceFile resources("StandardResource.rsc");
        _userAlgorithmName = resources.lookupWithDefault("UserDefinedCommandName", "User Algorithm");
        values = read_picture_values(resources);
        interval = numericValue(
            resources.lookupWithDefault("VisualizeAlgorithmTimeIntervall", "1000"), 1000);
        _openColours = colour_mask(resources.lookup("OpenColors"));
        _solutionColours = colour_mask(resources.lookup("SolutionColors"));
        _overviewColours = overview_priority(resources.lookup("OverviewColors"), _openColours,
                                             _solutionColours);
    }
    const int level = values.level, subtree = values.subtree, sibling = values.sibling;
    const int radiusValue = values.radius_value;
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
    _copyrightCmd = std::make_unique<CopyrightCmd>("Copyright", 1, "Copyright");
    _emulationCmd = std::make_unique<EmulationCmd>("Start Emulation", 0);
    _setupCmd = std::make_unique<EmlSetupCmd>("Setup...", 0, "Emulation Setup");
    _stopCmd = std::make_unique<EmlStopCmd>("Stop Emulation", 0);
    _interruptCmd = std::make_unique<EmlInterruptCmd>("Interrupt", 0);
    _continueCmd = std::make_unique<EmlContinueCmd>("Continue", 0);
    _stdinCmd = std::make_unique<StandardInputCmd>("Standard In", 1);
    _stdinInterruptCmd = std::make_unique<StdinInterruptCmd>("Interrupt2", 0);
    _stdinContinueCmd = std::make_unique<StdinContinueCmd>("Continue2", 0);

    _crosshair = std::make_unique<CursorOwner>(XC_crosshair);

    _scalerCmd->setRanges(sibling, subtree);

    _foldGlyphs = std::make_unique<FoldGlyphs>(*this);
    _expandAllCmd = std::make_unique<FoldExpandAllCmd>("Expand All", 1, *this);
    // Without open colours no subtree can be told finished.
    _collapseFinishedCmd =
        std::make_unique<FoldCollapseFinishedCmd>("Collapse Finished", _openColours != 0, *this);
    _collapseDepthCmd = std::make_unique<FoldCollapseDepthCmd>("Collapse Below Depth...", 1, *this);
    _foldAsTheyFinishCmd = std::make_unique<FoldAsTheyFinishCmd>("Fold Finished As They Finish",
                                                                  _openColours != 0, *this);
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

        CmdList folding;
        folding.add(_expandAllCmd.get());
        folding.add(_collapseFinishedCmd.get());
        folding.add(_collapseDepthCmd.get());
        folding.add(_foldAsTheyFinishCmd.get());
        menuBar->addCommands(&folding, "Tree");

        CmdList about;
        about.add(_copyrightCmd.get());
        menuBar->addCommands(&about, "Corvane");
    }

    _loadCmd->activate();
    return 1;
}

int Corvane::loadFile(FILE* file, const char* path)
{
    cancelLoad();
    finishFrame(false);
    CloseNodeWindows();
    if (_finder)
        _finder->treeReplaced();
    _scalerCmd->hideDialog();
    // A replay, a walk or a solver stream would go on changing the tree that replaces theirs.
    _runEngine->endCurrent();

    _userAlgorithmCmd->deactivate();
    _userAlgorithmFile = 0;
    _emulationCmd->deactivate();
    _setupCmd->deactivate();

    // A number picked in the old tree names another node, or none, in the new one.
    _pickedNode = 0;
    if (!path || isDirectory(path))
        return 1;

    // The kind of file is told from its content, decompressed when it is a gzip file.
    tree_stream in(path);
    if (!in.is_open())
        return 1;
    const file_header header = read_file_header(in);
    const std::string& first = header.first;
    const std::string& second = header.second;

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

    in.close();

    // The old tree goes with its picture, its marks and its counts whatever the new file is: a
    // run shows nothing until it is replayed, a tree nothing until it is read, and the walk
    // waits for a tree to walk.
    _visualizeCmd->deactivate();
    _tree.clear();
    ClearPicture();

    // Compressed data that breaks off or inflates beyond reason is found here, once, and the
    // file goes no further; every reader after this one may take it as sound. A small file is
    // checked before this returns, a big one in pieces.
    const bool timed = header.kind() == file_kind::time_stamped;
    auto check = std::make_unique<file_check>(path, timed);
    if (!check->step(_slicedLoadFrom) && theApplication && theApplication->appContext()) {
        _checking = std::move(check);
        _checkedPath = path;
        _checkedFirst = first;
        _checkedSecond = second;
        _checkWork = XtAppAddWorkProc(theApplication->appContext(), checkWork, this);
        return 1;
    }
    while (!check->step(LLONG_MAX)) {
    }
    loadChecked(*check, file, path, first, second);
    return 1;
}

void Corvane::loadChecked(file_check& check, FILE* file, const char* path, const std::string& first,
                          const std::string& second)
{
    if (check.failed()) {
        printf("%s", check.failure_text());
        printf("ERROR : FILE CORRUPT\n");
        if (!_tree.is_empty())
            _tree.clear();
        ClearPicture();
        return;
    }

    const file_kind kind = file_header{first, second}.kind();
    if (kind != file_kind::other) {
        if (kind == file_kind::time_stamped) {
            _emulationCmd->activate();
            _setupCmd->activate();
            time_stamp total;
            _emulationCmd->takeFile(path, check.total_time(total) ? &total : nullptr);
            _tree.set_standard_information(1);
            _progress->fileLoaded(path, true);
        } else {
            _progress->fileLoaded(path, false);
            LoadCompleteTree(path, check.content_size());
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
}

void Corvane::LoadCompleteTree(const char* path, long long contentSize)
{
    cancelLoad();
    struct stat st;
    if (contentSize < 0 && path && stat(path, &st) == 0)
        contentSize = st.st_size;
    if (theDrawArea && theApplication && theApplication->appContext() && path
        && contentSize > _slicedLoadFrom) {
        // Reading a big file takes longer than a frame: the window answers meanwhile. Nothing
        // may look at the tree until it is whole, so the walk waits and the old picture goes.
        _visualizeCmd->deactivate();
        _tree.clear();
        ClearPicture();
        _reading = std::make_unique<complete_tree_reader>(path, _tree);
        _readWork = XtAppAddWorkProc(theApplication->appContext(), readWork, this);
        return;
    }
    read_complete_tree(path, _tree);
    treeRead();
}

void Corvane::treeRead()
{
    _visualizeCmd->activate();
    if (_tree.is_empty()) {
        printf("ERROR : FILE CORRUPT\n");
        ClearPicture();
    } else if (_tree.get_count() > _piecewiseFrom && theDrawArea && theApplication
               && theApplication->appContext()) {
        // The picture appears when it is complete; the window answers meanwhile.
        startFrame(true, nullptr);
    } else {
        PaintTree(true);
    }
}

void Corvane::cancelLoad()
{
    const bool loading = loadInProgress();
    if (_checkWork)
        XtRemoveWorkProc(_checkWork);
    _checkWork = 0;
    _checking.reset();
    if (_readWork)
        XtRemoveWorkProc(_readWork);
    _readWork = 0;
    if (_reading) {
        _reading.reset();
        // What was read so far is no tree.
        _tree.clear();
        ClearPicture();
    }
    if (loading)
        _loadDone.callOnce();
}

void Corvane::whenLoadDone(const void* key, std::function<void()> fn)
{
    if (!loadInProgress()) {
        fn();
        return;
    }
    _loadDone.set(key, std::move(fn));
}

void Corvane::ClearPicture()
{
    // Whatever was drawn before belongs to a tree that is gone; a picture of it would answer
    // exposures and offer nodes that no longer exist.
    _paintedNodes = 0;
    _keptView.reset();
    if (NodeInformation* nodes = nodeInformation())
        nodes->setNodeCount(0);
    if (theDrawArea)
        theDrawArea->repaint();
    pictureChanged();
}

void Corvane::addPictureListener(const void* key, std::function<void()> fn)
{
    _pictureListeners.set(key, std::move(fn));
}

void Corvane::removePictureListener(const void* key)
{
    _pictureListeners.remove(key);
}

void Corvane::pictureChanged()
{
    _pictureListeners.callEach();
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
    if (_tree.get_count() > _piecewiseFrom && theDrawArea && theApplication
        && theApplication->appContext() && nodeInformation() && edgeInformation()) {
        startFrame(full, &pacer);
        return;
    }
    const double began = paint_pacer::now_ms();
    PaintTree(full);
    if (theApplication && theApplication->display())
        XFlush(theApplication->display());
    pacer.painted(began, paint_pacer::now_ms());
}

Rect<double> Corvane::treeWorld(double maxX, double maxY) const
{
    return picture_world(_paintedNodes, maxX, maxY, _nodeRadius);
}

void Corvane::PaintTree(bool full)
{
    NodeInformation* nodes = nodeInformation();
    EdgeInformation* edges = edgeInformation();
    if (!nodes || !edges || _reading)
        return;
    // A picture asked for at once replaces the one being made in pieces.
    if (_frame)
        finishFrame(false);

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
    if (theDrawArea)
        showTreeWorld(treeWorld(maxX, maxY));
    pictureChanged();
}

// ------------------------------------------------------------------ frames made in pieces
//
// A frame of a big tree goes through the same steps as PaintTree: the layout, the nodes and
// then the edges handed to the picture, and the picture drawn (edges below nodes, as the
// repaint callbacks draw them) into a pixmap that the window shows once it is complete. Each
// piece runs from an Xt work procedure, which the toolkit calls only when no event, input or
// timer is waiting, for about 12 ms (looking at the clock every few thousand items). The
// procedure is registered anew after every piece, so that it runs before the nearest-node
// indexing, which would otherwise index places the frame is about to change.

namespace {

double threadCpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Items done between two looks at the clock.
constexpr long itemsPerLook = 2048;
// Bytes of content a check reads between two looks at the clock (a millisecond or so).
constexpr long long checkBytesPerLook = 1 << 20;

}  // namespace

struct Corvane::Frame {
    enum class Step { layout, picture, nodes, edgeCount, edgeSum, edgePlace, edgeStore, draw, recoloured };
    Step step = Step::layout;
    bool full = false;
    paint_pacer* pacer = nullptr;
    double began = 0.0;
    double work = 0.0;  // milliseconds spent in the pieces
    int count = 0;      // the tree's nodes when the frame began
    unsigned long lineage = 0;  // and which tree it was
    int cursor = 1;
    Rect<double> world;
    LargeVector<int> next;   // the edges by parent, as HandTreeToPicture orders them
    LargeVector<int> order;
    std::size_t stored = 0;
    std::size_t at = 1;  // where the sum of the counts goes on
    // The repaint callbacks to draw, last registered first, and how far the current one is.
    std::vector<std::pair<RepaintCallback, void*>> callbacks;
    std::size_t callback = 0;
    bool drawing = false;  // callbacks holds the callbacks to draw
    AdjacencyList::Cursor edgeAt;
    XtWorkProcId workProc = 0;
};

void Corvane::startFrame(bool full, paint_pacer* pacer)
{
    if (_frame) {
        // The tree grew under a frame (it should not): what it made so far is of no use.
        full = full || _frame->full;
        finishFrame(false);
    }
    _frame = std::make_unique<Frame>();
    _frame->full = full;
    _frame->pacer = pacer;
    _frame->began = paint_pacer::now_ms();
    _frame->count = _tree.get_count();
    _frame->lineage = _tree.lineage();
    // The run goes on while the frame is made: what it adds is left for the next frame.
    _tree.begin_snapshot();
    _recolouredInFrame.reset(_frame->count);
    // The last picture stays on the window, but its model goes now, and the layout's working
    // records go when the layout is done, so that the two never take memory at once: a big
    // tree's peak is that of a tree read whole, whether it grows or not. Repaints wait for
    // the frame meanwhile.
    theDrawArea->beginFrame(theDrawArea->worldRect(), false);
    nodeInformation()->setNodeCount(0);
    if (!_tree.begin_layout(false)) {
        finishFrame(false);
        ClearPicture();
        return;
    }
    _frame->workProc = XtAppAddWorkProc(theApplication->appContext(), frameWork, this);
}

Boolean Corvane::frameWork(XtPointer clientData)
{
    auto* self = static_cast<Corvane*>(clientData);
    if (!self->_frame)
        return True;
    self->_frame->workProc = 0;
    if (!self->framePiece() && self->_frame) {
        self->_frame->workProc =
            XtAppAddWorkProc(theApplication->appContext(), frameWork, self);
        self->callAfterPiece();
    }
    return True;
}

bool Corvane::stepFrame()
{
    if (_frame && !framePiece() && _frame)
        callAfterPiece();
    return !_frame;
}

bool Corvane::framePiece()
{
    Frame& f = *_frame;
    NodeInformation* nodes = nodeInformation();
    EdgeInformation* edges = edgeInformation();
    const double began = paint_pacer::now_ms();
    const double cpuBegan = threadCpuMs();
    const double deadline = began + _pieceMs;
    const bool unlimited = _frameAtOnce;
    auto timeLeft = [deadline, unlimited] { return unlimited || paint_pacer::now_ms() < deadline; };
    if (_tree.lineage() != f.lineage || _tree.is_empty()
        || (f.step == Frame::Step::layout && !_tree.layout_in_progress())) {
        // The tree went or is another: start again with what it is now, if anything.
        const bool full = f.full;
        paint_pacer* pacer = f.pacer;
        finishFrame(false);
        if (!_tree.is_empty())
            startFrame(full, pacer);
        return true;
    }
    bool done = false;
    do {
        switch (f.step) {
        case Frame::Step::layout:
            if (_tree.layout_step(itemsPerLook))
                f.step = Frame::Step::picture;
            break;
        case Frame::Step::picture:
            // The picture's arrays are made in pieces as well: fresh memory costs.
            if (nodes->growNodeCount(f.count, 16 * itemsPerLook)) {
                _paintedNodes = f.count;
                f.world = treeWorld(_tree.max_x, _tree.max_y);
                showTreeWorld(f.world);
                if (f.full || _firstPaint) {
                    SetRadiusOfNodes(_nodeRadius);
                    _firstPaint = 0;
                }
                f.cursor = 1;
                f.step = Frame::Step::nodes;
            }
            break;
        case Frame::Step::nodes: {
            const int last = std::min<long>(_paintedNodes, f.cursor + itemsPerLook - 1);
            // Straight from the records: the checked getters cost three calls a node.
            for (int i = f.cursor; i <= last; ++i)
                if (!_tree.folds.hidden(i) && !_tree.late(i)) {
                    const tree_node* rec = _tree.get_node(i);
                    nodes->setNode(rec->colour, i, rec->x, rec->y, true, -1);
                }
            f.cursor = last + 1;
            if (f.cursor > _paintedNodes) {
                f.cursor = 1;
                f.step = Frame::Step::edgeCount;
            }
            break;
        }
        case Frame::Step::edgeCount:
        case Frame::Step::edgeSum:
        case Frame::Step::edgePlace: {
            // As HandTreeToPicture: the stored edges with both ends in the picture, by parent
            // and in the file's order for each parent; counted, summed and placed in pieces.
            const int n = _paintedNodes;
            const int edgeCount = std::min(n - 1, _tree.edge_count);
            // An edge into a glyph is not kept: the picture of a folded tree holds only what it shows.
            auto inPicture = [this, n](int i) {
                const tree_edge& e = _tree.edges[i];
                return e.first >= 1 && e.first <= n && e.second >= 1 && e.second <= n
                       && !_tree.folds.hidden(e.second);
            };
            const int last = std::min<long>(edgeCount, f.cursor + 8 * itemsPerLook - 1);
            // Fresh memory costs: the room of the counts and of the order is made in pieces.
            const std::size_t room = 16 * itemsPerLook;
            if (f.step == Frame::Step::edgeCount) {
                const std::size_t counts = static_cast<std::size_t>(std::max(n, 0)) + 2;
                if (f.next.size() < counts) {
                    f.next.reserve(counts);
                    f.next.resize(std::min(counts, f.next.size() + room), 0);
                    break;
                }
                for (int i = f.cursor; i <= last; ++i)
                    if (inPicture(i)) {
                        ++f.next[static_cast<std::size_t>(_tree.edges[i].first) + 1];
                        ++f.stored;
                    }
                f.cursor = last + 1;
                if (f.cursor > edgeCount) {
                    f.at = 1;
                    f.step = Frame::Step::edgeSum;
                }
            } else if (f.step == Frame::Step::edgeSum) {
                if (f.at < f.next.size()) {
                    const std::size_t end = std::min(f.next.size(), f.at + room);
                    for (; f.at < end; ++f.at)
                        f.next[f.at] += f.next[f.at - 1];
                    break;
                }
                if (f.order.size() < f.stored) {
                    f.order.reserve(f.stored);
                    f.order.resize(std::min(f.stored, f.order.size() + room));
                    break;
                }
                edges->reserve(f.stored);
                f.cursor = 1;
                f.step = Frame::Step::edgePlace;
            } else {
                for (int i = f.cursor; i <= last; ++i)
                    if (inPicture(i))
                        f.order[static_cast<std::size_t>(
                            f.next[static_cast<std::size_t>(_tree.edges[i].first)]++)] = i;
                f.cursor = last + 1;
                if (f.cursor > edgeCount) {
                    LargeVector<int>().swap(f.next);
                    f.stored = 0;
                    f.step = Frame::Step::edgeStore;
                }
            }
            break;
        }
        case Frame::Step::edgeStore: {
            const std::size_t last = std::min(f.order.size(), f.stored + itemsPerLook);
            for (; f.stored < last; ++f.stored) {
                const tree_edge& e = _tree.edges[f.order[f.stored]];
                edges->store(1, e.first, e.second);
            }
            if (f.stored == f.order.size()) {
                LargeVector<int>().swap(f.order);
                f.step = Frame::Step::draw;
                theDrawArea->restartFrame();
                f.drawing = false;
            }
            break;
        }
        case Frame::Step::draw: {
            if (theDrawArea->frameStale()) {
                theDrawArea->restartFrame();
                f.drawing = false;
            }
            if (!f.drawing) {
                f.drawing = true;
                f.callbacks.clear();
                const auto& callbacks = theDrawArea->repaintCallbacks();
                const auto& data = theDrawArea->repaintCallbackClientData();
                for (std::size_t i = callbacks.size() - 1; i >= 1; --i)
                    f.callbacks.emplace_back(callbacks[i], data[i]);
                f.callback = 0;
                f.cursor = 1;
                f.edgeAt = AdjacencyList::Cursor();
            }
            if (f.callbacks.empty()) {
                f.step = Frame::Step::recoloured;
                break;
            }
            std::array<Rect<double>, 5> areas;
            areas[0] = theDrawArea->visibleRect();
            theDrawArea->beginFramePiece();
            do {
                const auto& c = f.callbacks[f.callback];
                bool finished = true;
                if (c.first == &EdgeInformation::repaint && c.second == edges)
                    finished = edges->repaintPiece(areas.data(), f.edgeAt, itemsPerLook);
                else if (c.first == &NodeInformation::repaint && c.second == nodes)
                    finished = (f.cursor = nodes->repaintPiece(areas.data(), f.cursor,
                                                               itemsPerLook)) > nodes->count();
                else if (theDrawArea->hasRepaintCallback(c.first, c.second))
                    c.first(reinterpret_cast<RectItem<double>*>(areas.data()), c.second);
                if (finished) {
                    ++f.callback;
                    f.cursor = 1;
                    f.edgeAt = AdjacencyList::Cursor();
                }
            } while (f.callback < f.callbacks.size() && timeLeft());
            theDrawArea->endFramePiece();
            if (f.callback == f.callbacks.size())
                f.step = Frame::Step::recoloured;
            break;
        }
        case Frame::Step::recoloured:
            // Into the frame, before it is shown: a run that recolours chains of ancestors
            // leaves hundreds of thousands of them, too many for the turn that shows it.
            if (theDrawArea->frameStale()) {
                f.step = Frame::Step::draw;
                break;
            }
            theDrawArea->beginFramePiece();
            done = redrawRecoloured(itemsPerLook);
            theDrawArea->endFramePiece();
            break;
        }
    } while (!done && timeLeft());
    const double took = paint_pacer::now_ms() - began;
    f.work += took;
    _longestPiece = std::max(_longestPiece, took);
    _longestPieceCpu = std::max(_longestPieceCpu, threadCpuMs() - cpuBegan);
    if (theApplication->display())
        XFlush(theApplication->display());
    if (done)
        finishFrame(true);
    return done;
}

void Corvane::finishFrame(bool shown)
{
    if (!_frame)
        return;
    std::unique_ptr<Frame> f = std::move(_frame);
    if (f->workProc)
        XtRemoveWorkProc(f->workProc);
    if (theDrawArea) {
        if (shown)
            theDrawArea->showFrame();
        else if (theDrawArea->inFrame())
            theDrawArea->cancelFrame();
    }
    _tree.cancel_layout();
    if (shown)
        redrawRecoloured(static_cast<std::size_t>(-1));
    _recolouredInFrame.release();
    _tree.end_snapshot();
    // Whoever takes turns with the pieces goes on from the event loop.
    if (!_afterPiece.empty() && !_afterPieceTimer && theApplication)
        _afterPieceTimer = XtAppAddTimeOut(theApplication->appContext(), 0, afterPieceLater, this);
    if (shown) {
        if (theApplication && theApplication->display())
            XFlush(theApplication->display());
        if (f->pacer)
            f->pacer->painted(paint_pacer::now_ms() - f->work, paint_pacer::now_ms());
        pictureChanged();
        callFrameDone();
    } else if (!_frameDone.empty() && !_frameDoneTimer && theApplication) {
        // Given up from inside other work (a paint asked for at once, a new tree): whoever
        // waits goes on from the event loop, not from in there.
        _frameDoneTimer =
            XtAppAddTimeOut(theApplication->appContext(), 0, frameDoneLater, this);
    }
}

bool Corvane::loadPiece(const std::function<bool()>& step)
{
    const double began = paint_pacer::now_ms();
    const double cpuBegan = threadCpuMs();
    bool done = false;
    do
        done = step();
    while (!done && paint_pacer::now_ms() < began + _pieceMs);
    const double took = paint_pacer::now_ms() - began;
    const double cpu = threadCpuMs() - cpuBegan;
    _longestPiece = std::max(_longestPiece, took);
    _longestPieceCpu = std::max(_longestPieceCpu, cpu);
    _longestLoadPiece = std::max(_longestLoadPiece, took);
    _longestLoadPieceCpu = std::max(_longestLoadPieceCpu, cpu);
    return done;
}

Boolean Corvane::checkWork(XtPointer clientData)
{
    auto* self = static_cast<Corvane*>(clientData);
    self->_checkWork = 0;
    if (!self->_checking)
        return True;
    if (!self->loadPiece([self] { return self->_checking->step(checkBytesPerLook); })) {
        self->_checkWork = XtAppAddWorkProc(theApplication->appContext(), checkWork, self);
        return True;
    }
    const std::unique_ptr<file_check> check = std::move(self->_checking);
    // The file the load was given is closed by now: nothing takes more than its path.
    const std::string path = self->_checkedPath;
    self->loadChecked(*check, nullptr, path.c_str(), self->_checkedFirst, self->_checkedSecond);
    // A big file goes on being read; any other is loaded by now.
    if (!self->loadInProgress())
        self->_loadDone.callOnce();
    return True;
}

Boolean Corvane::readWork(XtPointer clientData)
{
    auto* self = static_cast<Corvane*>(clientData);
    self->_readWork = 0;
    if (!self->_reading)
        return True;
    if (self->loadPiece([self] { return self->_reading->step(itemsPerLook); })) {
        self->_reading.reset();
        self->treeRead();
        self->_loadDone.callOnce();
    } else {
        self->_readWork = XtAppAddWorkProc(theApplication->appContext(), readWork, self);
    }
    return True;
}

void Corvane::completeFrame()
{
    _frameAtOnce = true;
    while (_frame && !framePiece()) {
    }
    _frameAtOnce = false;
}

void Corvane::whenFrameDone(const void* key, std::function<void()> fn)
{
    if (!_frame) {
        fn();
        return;
    }
    _frameDone.set(key, std::move(fn));
}

void Corvane::callFrameDone()
{
    if (_frameDoneTimer) {
        XtRemoveTimeOut(_frameDoneTimer);
        _frameDoneTimer = 0;
    }
    // A caller may start the next frame and wait for it in turn.
    _frameDone.callOnce();
}

void Corvane::afterFramePiece(const void* key, std::function<void()> fn)
{
    _afterPiece.set(key, std::move(fn));
    if (!_frame && !_afterPieceTimer && theApplication)
        _afterPieceTimer = XtAppAddTimeOut(theApplication->appContext(), 0, afterPieceLater, this);
}

void Corvane::forgetAfterFramePiece(const void* key)
{
    _afterPiece.remove(key);
}

void Corvane::callAfterPiece()
{
    if (_afterPieceTimer) {
        XtRemoveTimeOut(_afterPieceTimer);
        _afterPieceTimer = 0;
    }
    _afterPiece.callOnce();
}

void Corvane::afterPieceLater(XtPointer clientData, XtIntervalId*)
{
    auto* self = static_cast<Corvane*>(clientData);
    self->_afterPieceTimer = 0;
    self->callAfterPiece();
}

bool Corvane::redrawRecoloured(std::size_t most)
{
    NodeInformation* nodes = nodeInformation();
    if (!nodes)
        return true;
    return _recolouredInFrame.drain(most, [this, nodes](int number) {
        if (number <= _paintedNodes && !_tree.late(number) && !_tree.folds.hidden(number)) {
            nodes->eraseNode(number);
            nodes->drawNode(_tree.get_node_colour(number), number, -1);
        }
    });
}

void Corvane::frameDoneLater(XtPointer clientData, XtIntervalId*)
{
    auto* self = static_cast<Corvane*>(clientData);
    self->_frameDoneTimer = 0;
    if (!self->_frame)
        self->callFrameDone();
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
    // A node inside a glyph is not in the picture: nothing draws or finds it, nor its edges.
    const int count = std::min(_paintedNodes, _tree.get_count());
    for (int i = 1; i <= count; ++i)
        if (!_tree.folds.hidden(i)) {
            const tree_node* rec = _tree.get_node(i);
            nodes->setNode(rec->colour, i, rec->x, rec->y, true, -1);
        }
    // The edges are drawn by the repaint of the new world that follows.
    const LargeVector<int> order = edges_by_parent(_tree, _paintedNodes);
    for (int i : order)
        if (!_tree.folds.hidden(_tree.edges[i].second))
            edges->store(1, _tree.edges[i].first, _tree.edges[i].second);
}

progress_model* Corvane::progressFeed()
{
    return _progress->feed();
}

namespace {

run_event operationEvent(run_event::kind_t kind, int node)
{
    run_event e;
    e.kind = kind;
    e.node = node;
    return e;
}

}  // namespace

void Corvane::AddNode(int parent, int number, int colour)
{
    AddNode(parent, number, colour, 1);
}

void Corvane::AddNode(int parent, int number, int colour, int redraw)
{
    // A new root starts a new tree: what was found belongs to the old one.
    if (parent == 0 && _finder)
        _finder->treeReplaced();
    if (progress_model* p = progressFeed())
        p->add_node(parent, number, colour);
    const int before = _tree.get_count();
    _tree.add_node(parent, number, colour);
    // A node the tree refused (a repeat, an unknown parent) is in no glyph's count.
    if (_tree.get_count() != before)
        _tree.folds.node_added(_tree, number);
    run_event e = operationEvent(run_event::add_node, number);
    e.parent = parent;
    e.colour = colour;
    _runEngine->fromOperation(e);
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
    run_event e = operationEvent(run_event::recolour, number);
    e.colour = colour;
    _runEngine->fromOperation(e);
    // A frame under way may have passed the node already: it is drawn again when the frame is
    // shown, as drawing it into the last picture would be lost.
    if (_frame)
        _recolouredInFrame.note(number);
    if (!_tree.is_highlighted(number)) {
        if (NodeInformation* nodes = _frame ? nullptr : nodeInformation()) {
            nodes->eraseNode(number);
            nodes->drawNode(colour, number, -1);
        }
        _tree.set_node_colour(number, colour);
    }
    _tree.folds.recolouring(_tree, number, colour);
    _tree.set_under_colour(number, colour);
    recoloured(number);
    pictureChanged();
}

void Corvane::PaintNodeQuietly(int number, int colour)
{
    if (colour < 1 || colour > 20)
        return;
    if (!_tree.is_highlighted(number))
        _tree.set_node_colour(number, colour);
    if (number >= 1 && number <= _tree.get_count())
        _tree.folds.recolouring(_tree, number, colour);
    _tree.set_under_colour(number, colour);
    recoloured(number);
}

int Corvane::SetNodeInformation(int number, const char* text)
{
    if (progress_model* p = progressFeed())
        p->set_node_information(number, text);
    int result = _tree.set_node_info(number, text);
    run_event e = operationEvent(run_event::set_text, number);
    e.text = text;
    _runEngine->fromOperation(e);
    if (result)
        RefreshNodeWindow(number);
    return result;
}

int Corvane::AddNodeInformation(int number, const char* text)
{
    if (progress_model* p = progressFeed())
        p->add_node_information(number, text);
    int result = _tree.append_node_info(number, text);
    run_event e = operationEvent(run_event::add_text, number);
    e.text = text;
    _runEngine->fromOperation(e);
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
    if (_reading)
        return;  // painted once it is read
    if (_tree.is_empty())
        printf("ERROR in Corvane::RepaintTree(). No Tree to paint.\n");
    else
        PaintTree(true);
}

void Corvane::SetUpperBound(double value)
{
    run_event e = operationEvent(run_event::upper_bound, 0);
    e.value = value;
    _runEngine->fromOperation(e);
    if (progress_model* p = progressFeed())
        p->set_upper_bound(value);
    if (value == _upperBound)
        return;
    _upperBound = value;
    _hasUpperBound = true;
    printStatus("%s", bounds_status_text(_hasUpperBound, _upperBound, _hasLowerBound, _lowerBound).c_str());
}

void Corvane::SetLowerBound(double value)
{
    run_event e = operationEvent(run_event::lower_bound, 0);
    e.value = value;
    _runEngine->fromOperation(e);
    if (progress_model* p = progressFeed())
        p->set_lower_bound(value);
    if (value == _lowerBound)
        return;
    _lowerBound = value;
    _hasLowerBound = true;
    printStatus("%s", bounds_status_text(_hasUpperBound, _upperBound, _hasLowerBound, _lowerBound).c_str());
}

void Corvane::ShowBounds(bool hasUpper, double upper, bool hasLower, double lower)
{
    // The status panel holds one text: both bounds go in it together.
    if (hasUpper)
        _upperBound = upper;
    if (hasLower)
        _lowerBound = lower;
    _hasUpperBound = hasUpper;
    _hasLowerBound = hasLower;
    printStatus("%s", bounds_status_text(hasUpper, upper, hasLower, lower).c_str());
}

void Corvane::button3Press(Point<double> point)
{
    NodeInformation* nodes = nodeInformation();
    if (!nodes)
        return;
    // A glyph answers for the subtree it holds; the nodes inside are not in the picture.
    if (_foldGlyphs) {
        if (const int folded = _foldGlyphs->glyphAt(point)) {
            _foldGlyphs->showSummary(folded);
            return;
        }
    }
    int a = nodes->nodeNearest(point);
    if (_tree.is_empty() || a < 1 || a > _tree.get_count())
        return;
    _pickedNode = a;
    if (_tree.is_displayed(a) == 0 && _infoWindows)
        _infoWindows->showNode(a);
}

int Corvane::applicationStarted()
{
    if (isatty(STDIN_FILENO))
        return 0;
    // The run starts now, not with the solver's first byte: a solver may spend minutes in
    // presolve before it writes anything.
    const bool scalerWasActive = _scalerCmd->isActive();
    _stdinCmd->beginRun();
    _scalerCmd->activate();
    _stdinInterruptCmd->activate();
    // An input that ends without a single byte (/dev/null, a desktop launcher) is no online run.
    if (!_stdinCmd->waitForInput()) {
        if (!scalerWasActive)
            _scalerCmd->deactivate();
        _stdinInterruptCmd->deactivate();
        _stdinContinueCmd->deactivate();
        return 0;
    }
    _stdinCmd->runOnline();
    _stdinInterruptCmd->deactivate();
    _stdinContinueCmd->deactivate();
    return 0;
}

void Corvane::addToMenus(CmdList* file, CmdList* edit, CmdList* view)
{
    Plexor::addToMenus(file, edit, view);
    if (!_legendCmd)
        _legendCmd = std::make_unique<LegendCmd>("Legend", 1, "Legend");
    view->add(_legendCmd.get());
    // Progress stays the last entry, where end-to-end drivers find it.
    if (!_statisticsCmd)
        _statisticsCmd = std::make_unique<StatisticsCmd>("Statistics", 1, "Tree Statistics");
    view->add(_statisticsCmd.get());
    if (!_overviewCmd)
        _overviewCmd = std::make_unique<OverviewCmd>("Overview", 1, "Overview");
    view->add(_overviewCmd.get());
    if (!_progressCmd)
        _progressCmd = std::make_unique<ProgressCmd>("Progress", 1, "Search Progress",
                                                     theTreeClient->progressData());
    view->add(_progressCmd.get());
    if (!_finder)
        _finder = std::make_unique<Finder>(*this);
    if (!_findCmd)
        _findCmd = std::make_unique<FindCmd>("Find...", 1, "Find Nodes", *_finder);
    edit->add(_findCmd.get());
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
    _userAlgorithmCmd->programEnded();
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
    if (symbol == XK_space) {
        self->_runEngine->stepKey();
    } else if (self->_finder && (symbol == XK_n || symbol == XK_N)) {
        self->_finder->step(symbol == XK_n);
    } else if (self->_finder && symbol == XK_p && theDrawArea) {
        const WorldTransform& t = theDrawArea->transform();
        self->_finder->pathKey(
            Point<double>(t.worldX(event->xkey.x), t.worldY(event->xkey.y)));
    } else if (symbol == XK_c && theDrawArea) {
        NodeInformation* nodes = self->nodeInformation();
        const WorldTransform& t = theDrawArea->transform();
        const int a = nodes ? nodes->nodeNearest(Point<double>(t.worldX(event->xkey.x),
                                                               t.worldY(event->xkey.y)))
                            : -1;
        if (a >= 1 && a <= self->_paintedNodes)
            self->FoldNode(a);
    } else if (symbol == XK_E) {
        self->ExpandAll();
    }
}

// ------------------------------------------------------------------ folded subtrees

void Corvane::refold(int anchor)
{
    _refoldLayout = false;
    if (_tree.is_empty() || _paintedNodes == 0)
        return;
    keepView(anchor);
    if (_tree.get_count() > _piecewiseFrom && theDrawArea && theApplication
        && theApplication->appContext() && nodeInformation() && edgeInformation())
        startFrame(false, nullptr);
    else
        PaintTree(false);
}

void Corvane::FoldNode(int number)
{
    completeFrame();
    if (_tree.folds.toggle(_tree, number))
        refold(number);
}

void Corvane::ExpandAll()
{
    completeFrame();
    if (_tree.folds.unfold_all())
        refold();
}

void Corvane::CollapseFinished()
{
    if (_openColours == 0)
        return;
    completeFrame();
    _tree.folds.set_solution_colours(mask_colours(_solutionColours), _tree);
    if (_tree.folds.collapse_finished(_tree, _openColours))
        refold();
}

void Corvane::CollapseBelowDepth(int depth)
{
    completeFrame();
    _tree.folds.set_solution_colours(mask_colours(_solutionColours), _tree);
    if (_tree.folds.collapse_below_depth(_tree, depth))
        refold();
}

void Corvane::RevealNode(int number)
{
    completeFrame();
    // The topmost fold around the node is what the picture showed, and shows unfolded.
    int top = number;
    while (const int up = _tree.folds.folded_ancestor(top))
        top = up;
    if (_tree.folds.reveal(_tree, number))
        refold(top);
}

void Corvane::keepView(int anchor)
{
    _keptView.reset();
    if (!theDrawArea || theDrawArea->viewRect().contains(theDrawArea->worldRect()))
        return;
    if (anchor == 0) {
        // The picture still is the one before the change: what it finds was in sight.
        NodeInformation* nodes = nodeInformation();
        const Rect<double> v = theDrawArea->visibleRect();
        if (nodes)
            anchor = nodes->nodeNearest(Point<double>((v.p1().x() + v.p2().x()) / 2,
                                                      (v.p1().y() + v.p2().y()) / 2));
    }
    if (anchor < 1 || anchor > _paintedNodes)
        return;
    // A node a rule has just folded away is held by the glyph now in its place.
    while (const int up = _tree.folds.folded_ancestor(anchor))
        anchor = up;
    _keptView = KeptView{anchor, _tree.get_Xcoord(anchor), _tree.get_Ycoord(anchor),
                         theDrawArea->visibleRect()};
}

void Corvane::showTreeWorld(const Rect<double>& world)
{
    if (!_keptView || _keptView->node > _tree.get_count()) {
        _keptView.reset();
        theDrawArea->setWorld(world, false);
        return;
    }
    const KeptView k = *_keptView;
    _keptView.reset();
    Rect<double> view = k.visible;
    view.translate(_tree.get_Xcoord(k.node) - k.x, _tree.get_Ycoord(k.node) - k.y);
    // The world takes in the view, which would otherwise be cut to it and so change the zoom;
    // Fit To Window still shows the tree alone.
    const Rect<double> all(std::min(world.p1().x(), view.p1().x()),
                           std::min(world.p1().y(), view.p1().y()),
                           std::max(world.p2().x(), view.p2().x()),
                           std::max(world.p2().y(), view.p2().y()));
    theDrawArea->setWorld(all, false, view, world);
}

bool Corvane::NodeHidden(int number) const
{
    return _tree.folds.hidden(number);
}

void Corvane::recoloured(int number)
{
    if (_foldAsTheyFinish && _openColours != 0 && number >= 1 && number <= _tree.get_count()) {
        _tree.folds.set_solution_colours(mask_colours(_solutionColours), _tree);
        if (const int top = _tree.folds.finished_root(_tree, number, _openColours)) {
            _tree.folds.fold(_tree, top);
            _refoldLayout = true;
            refoldLater();
            return;
        }
    }
    // A glyph's bar and mark follow the colours inside it.
    if (_tree.folds.hidden(number))
        refoldLater();
}

void Corvane::refoldLater()
{
    if (_refoldTimer || !theApplication || !theApplication->appContext()) {
        if (!_refoldTimer && _refoldLayout)
            refold();
        return;
    }
    _refoldTimer = XtAppAddTimeOut(theApplication->appContext(), 0, refoldTimer, this);
}

void Corvane::refoldTimer(XtPointer clientData, XtIntervalId*)
{
    auto* self = static_cast<Corvane*>(clientData);
    self->_refoldTimer = 0;
    if (self->_refoldLayout)
        self->refold();
    else if (theDrawArea && self->_paintedNodes > 0 && !self->_frame)
        theDrawArea->repaint();
}

}  // namespace drel
