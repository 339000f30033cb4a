#ifndef DREL_FINDER_H
#define DREL_FINDER_H

#include <X11/Intrinsic.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/core/Point.h"
#include "frontend/core/Rect.h"
#include "tree/core/node_search.h"

namespace drel {

class Corvane;
class FindMarks;
class FindViewCmd;

// Finding nodes in the shown tree and showing them: a node by number, the nodes whose texts
// match or the nodes of one colour, marked in the picture, the view moved to one of them; and
// one node's path to the root.
// It lives with the tree client, so that the keys on the canvas work whether the "Find Nodes"
// dialog is up or not.
class Finder {
public:
    explicit Finder(Corvane& client);
    ~Finder();
    Finder(const Finder&) = delete;
    Finder& operator=(const Finder&) = delete;

    // Centres the view on the node, zoomed in so that it is at least MinPixels across (as one
    // Undo step), and marks it alone. False with error() when the tree has no such node.
    bool findNumber(int number);
    // Starts a search for a text or a colour: the marks grow as matches are found, in slices
    // between the window's other work when the search takes longer than a slice. False with
    // error() (the expression's error for a bad one) and no marks when the query cannot be
    // searched. While a file is being read, the search waits until the whole tree is there.
    bool findText(const search_query& query);
    bool findColour(int colour);
    // Finishes a search in progress at once.
    void finishSearch();
    // Gives a search in progress (or waiting for the file) up: no marks, no matches.
    void stopSearch();
    bool searching() const { return _work != 0 || _waiting; }
    // A search asked for while the file is still being read.
    bool waitingForFile() const { return _waiting; }
    // Centres the view on the next (or previous) match in number order, wrapping around; the
    // node it centred on, 0 when there is none.
    int step(bool forward);
    // Removes the marks; the kept search result stays for the same query asked again.
    void clearMarks();

    const std::string& error() const { return _error; }
    const std::vector<int>& matches() const;
    // The match the view was last centred on (0: none yet).
    int current() const { return _current; }

    // Draws the path from the root to the node and lists its titles on the message panel.
    void showPath(int number);
    // The "p" key: the path of the node under the pointer, or, on empty canvas, no path.
    void pathKey(Point<double> world);
    void clearPath();
    const std::vector<int>& path() const;

    // The tree was replaced or cleared: its marks, path and results are gone.
    void treeReplaced();
    // Called whenever the matches, the error or the current match changed (the dialog's count).
    void setListener(std::function<void()> listener) { _listener = std::move(listener); }

    FindMarks* marks() const { return _marks.get(); }

    // Slices of about `ms` milliseconds (at least one look at the clock's worth of nodes, so
    // that 0 gives the smallest slices).
    void setSliceMs(double ms) { _sliceMs = ms; }

    static constexpr int MinPixels = 12;
    // How long one slice of a search runs at most, in milliseconds, as a frame's piece.
    static constexpr double SliceMs = 12.0;
    // A path of more nodes lists its first and last PathListEnds titles only.
    static constexpr int PathListEnds = 100;

private:
    void ensureMarks();
    void centreOn(int number);
    // Unfolds every folded subtree that hides the node, so that it can be seen and marked.
    // Unfolds the glyphs that hide the node, so that it can be shown.
    void reveal(int number);
    // The search, its matches and the node shown, without a word to the marks.
    void forgetResult();
    void startSearch();
    bool searchSlice();
    static Boolean searchWork(XtPointer clientData);
    void stopWork();
    void changed();

    Corvane& _client;
    std::unique_ptr<FindMarks> _marks;
    std::unique_ptr<FindViewCmd> _viewCmd;
    node_search _search;
    search_query _query;
    bool _waiting = false;  // for the file being read
    std::vector<int> _single;  // the match of a number
    bool _byNumber = false;
    std::size_t _drawn = 0;    // matches drawn so far
    int _current = 0;
    std::string _error;
    XtWorkProcId _work = 0;
    double _sliceMs = SliceMs;
    std::function<void()> _listener;
};

}  // namespace drel

#endif
