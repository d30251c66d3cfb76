// SPDX-License-Identifier: MIT
#include "arbeitsgruppe.h"

#include <algorithm>
#include <utility>

namespace suche {

Arbeitsgruppe::Arbeitsgruppe(unsigned threads) : threads_(std::max(threads, 1u)) {}

Arbeitsgruppe::~Arbeitsgruppe()
{
    {
        // Set under the mutex, so that a worker between testing its condition and falling asleep
        // cannot miss the wake-up.
        const std::lock_guard sperre(mutex_);
        ende_ = true;
    }
    auftrag_.notify_all();
    for (plattform::Faden& t : arbeiter_)
        t.Verbinden();
}

bool Arbeitsgruppe::Abgebrochen() const noexcept
{
    return abgebrochen_.load(std::memory_order_relaxed);
}

unsigned Arbeitsgruppe::Starten(unsigned n)
{
    n = std::clamp(n, 1u, threads_);
    // Start what this job needs beyond the threads already there (they stay).
    // Where the system gives no more (a cap on threads, or no room for their
    // stacks), the job makes do with those it has.
    arbeiter_.reserve(threads_ - 1);
    while (arbeiter_.size() < n - 1) {
        const auto t = static_cast<unsigned>(arbeiter_.size()) + 1;
        plattform::Faden faden;
        // Worker t failed to start, so workers 1 to t - 1 exist; with the caller that makes t
        // threads. If t = 3 fails, the job gets 3: the caller and workers 1 and 2.
        if (!faden.Starten([this, t] { Schleife(t); }, Stapelbytes))
            return t;
        arbeiter_.push_back(std::move(faden));
    }
    return n;
}

void Arbeitsgruppe::Ausfuehren(unsigned n, const std::function<void(unsigned)>& arbeit)
{
    n = Starten(n);
    if (n == 1) {
        arbeit(0);
        return;
    }
    {
        const std::lock_guard sperre(mutex_);
        // Only a pointer to the caller's function is kept. It stays valid because this method does
        // not return or throw before every worker taking part has finished.
        arbeit_ = &arbeit;
        beteiligt_ = n;
        ausstehend_ = n - 1;
        abgebrochen_ = false;
        fehler_ = nullptr;
        ++runde_;
    }
    auftrag_.notify_all();

    try {
        arbeit(0);
    } catch (...) {
        // The exception is held back until the workers are done, as they may still be using
        // `arbeit`.
        const std::lock_guard sperre(mutex_);
        if (!fehler_)
            fehler_ = std::current_exception();
        abgebrochen_ = true;
    }

    std::unique_lock sperre(mutex_);
    fertig_.wait(sperre, [this] { return ausstehend_ == 0; });
    arbeit_ = nullptr;
    if (fehler_) {
        std::exception_ptr fehler = std::exchange(fehler_, nullptr);
        sperre.unlock();
        std::rethrow_exception(fehler);
    }
}

void Arbeitsgruppe::Schleife(unsigned t)
{
    // Starting at 0 lets a new worker take a job posted before it first got the mutex. It cannot
    // pick up an older, finished job: that one ran only on threads that existed then, so its
    // beteiligt_ is at most t.
    std::size_t gesehen = 0;
    std::unique_lock sperre(mutex_);
    for (;;) {
        // Workers beyond the job's size sleep on: with beteiligt_ = 2 only worker 1 runs, and
        // worker 2 is not counted in ausstehend_.
        auftrag_.wait(sperre, [&] { return ende_ || (runde_ != gesehen && t < beteiligt_); });
        if (ende_)
            return;
        gesehen = runde_;
        const std::function<void(unsigned)>* arbeit = arbeit_;
        sperre.unlock();
        std::exception_ptr fehler;
        try {
            (*arbeit)(t);
        } catch (...) {
            fehler = std::current_exception();
        }
        sperre.lock();
        if (fehler) {
            if (!fehler_)
                fehler_ = fehler;
            abgebrochen_ = true;
        }
        if (--ausstehend_ == 0)
            fertig_.notify_one();
    }
}

}  // namespace suche
