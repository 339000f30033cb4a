#include "run_events.h"

namespace drel {

bool to_run_event(const tree_event& e, double time_ms, run_event& out)
{
    out = run_event();
    out.time_ms = time_ms;
    // A bound line has no node; the event it was read into may hold one from a line before.
    if (e.letter != 'U' && e.letter != 'L')
        out.node = e.node;
    switch (e.letter) {
    case 'N':
    case 'D':
        out.kind = run_event::add_node;
        out.parent = e.parent;
        out.colour = e.colour;
        return true;
    case 'P':
        out.kind = run_event::recolour;
        out.colour = e.colour;
        return true;
    case 'I':
    case 'A':
        out.kind = e.letter == 'I' ? run_event::set_text : run_event::add_text;
        out.text = e.text;
        return true;
    case 'U':
    case 'L':
        out.kind = e.letter == 'U' ? run_event::upper_bound : run_event::lower_bound;
        out.value = e.value;
        return true;
    default:
        return false;
    }
}

}  // namespace drel
