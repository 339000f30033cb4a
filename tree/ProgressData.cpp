/*
 * Fills a progress model either from a time-stamped file, read in slices by a work procedure while
 * the event loop keeps running, or from an online stream that writes through feed() and has its
 * clock moved by tick(). Each new source and each clear() replaces the model, so a pointer from
 * feed() must not be kept across them.
 */
#include "ProgressData.h"

#include "framework/Application.h"
#include "tree/core/paint_pacer.h"
#include "tree/core/progress_batch.h"

namespace drel {

namespace {

// Events the pass reads between two looks at the clock (a few milliseconds at most), and how
// long it goes on before it hands control back to the event loop.
constexpr long long passSlice = 4000;
constexpr double passMs = 10.0;

}  // namespace

ProgressData::ProgressData() : _model(std::make_unique<progress_model>()) {}

ProgressData::~ProgressData()
{
    // The work procedure holds this pointer and must not outlive the object.
    stopPass();
}

void ProgressData::stopPass()
{
    if (_workProc)
        XtRemoveWorkProc(_workProc);
    _workProc = 0;
}

void ProgressData::newModel()
{
    stopPass();
    progress_settings settings;
    _style = progress_style();
    read_progress_resources(settings, _style);
    _model = std::make_unique<progress_model>(settings);
    ++_generation;
    changed();
}

void ProgressData::changed() const
{
    if (_listener)
        _listener();
}

void ProgressData::clear()
{
    stopPass();
    // The new model is built from the old one's settings before the assignment destroys the old
    // one.
    _model = std::make_unique<progress_model>(_model->settings());
    _source = Source::none;
    ++_generation;
    changed();
}

void ProgressData::fileLoaded(const char* path, bool timeStamped)
{
    newModel();
    _source = timeStamped ? Source::timed : Source::complete;
    if (!timeStamped)
        return;
    if (!_pass.open(path)) {
        _source = Source::none;
        return;
    }
    XtAppContext context = theApplication ? theApplication->appContext() : nullptr;
    // Without an application context no event loop would call the work procedure, so the file is
    // read to its end at once.
    if (context)
        _workProc = XtAppAddWorkProc(context, passWork, this);
    else
        finishPass();
}

void ProgressData::finishPass()
{
    stopPass();
    while (_pass.step(*_model, passSlice)) {
    }
    ++_generation;
}

Boolean ProgressData::passWork(XtPointer clientData)
{
    auto* self = static_cast<ProgressData*>(clientData);
    const double began = paint_pacer::now_ms();
    bool more;
    // At least one slice is read per call, so the pass moves on however short the time is.
    do
        more = self->_pass.step(*self->_model, passSlice);
    while (more && paint_pacer::now_ms() < began + passMs);
    ++self->_generation;
    // Xt drops a work procedure that returns True, so its id must not be used for removal later.
    if (!more)
        self->_workProc = 0;
    return more ? False : True;
}

void ProgressData::onlineStarted()
{
    newModel();
    _source = Source::online;
    _onlineStart = paint_pacer::now_ms();
}

progress_model* ProgressData::feed()
{
    return _source == Source::online ? _model.get() : nullptr;
}

void ProgressData::tick()
{
    if (_source != Source::online)
        return;
    // The model counts hundredths of a second: 2500 ms after the start gives 250.
    _model->set_time(static_cast<long long>((paint_pacer::now_ms() - _onlineStart) / 10.0));
    changed();
}

std::string ProgressData::note() const
{
    switch (_source) {
    case Source::none:
        return "No time-stamped tree file or online stream has been read.";
    case Source::complete:
        return "This file holds no times: it is a complete tree.";
    default:
        break;
    }
    // Missing open nodes are reported first, as that message covers the missing bound too.
    if (!_model->knows_open())
        return "No open nodes and no best open bound: the resource file sets no OpenColors.";
    if (!_model->knows_node_bounds())
        return "No best open bound: the resource file sets no NodeBoundLabel.";
    return "";
}

}  // namespace drel
