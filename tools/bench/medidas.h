#pragma once
#include <QList>
#include <algorithm>

// The figure a benchmark quotes: the median of its runs (robust to a run slowed by the machine).
inline double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}
