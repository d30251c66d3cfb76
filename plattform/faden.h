// SPDX-License-Identifier: MIT
// A thread with a stack of a given size. std::thread takes the system's
// default (8 MB of address space a thread on Linux), far more than a search
// thread uses, and under a capped address space that is what runs out first.
// Starting may fail where the system gives no more threads or no room for a
// stack: the caller then makes do without this one.
#pragma once

#include <cstddef>
#include <functional>

namespace plattform {

class Faden {
public:
    Faden() noexcept = default;
    ~Faden();  // joins
    Faden(Faden&& anderer) noexcept;
    Faden& operator=(Faden&&) = delete;
    Faden(const Faden&) = delete;
    Faden& operator=(const Faden&) = delete;

    // Runs `arbeit` on a new thread with a stack of at least `stapel` bytes.
    // False if the system refuses the thread (nothing runs then).
    bool Starten(std::function<void()> arbeit, std::size_t stapel);
    // Waits for the thread's end (nothing if none was started).
    void Verbinden() noexcept;

private:
    // Allocated by the starting thread, so that the new one allocates nothing.
    std::function<void()>* arbeit_ = nullptr;
    void* griff_ = nullptr;  // the system's handle (pthread_t, or a Windows HANDLE)
    bool laeuft_ = false;
};

}  // namespace plattform
