#ifndef DREL_PROGRESSDATA_H
#define DREL_PROGRESSDATA_H

#include <X11/Intrinsic.h>

#include <functional>
#include <memory>
#include <string>

#include "tree/core/progress_chart.h"
#include "tree/core/progress_model.h"

namespace drel {

// Where the "Search Progress" window's curves come from: the one pass over a time-stamped file
// after it is loaded (run in slices from an Xt work procedure, so the window stays usable), or
// the online stream as it is applied. A complete tree file holds no times.
class ProgressData {
public:
    enum class Source { none, complete, timed, online };

    ProgressData();
    ~ProgressData();
    ProgressData(const ProgressData&) = delete;
    ProgressData& operator=(const ProgressData&) = delete;

    // A file was loaded; a time-stamped one starts its pass.
    void fileLoaded(const char* path, bool timeStamped);
    // Something that is no tree file was loaded, or the tree was cleared.
    void clear();
    // The online stream's header was accepted: its clock starts now.
    void onlineStarted();

    // The model the tree client's operations feed; null unless an online stream runs.
    progress_model* feed();
    // Sets the online model's clock to now. The reader calls it for every batch of input: the
    // lines of one read arrived together, and a clock read per line would cost the reader.
    void tick();

    Source source() const { return _source; }
    const progress_model& model() const { return *_model; }
    const progress_style& style() const { return _style; }
    bool passRunning() const { return _workProc != 0; }
    double passFraction() const { return _pass.fraction(); }
    // Changes whenever what the chart shows may have changed.
    unsigned long generation() const { return _generation + _model->samples().size(); }
    // What the window says about curves that are left out.
    std::string note() const;

    // Runs a pending pass to its end at once (batch use, tests).
    void finishPass();

    // Something the chart shows may change from now on (new data, a replay that starts or goes
    // on): the listener, the window while it is up, looks again. The window looks only while
    // something moves, so that it costs nothing while nothing does.
    void setListener(std::function<void()> listener) { _listener = std::move(listener); }
    void changed() const;

private:
    static Boolean passWork(XtPointer clientData);
    void stopPass();
    void newModel();

    Source _source = Source::none;
    std::unique_ptr<progress_model> _model;
    progress_style _style;
    progress_file_pass _pass;
    XtWorkProcId _workProc = 0;
    double _onlineStart = 0;
    unsigned long _generation = 0;
    std::function<void()> _listener;
};

}  // namespace drel

#endif
