// SPDX-License-Identifier: MIT
#include "faden.h"

#include <algorithm>
#include <memory>
#include <utility>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <pthread.h>
#include <climits>
#endif

namespace plattform {

namespace {

#if defined(_WIN32)
DWORD WINAPI Einstieg(LPVOID arbeit)
{
    (*static_cast<std::function<void()>*>(arbeit))();
    return 0;
}
#else
// The thread gets a bare pointer: the function object stays with the Faden, which deletes it after
// the join.
void* Einstieg(void* arbeit)
{
    (*static_cast<std::function<void()>*>(arbeit))();
    return nullptr;
}
#endif

}  // namespace

Faden::~Faden()
{
    Verbinden();
}

// Only the pointer to the work moves, not the function object, so a thread already running keeps a
// valid address. The source is left with laeuft_ false, and its destructor joins nothing.
Faden::Faden(Faden&& anderer) noexcept
    : arbeit_(std::exchange(anderer.arbeit_, nullptr)),
      griff_(std::exchange(anderer.griff_, nullptr)),
      laeuft_(std::exchange(anderer.laeuft_, false))
{
}

bool Faden::Starten(std::function<void()> arbeit, std::size_t stapel)
{
    if (laeuft_)
        return false;
    auto eigene = std::make_unique<std::function<void()>>(std::move(arbeit));
#if defined(_WIN32)
    // The size is the stack's reservation; pages are committed as it grows.
    HANDLE griff = CreateThread(nullptr, stapel, Einstieg, eigene.get(),
                                STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!griff)
        return false;
    griff_ = griff;
#else
    pthread_attr_t attribute;
    if (pthread_attr_init(&attribute) != 0)
        return false;
    // pthread_attr_setstacksize refuses sizes below PTHREAD_STACK_MIN, so a smaller request is
    // raised to it.
    bool gut = pthread_attr_setstacksize(&attribute, std::max<std::size_t>(stapel, PTHREAD_STACK_MIN)) == 0;
    pthread_t griff{};
    gut = gut && pthread_create(&griff, &attribute, Einstieg, eigene.get()) == 0;
    pthread_attr_destroy(&attribute);
    if (!gut)
        return false;
    static_assert(sizeof(pthread_t) <= sizeof(void*));
    griff_ = reinterpret_cast<void*>(griff);
#endif
    // The thread may already be running this object, so it passes to arbeit_ and lives until
    // Verbinden deletes it. On the failed returns above, eigene still owns and frees it.
    arbeit_ = eigene.release();
    laeuft_ = true;
    return true;
}

void Faden::Verbinden() noexcept
{
    if (!laeuft_)
        return;
#if defined(_WIN32)
    WaitForSingleObject(static_cast<HANDLE>(griff_), INFINITE);
    CloseHandle(static_cast<HANDLE>(griff_));
#else
    pthread_join(reinterpret_cast<pthread_t>(griff_), nullptr);
#endif
    // Only after the join, since the thread uses this object until it ends.
    delete arbeit_;
    arbeit_ = nullptr;
    griff_ = nullptr;
    laeuft_ = false;
}

}  // namespace plattform
