// SPDX-License-Identifier: MIT
// The worker threads of the search. A group runs one job at a time on up to
// its number of threads, the calling thread among them, and returns when all
// have finished; between jobs its threads sleep on a condition variable, so
// nothing runs once a search has ended. Threads are started on the first job
// that wants them, or beforehand (Starten), and joined when the group goes.
// They run on small stacks and allocate nothing (their work takes its
// scratch from the caller), so that they cost the process little address
// space: glibc would give each thread that allocates an arena of 64 MB of
// its own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "plattform/faden.h"

namespace suche {

class Arbeitsgruppe {
public:
    // `threads` counts the calling thread; 0 is taken as 1.
    explicit Arbeitsgruppe(unsigned threads);
    ~Arbeitsgruppe();
    Arbeitsgruppe(const Arbeitsgruppe&) = delete;
    Arbeitsgruppe& operator=(const Arbeitsgruppe&) = delete;

    unsigned Threads() const noexcept { return threads_; }
    // Threads started so far, besides the caller (for tests).
    std::size_t Gestartet() const noexcept { return arbeiter_.size(); }

    // The stack each thread gets: the search's deepest frames (the listing's
    // batch of indices) take a few dozen KB; the sanitizers' frames are larger.
#if defined(PRIMZAHL_SANITIZE) || defined(PRIMZAHL_TSAN)
    static constexpr std::size_t Stapelbytes = std::size_t{4} << 20;
#else
    static constexpr std::size_t Stapelbytes = std::size_t{256} << 10;
#endif

    // Starts, where missing, the threads a job on n threads runs on (they
    // sleep until one comes), and returns how many threads that job gets,
    // the caller counted: fewer where the system gives no more.
    unsigned Starten(unsigned n);

    // Runs arbeit(t) for t = 0..n-1 (n capped at Threads(), and at the
    // threads the system lets it start), t = 0 on the
    // calling thread, and waits for all. If any throws, the first exception
    // is rethrown here once all have ended; Abgebrochen() then reads true, for
    // the others to stop early. With n = 1 no thread is involved.
    void Ausfuehren(unsigned n, const std::function<void(unsigned)>& arbeit);
    bool Abgebrochen() const noexcept;

private:
    void Schleife(unsigned t);

    unsigned threads_;
    std::vector<plattform::Faden> arbeiter_;
    mutable std::mutex mutex_;
    std::condition_variable auftrag_, fertig_;
    const std::function<void(unsigned)>* arbeit_ = nullptr;
    unsigned beteiligt_ = 0;    // threads of the current job, the caller included
    unsigned ausstehend_ = 0;   // workers of the current job still running
    std::size_t runde_ = 0;     // counts the jobs, so a worker takes each once
    bool ende_ = false;
    std::atomic<bool> abgebrochen_{false};
    std::exception_ptr fehler_;
};

}  // namespace suche
