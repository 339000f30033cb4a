#ifndef DREL_CORVANE_H
#define DREL_CORVANE_H

#include <X11/Intrinsic.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graph/Plexor.h"
#include "frontend/core/Rect.h"
#include "KeyedCallbacks.h"
#include "ShowDialogCmd.h"
#include "tree/core/paint_pacer.h"
#include "tree/core/recolour_queue.h"
#include "tree/core/tree.h"

namespace drel {

class CmdList;
class complete_tree_reader;
class CursorOwner;
class EdgeInformation;
class EmlContinueCmd;
class EmlInterruptCmd;
class EmlStopCmd;
class EmulationCmd;
class file_check;
class Finder;
class FoldAsTheyFinishCmd;
class FoldCollapseDepthCmd;
class FoldCollapseFinishedCmd;
class FoldExpandAllCmd;
class FoldGlyphs;
class ProgressData;
class progress_model;
class MenuBar;
class NodeInformation;
class NodeWindowPool;
class NormalModeCmd;
class RunEngine;
class RuxCmd;
class StandardInputCmd;
class StdinContinueCmd;
class StdinInterruptCmd;
class SwitchToSearcherCmd;
class TreeScalerCmd;
class TreeSearcherCmd;
class VisualizeAlgoCmd;

// The client that makes the front end a tree viewer: it owns the tree and the tree commands,
// decides what a loaded file is, lays the tree out, hands every node and edge to the picture
// model and keeps the whole tree in view. Emulation, online mode and the algorithm commands grow
// and recolour the tree through its capitalised operations.
class Corvane : public Plexor {
public:
    Corvane();
    ~Corvane() override;

    int graphicInit() override;
    int menuInit(MenuBar* menuBar) override;
    int loadFile(FILE* file, const char* path) override;
    void button3Press(Point<double> point) override;
    int applicationStarted() override;
    // Adds "Legend" to the "View" pane after the graph client's entries.
    void addToMenus(CmdList* file, CmdList* edit, CmdList* view) override;

    // 1 when the file was handled; 0 hands it to the user's algorithm command.
    virtual int HandleOtherFile(FILE* file, const char* path);
    // Called with the "Algorithm" list while the menus are built, for a derived client's commands.
    virtual void AddAlgorithmCommands(CmdList* list);
    virtual void DeactivateAlgorithmCommands();
    virtual void ActivateViewCommands();
    // The user's algorithm program has ended.
    virtual void AlgorithmStopped(int stopped, int exitCode);

    // Adds the node, then lays out and draws the tree again (always with redraw != 0).
    void AddNode(int parent, int number, int colour);
    void AddNode(int parent, int number, int colour, int redraw);
    // Draws the node at once in another colour; a highlighted node takes it when its highlight ends.
    void PaintNode(int number, int colour);
    // Both store the text and show it in the node's information window when one is open.
    int SetNodeInformation(int number, const char* text);
    int AddNodeInformation(int number, const char* text);
    // Shows the node's current texts in its information window, when it has one open: for code
    // that changes a node's text in the tree directly.
    void RefreshNodeWindow(int number);
    // Takes every node information window down and gives their nodes their own colours back.
    void CloseNodeWindows();
    void RepaintTree();
    void SetUpperBound(double value);
    void SetLowerBound(double value);
    // The tree's part of PaintNode, without drawing (a replay that jumps in time).
    void PaintNodeQuietly(int number, int colour);
    // The bounds of a moment the replay jumped to, on the status panel whether they changed or not.
    void ShowBounds(bool hasUpper, double upper, bool hasLower, double lower);
    // Lays the whole tree out, hands it to the picture model and brings it all into view.
    void PaintTree(bool full);
    // PaintTree for a growing tree: the picture reaches the server at once, and the pacer learns
    // what the paint cost so that the next one waits accordingly. A tree of more nodes than
    // piecewiseFrom() is laid out, handed to the picture and drawn in pieces of a few
    // milliseconds from the toolkit's idle time, so that the window answers meanwhile; the
    // window shows the new picture once it is complete. The frame shows the tree as it was when
    // it began: nodes added meanwhile (AddNode without a redraw) wait for the next frame, and a
    // node recoloured meanwhile is drawn again when the frame is shown.
    void PaintTreePaced(bool full, paint_pacer& pacer);
    bool frameInProgress() const { return _frame != nullptr; }
    // Makes the rest of the frame in progress at once, for what needs the new picture now (a
    // found node centred where the picture puts it, a fold that keeps the view).
    void completeFrame();
    // Calls fn once the frame in progress is shown or given up (at once without one); a later
    // call with the same key replaces an earlier one that has not been called.
    void whenFrameDone(const void* key, std::function<void()> fn);
    // Calls fn from the event loop after the next piece of the frame in progress, or once the
    // frame is over: work of its own that would otherwise keep the frame from its idle time
    // takes turns with it. Same keys as whenFrameDone.
    void afterFramePiece(const void* key, std::function<void()> fn);
    void forgetAfterFramePiece(const void* key);
    // Makes one piece of the frame in progress now, as the toolkit's idle time would; true once
    // there is no frame in progress. Lets tests put work between exactly the pieces they mean.
    bool stepFrame();
    // Gives the frame in progress up; the window keeps the last picture.
    void cancelFrame() { finishFrame(false); }
    int piecewiseFrom() const { return _piecewiseFrom; }
    // The longest piece of a frame so far, in milliseconds (for the benchmarks).
    double longestPiece() const { return _longestPiece; }
    double longestPieceCpu() const { return _longestPieceCpu; }
    // The same of the pieces of loads alone (checking and reading a file).
    double longestLoadPiece() const { return _longestLoadPiece; }
    double longestLoadPieceCpu() const { return _longestLoadPieceCpu; }
    // Frames of trees of more than `nodes` nodes in pieces of about pieceMs (at least one step
    // of each part of the work, so 0 gives the smallest pieces).
    void setPiecewise(int nodes, double pieceMs)
    {
        _piecewiseFrom = nodes;
        _pieceMs = pieceMs;
    }
    // Reads a complete tree file and paints it. A file of more than slicedLoadFrom() bytes is
    // read in pieces of a few milliseconds from the toolkit's idle time, the canvas empty
    // meanwhile; the tree is painted (in pieces too) once it is read. Another load, a run that
    // begins or the end of the client gives the reading up.
    // contentSize: the length of the file's content when the caller knows it (a compressed file
    // it checked), -1 for the size on disk.
    void LoadCompleteTree(const char* path, long long contentSize = -1);
    // A big compressed file is checked in pieces before it is read, in the same way.
    bool loadInProgress() const { return _reading != nullptr || _checking != nullptr; }
    long long slicedLoadFrom() const { return _slicedLoadFrom; }
    void setSlicedLoad(long long bytes) { _slicedLoadFrom = bytes; }
    // Gives up a reading in progress; the tree and the picture are left empty.
    void cancelLoad();
    // Calls fn once the load in progress has ended, read whole or given up (at once when none
    // is in progress). Same keys as whenFrameDone.
    void whenLoadDone(const void* key, std::function<void()> fn);
    void forgetWhenLoadDone(const void* key) { _loadDone.remove(key); }
    // Drops every node of the picture and clears the canvas.
    void ClearPicture();

    // Folded subtrees. Each lays the tree out and draws it again once when anything changed.
    // Folds the subtree of the node (its descendants go into a glyph), or unfolds it.
    void FoldNode(int number);
    void ExpandAll();
    // Folds every maximal subtree without a node in an open colour ("OpenColors").
    void CollapseFinished();
    void CollapseBelowDepth(int depth);
    // Unfolds every folded ancestor of the node, so that it is in the picture.
    void RevealNode(int number);
    // Whether the node is inside a glyph (and so not in the picture).
    bool NodeHidden(int number) const;
    // While on, a recolouring that closes the last open node of a subtree folds the subtree.
    void setFoldAsTheyFinish(bool on) { _foldAsTheyFinish = on; }
    bool foldAsTheyFinish() const { return _foldAsTheyFinish; }
    // The colours of "OpenColors" and "SolutionColors" (masks of colours 1..20).
    std::uint32_t openColours() const { return _openColours; }
    std::uint32_t solutionColours() const { return _solutionColours; }
    // The colours View > Overview shows before any majority ("OverviewColors").
    const std::vector<int>& overviewColours() const { return _overviewColours; }
    FoldGlyphs* foldGlyphs() const { return _foldGlyphs.get(); }
    FoldExpandAllCmd* expandAllCmd() const { return _expandAllCmd.get(); }
    FoldCollapseFinishedCmd* collapseFinishedCmd() const { return _collapseFinishedCmd.get(); }
    FoldCollapseDepthCmd* collapseDepthCmd() const { return _collapseDepthCmd.get(); }
    FoldAsTheyFinishCmd* foldAsTheyFinishCmd() const { return _foldAsTheyFinishCmd.get(); }

    // What the tree's commands and dialogs work on.
    tree& getTree() { return _tree; }
    // The one run (replay, online reading, walk, user algorithm) that grows the tree.
    RunEngine& runEngine() { return *_runEngine; }
    double nodeRadius() const { return _nodeRadius; }
    void setNodeRadius(double radius) { _nodeRadius = radius; }
    // The node radius, for every node colour at once; drawn at the next repaint.
    void SetRadiusOfNodes(double radius);
    // Hands every node and edge of the tree to the picture model where the last layout put them.
    void HandTreeToPicture();
    int paintedNodes() const { return _paintedNodes; }
    int userAlgorithmFile() const { return _userAlgorithmFile; }
    double upperBound() const { return _upperBound; }
    double lowerBound() const { return _lowerBound; }
    Cursor crosshair() const;
    NodeWindowPool* infoWindows() const { return _infoWindows.get(); }

    VisualizeAlgoCmd* visualizeCmd() const { return _visualizeCmd.get(); }
    TreeScalerCmd* scalerCmd() const { return _scalerCmd.get(); }
    SwitchToSearcherCmd* browserCmd() const { return _browserCmd.get(); }
    TreeSearcherCmd* searcherCmd() const { return _searcherCmd.get(); }
    NormalModeCmd* normalCmd() const { return _normalCmd.get(); }
    CopyrightCmd* copyrightCmd() const { return _copyrightCmd.get(); }
    RuxCmd* userAlgorithmCmd() const { return _userAlgorithmCmd.get(); }
    EmulationCmd* emulationCmd() const { return _emulationCmd.get(); }
    EmlSetupCmd* setupCmd() const { return _setupCmd.get(); }
    EmlInterruptCmd* interruptCmd() const { return _interruptCmd.get(); }
    EmlStopCmd* stopCmd() const { return _stopCmd.get(); }
    EmlContinueCmd* continueCmd() const { return _continueCmd.get(); }
    StandardInputCmd* stdinCmd() const { return _stdinCmd.get(); }
    StdinInterruptCmd* stdinInterruptCmd() const { return _stdinInterruptCmd.get(); }
    StdinContinueCmd* stdinContinueCmd() const { return _stdinContinueCmd.get(); }
    LegendCmd* legendCmd() const { return _legendCmd.get(); }
    StatisticsCmd* statisticsCmd() const { return _statisticsCmd.get(); }
    OverviewCmd* overviewCmd() const { return _overviewCmd.get(); }
    ProgressCmd* progressCmd() const { return _progressCmd.get(); }
    FindCmd* findCmd() const { return _findCmd.get(); }
    // Finding nodes and the path to the root (Edit > Find..., the keys n, N and p).
    Finder* finder() const { return _finder.get(); }
    // The curves of "Search Progress".
    ProgressData& progressData() { return *_progress; }

    // The node last picked with pointer button 3; 0 for none (or one of a tree loaded since).
    int pickedNode() const { return _pickedNode <= _tree.get_count() ? _pickedNode : 0; }
    // fn is called after every new picture of the tree: a paint, a frame shown, a recoloured
    // node, a picture cleared. A later call with the same key replaces the earlier one.
    void addPictureListener(const void* key, std::function<void()> fn);
    void removePictureListener(const void* key);

    // Values of the resource file's numeric keys: a decimal integer read from the first 32
    // characters of the text; a text that does not begin with one gives the default.
    static int numericValue(const char* text, int defaultValue);
    // The node radius from the radius value (tenths of a layout unit) and the clamped separations.
    static double radiusFor(int value, int sibling, int level, int subtree);

private:
    static void PointerDragHandler(Widget, XtPointer clientData, XEvent* event, Boolean*);
    static void ButtonReleaseHandler(Widget, XtPointer clientData, XEvent* event, Boolean*);
    static void KeyPressHandler(Widget, XtPointer clientData, XEvent* event, Boolean*);

    // The progress model that the operations above feed (its clock set by the online reader);
    // null when no online stream runs (a time-stamped file's curves come from the one pass after loading).
    // The one place where the tree's events reach the curves.
    progress_model* progressFeed();

    NodeInformation* nodeInformation() const;
    EdgeInformation* edgeInformation() const;
    struct Frame;
    // One piece of the frame in progress, about _pieceMs long; true when the frame is over.
    bool framePiece();
    static Boolean frameWork(XtPointer clientData);
    static void frameDoneLater(XtPointer clientData, XtIntervalId*);
    // Starts the frame's pieces; finishFrame shows it (shown) or gives it up.
    void startFrame(bool full, paint_pacer* pacer);
    void finishFrame(bool shown);
    void callFrameDone();
    void callAfterPiece();
    static void afterPieceLater(XtPointer clientData, XtIntervalId*);
    // Draws again at most `most` of the nodes recoloured while the frame was made; true when
    // none is left.
    bool redrawRecoloured(std::size_t most);
    static Boolean readWork(XtPointer clientData);
    static Boolean checkWork(XtPointer clientData);
    // Steps a load for about _pieceMs, noting the longest piece; true once the step says so.
    bool loadPiece(const std::function<bool()>& step);
    // Goes on with a load once the file is checked: refused, or handed to its reader.
    void loadChecked(file_check& check, FILE* file, const char* path, const std::string& first,
                     const std::string& second);
    // Shows the tree just read, or says that the file was rejected.
    void treeRead();
    // The world that shows the whole laid out tree, with its margins.
    Rect<double> treeWorld(double maxX, double maxY) const;
    void removeHandlers();
    void pictureChanged();
    // Lays out and draws the tree again after its folds changed: at once for a small tree, in
    // pieces for a big one.
    // The anchor stays where it is on the screen (0: the node nearest the view's centre).
    void refold(int anchor = 0);
    // A change of folds keeps a zoomed-in view: the anchor (or the glyph that now holds it)
    // keeps its place on the screen, the view moving by the anchor's move in the world. A
    // view of the whole tree shows the whole tree again.
    struct KeptView {
        int node = 0;
        double x = 0, y = 0;
        Rect<double> visible;
    };
    void keepView(int anchor);
    // Sets the laid out tree's world, through the kept view if there is one.
    void showTreeWorld(const Rect<double>& world);
    // The folds a recolouring of the node brings (Fold Finished As They Finish), and the
    // picture of the glyphs it changed, drawn once the events of the moment are handled.
    void recoloured(int number);
    void refoldLater();
    static void refoldTimer(XtPointer clientData, XtIntervalId*);

    tree _tree;
    std::unique_ptr<RunEngine> _runEngine;
    // Declared after the tree, so that the windows go first.
    std::unique_ptr<NodeWindowPool> _infoWindows;
    int _paintedNodes = 0;
    int _userAlgorithmFile = 0;
    int _firstPaint = 1;
    std::unique_ptr<CursorOwner> _crosshair;
    // The user's command label, read from the resource file; commands keep only the pointer.
    std::string _userAlgorithmName;
    std::unique_ptr<VisualizeAlgoCmd> _visualizeCmd;
    std::unique_ptr<TreeScalerCmd> _scalerCmd;
    std::unique_ptr<SwitchToSearcherCmd> _browserCmd;
    std::unique_ptr<TreeSearcherCmd> _searcherCmd;
    std::unique_ptr<NormalModeCmd> _normalCmd;
    std::unique_ptr<CopyrightCmd> _copyrightCmd;
    std::unique_ptr<RuxCmd> _userAlgorithmCmd;
    std::unique_ptr<EmulationCmd> _emulationCmd;
    std::unique_ptr<EmlSetupCmd> _setupCmd;
    std::unique_ptr<EmlInterruptCmd> _interruptCmd;
    std::unique_ptr<EmlStopCmd> _stopCmd;
    std::unique_ptr<EmlContinueCmd> _continueCmd;
    std::unique_ptr<StandardInputCmd> _stdinCmd;
    std::unique_ptr<StdinInterruptCmd> _stdinInterruptCmd;
    std::unique_ptr<StdinContinueCmd> _stdinContinueCmd;
    double _nodeRadius = 1.0;
    double _upperBound = 0.0;
    double _lowerBound = 0.0;
    // Which bounds the status panel shows: those the run has set.
    bool _hasUpperBound = false;
    bool _hasLowerBound = false;
    Widget _handlerWidget = nullptr;  // where the three handlers are registered
    std::unique_ptr<Frame> _frame;
    KeyedCallbacks _frameDone;
    KeyedCallbacks _loadDone;
    XtIntervalId _frameDoneTimer = 0;
    KeyedCallbacks _afterPiece;
    XtIntervalId _afterPieceTimer = 0;
    recolour_queue _recolouredInFrame;
    int _piecewiseFrom = 20000;
    double _pieceMs = 12.0;
    bool _frameAtOnce = false;
    std::unique_ptr<complete_tree_reader> _reading;
    XtWorkProcId _readWork = 0;
    // A file checked in pieces, and what its load goes on with.
    std::unique_ptr<file_check> _checking;
    XtWorkProcId _checkWork = 0;
    std::string _checkedPath;
    std::string _checkedFirst;
    std::string _checkedSecond;
    // A file larger than this takes longer than a frame or so to read.
    long long _slicedLoadFrom = 4 << 20;
    double _longestPiece = 0.0;
    double _longestPieceCpu = 0.0;
    double _longestLoadPiece = 0.0;
    double _longestLoadPieceCpu = 0.0;
    // Made with the menus, which come before graphicInit; goes first, while the tree still exists.
    std::unique_ptr<LegendCmd> _legendCmd;
    // The curves outlive their window, which is made with the menus like the legend.
    std::unique_ptr<ProgressData> _progress;
    std::unique_ptr<ProgressCmd> _progressCmd;
    int _pickedNode = 0;
    // Declared before the windows that listen, so that they can still leave it as they go.
    KeyedCallbacks _pictureListeners;
    std::unique_ptr<StatisticsCmd> _statisticsCmd;
    std::unique_ptr<OverviewCmd> _overviewCmd;
    // Made with the menus too; the dialog goes before the finder it shows.
    std::unique_ptr<Finder> _finder;
    std::unique_ptr<FindCmd> _findCmd;
    std::unique_ptr<FoldGlyphs> _foldGlyphs;
    std::unique_ptr<FoldExpandAllCmd> _expandAllCmd;
    std::unique_ptr<FoldCollapseFinishedCmd> _collapseFinishedCmd;
    std::unique_ptr<FoldCollapseDepthCmd> _collapseDepthCmd;
    std::unique_ptr<FoldAsTheyFinishCmd> _foldAsTheyFinishCmd;
    bool _foldAsTheyFinish = false;
    bool _refoldLayout = false;  // the timer lays out again, not only draws
    std::uint32_t _openColours = 0;
    std::uint32_t _solutionColours = 0;
    std::vector<int> _overviewColours;
    XtIntervalId _refoldTimer = 0;
    std::optional<KeptView> _keptView;
};

extern Corvane* theTreeClient;

}  // namespace drel

#endif
