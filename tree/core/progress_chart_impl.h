#ifndef DREL_PROGRESS_CHART_IMPL_H
#define DREL_PROGRESS_CHART_IMPL_H

#include <cmath>

namespace drel {

// One pass over the samples: a sample sets the value from its time on, so a column begins with
// the value in force at its start and takes every sample inside it.
template <class Value, class End>
std::vector<column_span> reduce_to_column_ends(const std::vector<progress_sample>& samples,
                                               Value value, long long t0, int columns, End end_of) {
    std::vector<column_span> out(columns > 0 ? static_cast<std::size_t>(columns) : 0);
    if (columns <= 0) return out;
    auto usable = [](double v) { return !std::isnan(v) && std::fabs(v) < progress_infinity; };
    std::size_t i = 0;
    const std::size_t n = samples.size();
    double in_force = std::nan("");
    // Samples before the axis begins only set the value in force.
    while (i < n && samples[i].time_cs <= t0) in_force = value(samples[i++]);
    for (int c = 0; c < columns; ++c) {
        column_span& col = out[static_cast<std::size_t>(c)];
        // Not cut to whole hundredths: a column narrower than a hundredth would take a change
        // up to a hundredth late.
        const double end = end_of(c);
        auto take = [&](double v) {
            if (!usable(v)) return;
            if (!col.any) {
                col.lo = col.hi = v;
                col.any = true;
            } else {
                col.lo = std::min(col.lo, v);
                col.hi = std::max(col.hi, v);
            }
        };
        col.first = in_force;
        take(in_force);
        const bool last_column = c + 1 == columns;
        while (i < n && (static_cast<double>(samples[i].time_cs) < end ||
                         (last_column && static_cast<double>(samples[i].time_cs) <= end))) {
            in_force = value(samples[i++]);
            take(in_force);
        }
        col.last = in_force;
    }
    return out;
}

template <class Value>
std::vector<column_span> reduce_to_columns(const std::vector<progress_sample>& samples,
                                           Value value, long long t0, long long t1, int columns) {
    if (t1 <= t0) return std::vector<column_span>(columns > 0 ? static_cast<std::size_t>(columns) : 0);
    const double span = static_cast<double>(t1 - t0) / columns;
    return reduce_to_column_ends(samples, value, t0, columns, [=](int c) {
        return c + 1 == columns ? static_cast<double>(t1) : static_cast<double>(t0) + span * (c + 1);
    });
}

}  // namespace drel

#endif
