// SPDX-License-Identifier: MIT
#include "malfaeden.h"

#include <algorithm>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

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
    // A handful is plenty for one small window's fills; each fill's tasks
    // queue for them instead of asking for a new thread. An expired thread
    // would be started again on the next fill: none expires.
    const int anzahl = std::clamp(QThread::idealThreadCount(), 1, 4);
    pool->setMaxThreadCount(anzahl);
    pool->setExpiryTimeout(-1);
    pool->setStackSize(512 * 1024);  // a fill's buffers are a few KB
    // Each task holds its thread until all have started, so that each gets
    // one of its own; the bounds only guard against a thread that never starts.
    struct Treffen {
        QSemaphore gestartet, los;
    };
    const auto treffen = std::make_shared<Treffen>();
    for (int i = 0; i < anzahl; ++i)
        pool->start([treffen] {
            treffen->gestartet.release();
            treffen->los.tryAcquire(1, 10000);
        });
    treffen->gestartet.tryAcquire(anzahl, 10000);
    treffen->los.release(anzahl);
}

}  // namespace plattform
