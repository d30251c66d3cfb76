// SPDX-License-Identifier: MIT
#include "malfaeden.h"

#include <cstdlib>  // defines __GLIBC__ where it is glibc

#include <QThreadPool>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plattform {

void MalfaedenBereithalten()
{
#if defined(__GLIBC__)
    // glibc gives each thread that allocates an arena of 64 MB of address
    // space; Qt's few threads (the display's reader, these) share one
    // besides the main thread's, so that a capped address space is left to
    // the search. The search's threads allocate nothing.
    mallopt(M_ARENA_MAX, 2);
#endif
    QThreadPool* pool = QThreadPool::globalInstance();
    // One is enough for one small window's fills, whose tasks then queue for
    // it instead of asking for a new thread; each more would take a thread
    // that Qt's own start-up (its D-Bus connection's) may still need. An
    // expired thread would be started again on the next fill: none expires.
    constexpr int anzahl = 1;
    pool->setMaxThreadCount(anzahl);
    pool->setExpiryTimeout(-1);
    pool->setStackSize(512 * 1024);  // a fill's buffers are a few KB
    // The thread starts with its first task, and stays.
    pool->start([] {});
}

}  // namespace plattform
