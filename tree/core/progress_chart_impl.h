#ifndef DREL_PROGRESS_CHART_IMPL_H
#define DREL_PROGRESS_CHART_IMPL_H

#include <cmath>

namespace drel {

// One pass over the samples: a sample sets the value from its time on, so a column begins with
// the value in force at its start and takes every sample inside it.
template <class Value>
std::vector<column_span> reduce_to_columns(const std::vector<progress_sample>& samples,
                                           Value value, long long t0, long long t1, int columns) {
    std::vector<column_span> out(columns > 0 ? static_cast<std::size_t>(columns) : 0);
    if (columns <= 0 || t1 <= t0) return out;
    const double span = static_cast<double>(t1 - t0) / columns;
    auto usable = [](double v) { return !std::isnan(v) && std::fabs(v) < progress_infinity; };
    std::size_t i = 0;
    const std::size_t n = samples.size();
    double in_force = std::nan("");
    // Samples before the axis begins only set the value in force.
    while (i < n && samples[i].time_cs <= t0) in_force = value(samples[i++]);
    for (int c = 0; c < columns; ++c) {
        column_span& col = out[static_cast<std::size_t>(c)];
        const long long end = c + 1 == columns ? t1 : t0 + static_cast<long long>(span * (c + 1));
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
        while (i < n && (samples[i].time_cs < end || (last_column && samples[i].time_cs == end))) {
            in_force = value(samples[i++]);
            take(in_force);
        }
        col.last = in_force;
    }
    return out;
}

}  // namespace drel

#endif
