#pragma once

#include <algorithm>
#include <atomic>
#include <climits>
#include <vector>

/// A shortest edit script between two sequences, by the greedy O(ND) method with the middle
/// snake in linear space: the work grows with the sizes times the differences, the memory
/// with the sizes only. Elements are known by index and compared by eq(i, j).
///
/// The result is a flag per element of each side, set where the element is not part of the
/// common subsequence found. Past an edit cost of about the square root of the sizes (at least
/// 4096) a region is split at the furthest point reached instead of the exact middle, so that
/// two sequences with nothing in common do not take quadratic time; the script is then still
/// right, only perhaps not the shortest.
template <class Eq> class SequenceDiff {
public:
    SequenceDiff(Eq eq, int n, int m, const std::atomic<bool>* stop = nullptr)
        : m_eq(std::move(eq)), m_n(n), m_m(m), m_stop(stop) {
        const size_t diagonals = size_t(n) + size_t(m) + 3;
        m_fd.resize(diagonals);
        m_bd.resize(diagonals);
        m_tooExpensive = 1;
        for (size_t d = diagonals; d != 0; d >>= 2)
            m_tooExpensive <<= 1;
        m_tooExpensive = std::max(4096, m_tooExpensive);
    }

    /// Fills changedA (n flags) and changedB (m flags); false when stopped part-way.
    /// progress, when given, is called now and then with the elements of A settled so far.
    template <class Progress>
    bool run(std::vector<char>& changedA, std::vector<char>& changedB, Progress progress) {
        changedA.assign(size_t(m_n), 0);
        changedB.assign(size_t(m_m), 0);
        struct Region {
            int xoff, xlim, yoff, ylim;
            bool minimal;
        };
        std::vector<Region> todo{{0, m_n, 0, m_m, false}};
        long long settled = 0;
        int steps = 0;
        while (!todo.empty()) {
            Region r = todo.back();
            todo.pop_back();
            while (r.xoff < r.xlim && r.yoff < r.ylim && m_eq(r.xoff, r.yoff)) {
                ++r.xoff;
                ++r.yoff;
                ++settled;
            }
            while (r.xoff < r.xlim && r.yoff < r.ylim && m_eq(r.xlim - 1, r.ylim - 1)) {
                --r.xlim;
                --r.ylim;
                ++settled;
            }
            if (r.xoff == r.xlim || r.yoff == r.ylim) {
                std::fill(changedA.begin() + r.xoff, changedA.begin() + r.xlim, 1);
                std::fill(changedB.begin() + r.yoff, changedB.begin() + r.ylim, 1);
                settled += r.xlim - r.xoff;
                if ((++steps & 255) == 0)
                    progress(settled);
                continue;
            }
            Part p;
            if (!middle(r.xoff, r.xlim, r.yoff, r.ylim, r.minimal, p))
                return false;
            todo.push_back({p.xmid, r.xlim, p.ymid, r.ylim, p.hiMinimal});
            todo.push_back({r.xoff, p.xmid, r.yoff, p.ymid, p.loMinimal});
        }
        progress(settled);
        return true;
    }
    bool run(std::vector<char>& changedA, std::vector<char>& changedB) {
        return run(changedA, changedB, [](long long) {});
    }

private:
    struct Part {
        int xmid = 0, ymid = 0;
        bool loMinimal = true, hiMinimal = true;
    };

    int& fd(int d) { return m_fd[size_t(d + m_m + 1)]; }
    int& bd(int d) { return m_bd[size_t(d + m_m + 1)]; }
    bool stopped() const { return m_stop && m_stop->load(std::memory_order_relaxed); }

    /// Finds where a shortest path through the region crosses its middle, searching from both
    /// ends at once; false when stopped.
    bool middle(int xoff, int xlim, int yoff, int ylim, bool minimal, Part& part) {
        const int dmin = xoff - ylim, dmax = xlim - yoff;
        const int fmid = xoff - yoff, bmid = xlim - ylim;
        int fmin = fmid, fmax = fmid, bmin = bmid, bmax = bmid;
        const bool odd = ((fmid - bmid) & 1) != 0;
        fd(fmid) = xoff;
        bd(bmid) = xlim;
        for (int c = 1;; ++c) {
            if ((c & 63) == 0 && stopped())
                return false;
            if (fmin > dmin)
                fd(--fmin - 1) = -1;
            else
                ++fmin;
            if (fmax < dmax)
                fd(++fmax + 1) = -1;
            else
                --fmax;
            for (int d = fmax; d >= fmin; d -= 2) {
                const int tlo = fd(d - 1), thi = fd(d + 1);
                int x = tlo < thi ? thi : tlo + 1;
                int y = x - d;
                while (x < xlim && y < ylim && m_eq(x, y)) {
                    ++x;
                    ++y;
                }
                fd(d) = x;
                if (odd && bmin <= d && d <= bmax && bd(d) <= x) {
                    part = {x, y, true, true};
                    return true;
                }
            }
            if (bmin > dmin)
                bd(--bmin - 1) = INT_MAX;
            else
                ++bmin;
            if (bmax < dmax)
                bd(++bmax + 1) = INT_MAX;
            else
                --bmax;
            for (int d = bmax; d >= bmin; d -= 2) {
                const int tlo = bd(d - 1), thi = bd(d + 1);
                int x = tlo < thi ? tlo : thi - 1;
                int y = x - d;
                while (xoff < x && yoff < y && m_eq(x - 1, y - 1)) {
                    --x;
                    --y;
                }
                bd(d) = x;
                if (!odd && fmin <= d && d <= fmax && x <= fd(d)) {
                    part = {x, y, true, true};
                    return true;
                }
            }
            if (!minimal && c >= m_tooExpensive) {
                furthest(xoff, xlim, yoff, ylim, fmin, fmax, bmin, bmax, part);
                return true;
            }
        }
    }

    /// The split of a region whose search grew too costly: the forward or backward diagonal
    /// that got furthest.
    void furthest(int xoff, int xlim, int yoff, int ylim, int fmin, int fmax, int bmin, int bmax,
                  Part& part) {
        long long fxybest = -1, fxbest = 0;
        for (int d = fmax; d >= fmin; d -= 2) {
            long long x = std::min(fd(d), xlim);
            long long y = x - d;
            if (ylim < y) {
                x = ylim + d;
                y = ylim;
            }
            if (fxybest < x + y) {
                fxybest = x + y;
                fxbest = x;
            }
        }
        long long bxybest = LLONG_MAX, bxbest = 0;
        for (int d = bmax; d >= bmin; d -= 2) {
            long long x = std::max(xoff, bd(d));
            long long y = x - d;
            if (y < yoff) {
                x = yoff + d;
                y = yoff;
            }
            if (x + y < bxybest) {
                bxybest = x + y;
                bxbest = x;
            }
        }
        if ((long long)(xlim + ylim) - bxybest < fxybest - (xoff + yoff))
            part = {int(fxbest), int(fxybest - fxbest), true, false};
        else
            part = {int(bxbest), int(bxybest - bxbest), false, true};
    }

    Eq m_eq;
    int m_n, m_m;
    const std::atomic<bool>* m_stop;
    std::vector<int> m_fd, m_bd;
    int m_tooExpensive = 4096;
};
